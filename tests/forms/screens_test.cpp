// The party as it stands on the test's virtual screen (see tests/CMakeLists): the stage fills
// the screen, the docked controller, the song-title strip and the marquee each keep a place of
// their own; a picture of the whole screen is kept beside the test's output.

#include "app/forms/frm_controller.h"
#include "app/forms/frm_main_dj.h"
#include "app/forms/frm_marquee.h"
#include "app/forms/frm_splash.h"
#include "core/settings_keys.h"
#include "core/twips.h"
#include "forms_fixture.h"
#include "hosts/qml/qml_movie_host.h"
#include "show/titles.h"

namespace {

/// `widget`'s rectangle on the desktop.
QRect onDesktop(const QWidget& widget) {
    return QRect(widget.mapToGlobal(QPoint(0, 0)), widget.size());
}

/// `item`'s rectangle on the desktop, as the movie shown by `view` draws it.
QRectF onDesktop(const QQuickWidget& view, const QQuickItem& item) {
    return item.mapRectToScene(item.boundingRect()).translated(view.mapToGlobal(QPointF(0, 0)));
}

std::string text(const QRectF& r) {
    return QStringLiteral("%1,%2 %3x%4")
        .arg(r.x())
        .arg(r.y())
        .arg(r.width())
        .arg(r.height())
        .toStdString();
}

class Screens : public FormsFixture {};

TEST_F(Screens, TheStageFillsTheScreenAndNothingCoversAnything) {
    const QString party = dir.filePath(QStringLiteral("Party/House"));
    QDir().mkpath(party);
    QFile(party + QStringLiteral("/Some Artist - A rather long song title.mp3"))
        .open(QIODevice::WriteOnly);
    registerMusicLibrary(store(), dir.filePath(QStringLiteral("Party")));
    store().WriteSetting(kSettingsSection, kShowDJKey, QStringLiteral("1"));

    program().start();
    QQuickWidget* splash = view(program().frmSplash(), "swfSplash");
    ASSERT_NE(splash, nullptr);
    settle();
    QTest::mouseClick(splash, Qt::LeftButton, Qt::NoModifier, splash->rect().center());
    FrmMainDJ& stage = program().frmMainDJ();
    FrmController& controller = program().frmController();
    FrmMarquee& marquee = program().frmMarquee();
    auto& sv = dj().sv;
    ASSERT_TRUE(waitUntil(
        [&] {
            return stage.isVisible() && controller.isVisible() && marquee.isVisible() &&
                   !sv.blnControllerFloating && sv.blnControllerSlideIn &&
                   sv.blnControllerSlideDone;
        },
        20000))
        << "the stage is shown and the controller docked and slid in";
    sv.strSongTitle = QStringLiteral("A rather long song title");
    sv.strCurrentArtist = QStringLiteral("Some Artist");
    sv.strCurrentGenre = QStringLiteral("House");
    ShowTitle(dj());
    settle(800);

    const QRect screen = stage.screen()->geometry();
    SCOPED_TRACE(text(screen));

    // The stage window, its outline and its movie's control reach every edge of the screen.
    EXPECT_TRUE(onDesktop(stage).contains(screen)) << text(onDesktop(stage));
    const QRegion outline = stage.mask().isEmpty() ? QRegion(stage.rect()) : stage.mask();
    EXPECT_TRUE(outline.translated(onDesktop(stage).topLeft()).contains(screen));
    QQuickWidget* movie = view(stage, "swfNewGrooza");
    ASSERT_NE(movie, nullptr);
    EXPECT_TRUE(onDesktop(*movie).contains(screen)) << text(onDesktop(*movie));

    // The DJ's area is the band the program gives it, at the stage's own shape, and the
    // background reaches the screen's edges round it.
    auto* host = dynamic_cast<QmlMovieHost*>(dj().movies.swfNewGrooza);
    ASSERT_NE(host, nullptr);
    ASSERT_NE(host->movieItem(), nullptr);
    const QRectF band = QRectF(pixelRect(host->Left(), host->Top(), host->Width(), host->Height(),
                                         sv.intTwipsPerPixelX, sv.intTwipsPerPixelY))
                            .translated(onDesktop(stage).topLeft());
    EXPECT_NEAR(band.height(), 0.53 * screen.width(), 1);
    const QRectF djArea = onDesktop(*movie, *host->movieItem());
    EXPECT_NEAR(djArea.width() / djArea.height(), 1024.0 / 543.0, 0.01) << text(djArea);
    EXPECT_NEAR(djArea.center().x(), band.center().x(), 1) << text(djArea) << " " << text(band);
    EXPECT_NEAR(djArea.center().y(), band.center().y(), 1) << text(djArea) << " " << text(band);
    EXPECT_GE(djArea.width(), band.width() - 1);
    QQuickItem* background = item(movie, QStringLiteral("background"));
    ASSERT_NE(background, nullptr);
    const QRectF backgroundArea = onDesktop(*movie, *background);
    EXPECT_TRUE(backgroundArea.contains(QRectF(screen))) << text(backgroundArea);

    // The strip, the docked controller and the marquee each have a place of their own.
    QQuickWidget* strip = view(stage, "swfBottom");
    ASSERT_NE(strip, nullptr);
    ASSERT_TRUE(strip->isVisible());
    const QRect title = onDesktop(*strip).intersected(screen);
    EXPECT_GE(title.height(), strip->height() / 2) << text(onDesktop(*strip));
    EXPECT_EQ(title.left(), screen.left());
    auto* titleHost = dynamic_cast<QmlMovieHost*>(dj().movies.swfBottom);
    ASSERT_TRUE(titleHost && titleHost->movieItem());
    const QRectF titleMovie = onDesktop(*strip, *titleHost->movieItem());
    EXPECT_LE((titleMovie.topLeft() - QPointF(onDesktop(*strip).topLeft())).manhattanLength(), 1)
        << "the title movie fills its strip: " << text(titleMovie);
    EXPECT_NEAR(titleMovie.width(), strip->width(), 1) << text(titleMovie);
    const QRect dock = onDesktop(controller);
    const QRect logo = onDesktop(marquee);
    EXPECT_TRUE(screen.contains(dock)) << "controller at " << text(dock);
    EXPECT_EQ(dock.right(), screen.right()) << "controller at " << text(dock);
    EXPECT_TRUE(screen.contains(logo)) << "marquee at " << text(logo);
    EXPECT_FALSE(dock.intersects(title)) << text(dock) << " covers the title at " << text(title);
    EXPECT_FALSE(dock.intersects(logo)) << text(dock) << " and the marquee at " << text(logo);

    const QString shots = qEnvironmentVariable("DJ_FORMS_SHOTS");
    if (!shots.isEmpty()) {
        QDir().mkpath(shots);
        stage.screen()->grabWindow(0).save(
            shots + QStringLiteral("/screen-%1x%2.png").arg(screen.width()).arg(screen.height()));
    }
}

}  // namespace
