// Draws the stage movies offscreen into PNG files, one per picture worth judging by eye, and
// one contact sheet of them all: every scene at its key moment, the preset DJs at rest, the
// builder panel, every background, the camera's fixed shots and 24 random ones, the marquee and
// the song title;
// then the other faces: the controller, the dialogs, the console tabs, the side movies, the pulse
// strip, the video frame and the splash; with the forms' tests' pictures, every form and the
// whole screen at each size the tests try.
//   djgrooza_contact_sheet <DJGraphics folder> <output folder> [<folder of form-*.png>]

#include <QApplication>
#include <QDir>
#include <QPainter>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWidget>
#include <QRandomGenerator>
#include <QTextStream>
#include <QWidget>
#include <cstdio>
#include <memory>
#include <utility>

#include "animation_clock.h"
#include "hosts/qml/qml_movie_host.h"
#include "settings/presets.h"

namespace {

// One finished picture. The name serves both as the stem of the PNG file and as the caption on the
// contact sheet, so it has to be usable as a file name.
struct Picture {
    QString name;
    QImage image;
};

// Loads movies into hosts, moves their time forward, grabs pictures and lays them out. The hosts
// it makes are given its QML engine, so the sheet must outlive them; main() declares it before the
// blocks that hold them.
class Sheet {
public:
    // The output folder is made here with any missing parents, because saving an image does not
    // create folders.
    Sheet(QString graphics, QString out) : m_graphics(std::move(graphics)), m_out(std::move(out)) {
        QDir().mkpath(m_out);
    }

    /// A shown host of the given size in pixels with the movie loaded.
    std::unique_ptr<QmlMovieHost> host(QWidget& window, const QString& movie, int w, int h) {
        // The window is the host's parent widget and belongs to the caller. Callers declare the
        // window before the host, so that the host is destroyed first.
        window.resize(w, h);
        auto host = std::make_unique<QmlMovieHost>(m_engine, &window, QStringLiteral("swfSheet"));
        // Move takes 15 units to the pixel, unlike the resize above: a width of 1024 pixels is
        // passed as 15360.
        host->Move(0, 0, w * 15, h * 15);
        window.show();
        host->setMovie(m_graphics + QLatin1Char('/') + movie);
        // Even a wait of 0 runs one clock tick and one event pass, so the caller gets the movie
        // after its first update.
        settle(0);
        return host;
    }

    // Moves the animation clock forward by at least `ms` in steps of 20, handling events after
    // each step so that whatever a step triggers is dealt with before the next. The loop does not
    // sleep, so the wait is counted in clock time. A part step counts as a whole one: settle(50)
    // makes three steps and the final tick, 61 ms in all.
    void settle(int ms) {
        for (int t = 0; t < ms; t += 20) {
            m_clock.advance(20);
            QCoreApplication::processEvents();
        }
        // The closing tick is what makes settle(0) useful: the loop is skipped, but the clock
        // still moves and pending events are handled.
        m_clock.advance(1);
        QCoreApplication::processEvents();
    }

    /// A picture taken elsewhere (the forms' test keeps its pictures of the forms).
    void add(const QString& name, const QImage& image) { m_pictures.append({name, image}); }

    // Grabs the host's view as it stands, so the caller must settle() to the wanted moment first.
    // The picture goes to its own PNG and is also kept for compose(). A name used twice would
    // overwrite the file yet give two thumbnails.
    void shoot(const QString& name, const QmlMovieHost& host) {
        QImage image = host.view()->grabFramebuffer();
        image.save(m_out + QLatin1Char('/') + name + QStringLiteral(".png"));
        m_pictures.append({name, image});
        std::printf("%s.png\n", qPrintable(name));
    }

    // All pictures in a grid of thumbnails with their names; each row as tall as its tallest.
    void compose() {
        constexpr int kThumbWidth = 384, kColumns = 4, kLabel = 22;
        // Rounds up so that a partly filled last row counts: 9 pictures in 4 columns give (9 + 3)
        // / 4 = 3 rows.
        const int rows = (int(m_pictures.size()) + kColumns - 1) / kColumns;
        // Running sum of the row heights: entry n is the top of row n, and the extra last entry is
        // the height of the whole sheet.
        QList<int> rowTop(rows + 1, 0);
        for (int row = 0; row < rows; ++row) {
            int height = 0;
            // The qMin stops the last row at the last picture when the row is not full.
            for (int i = row * kColumns; i < qMin(int(m_pictures.size()), (row + 1) * kColumns);
                 ++i)
                height = qMax(height, m_pictures[i].image.height() * kThumbWidth /
                                          qMax(1, m_pictures[i].image.width()));
            rowTop[row + 1] = rowTop[row] + height + kLabel;
        }
        QImage sheet(kColumns * kThumbWidth, rowTop[rows], QImage::Format_RGB32);
        sheet.fill(QColor(0x22, 0x22, 0x22));
        QPainter painter(&sheet);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.setPen(Qt::white);
        for (int i = 0; i < m_pictures.size(); ++i) {
            // Picture 5 lands in column 1 of row 1, so its cell starts at x = 384 and at the top
            // of the second row.
            const QPoint at((i % kColumns) * kThumbWidth, rowTop[i / kColumns]);
            // Four pixels narrower than the column, which leaves a gap of 2 on each side once
            // drawn at an offset of 2. The row height was worked out for the full 384, so the
            // thumbnail fits in it.
            const QImage thumb =
                m_pictures[i].image.scaledToWidth(kThumbWidth - 4, Qt::SmoothTransformation);
            painter.drawImage(at + QPoint(2, kLabel), thumb);
            // The y given to drawText is the baseline, so 16 puts the caption inside the 22 pixel
            // strip above the thumbnail.
            painter.drawText(at + QPoint(6, 16), m_pictures[i].name);
        }
        painter.end();
        sheet.save(m_out + QStringLiteral("/contact-sheet.png"));
    }

    QString graphics() const { return m_graphics; }

private:
    QString m_graphics, m_out;
    // Shared by every host that host() makes.
    QQmlEngine m_engine;
    // Moved only by settle(), so the time between two pictures does not depend on how fast the
    // machine draws.
    AnimationClock m_clock;
    QList<Picture> m_pictures;
};

// A fixed camera view in stage pixels. No height is stored: main() takes it as 0.53 of the width.
// A negative left starts the view beyond the stage's left edge, as in "shot-wide".
struct Shot {
    const char* name;
    int width, left, top;
    int scene;  // played up to its key moment first; 0 for none
    // Read only when a scene is set; a shot without one waits a fixed 300 ms.
    int keyMs;
};

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication::setAttribute(Qt::AA_DontCreateNativeWidgetSiblings);
    QApplication app(argc, argv);
    // Checked after QApplication is built, since that removes the options Qt itself understands,
    // such as -platform, from argc and argv.
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s <DJGraphics folder> <output folder> [<form pictures>]\n",
                     argv[0]);
        return 2;
    }
    Sheet sheet(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]));
    // The code below uses entries 0 and 1 directly, so the list must hold at least two presets.
    const QList<PresetProfile>& presets = presetProfiles();

    {
        QWidget window;
        auto stage = sheet.host(window, QStringLiteral("base.swf"), 1024, 543);
        stage->SetVariable(QStringLiteral("_level0.logoPaths"),
                           QStringLiteral("logos/Star.qml;logos/Vinyl.qml;logos/Bolt.qml"));
        stage->SetVariable(QStringLiteral("_level0.xmlString"), presets[0].description);
        stage->SetVariable(QStringLiteral("_level0.recordText"),
                           QStringLiteral("Daft Sandwich\r\"Around the Kitchen\""));
        stage->SetVariable(QStringLiteral("_level0.pagerText"),
                           QStringLiteral("Happy birthday Maya! Play something to dance to"));
        sheet.settle(800);
        // Key moments: the middle of each scene's main pose.
        const int keyMs[] = {0,    1200, 1600, 1500, 1400, 2200, 1200,
                             2200, 2000, 2100, 1500, 1400, 2200};
        // Scenes count from 1, so entry 0 of keyMs is only a filler and scene 3 is taken after
        // keyMs[3] = 1500 ms. A scene added here needs its own entry in the table.
        for (int scene = 1; scene <= 12; ++scene) {
            stage->SetVariable(QStringLiteral("_level0.sceneIndex"), QString::number(scene));
            sheet.settle(keyMs[scene]);
            sheet.shoot(QStringLiteral("scene-%1").arg(scene, 2, 10, QLatin1Char('0')), *stage);
            // Leaves the scene five seconds to play out, so that its end does not run into the
            // next picture.
            sheet.settle(5000);
        }
        for (int i = 0; i < presets.size(); ++i) {
            QString text = presets[i].description;
            // Only the fifth preset has its logo index changed, and only in this copy of the text.
            // The replacement looks for the exact tag, so it does nothing if that preset's index
            // is no longer 2.
            if (i == 4)
                text.replace(QStringLiteral("<logoIndex>2</logoIndex>"),
                             QStringLiteral("<logoIndex>0</logoIndex>"));
            stage->SetVariable(QStringLiteral("_level0.xmlString"), text);
            sheet.settle(900);
            sheet.shoot(QStringLiteral("preset-%1").arg(i + 1), *stage);
        }
        // The loop above left the last preset loaded, so the first is put back before the builder
        // panel is shown with scene -1.
        stage->SetVariable(QStringLiteral("_level0.xmlString"), presets[0].description);
        stage->SetVariable(QStringLiteral("_level0.sceneIndex"), QStringLiteral("-1"));
        sheet.settle(600);
        sheet.shoot(QStringLiteral("builder"), *stage);

        const Shot shots[] = {
            {"shot-full", 1024, 0, 0, 0, 0},           {"shot-wide", 1070, 0, -18, 0, 0},
            {"shot-scratch", 480, 80, 275, 3, 1500},   {"shot-grab-record", 500, 50, 165, 5, 2200},
            {"shot-shout-out", 400, 25, 115, 2, 1600}, {"shot-wave", 600, 145, 90, 4, 1400},
            {"shot-pager", 460, 45, 210, 7, 2200}};
        QWidget shotWindow;
        // 509 / 960 is about 0.53, the same ratio as the zoom rectangles below, so each view has
        // the shape of the window.
        auto camera = sheet.host(shotWindow, QStringLiteral("base.swf"), 960, 509);
        camera->SetVariable(QStringLiteral("_level0.xmlString"), presets[1].description);
        camera->SetVariable(QStringLiteral("_level0.recordText"),
                            QStringLiteral("Daft Sandwich\r\"Around the Kitchen\""));
        camera->SetVariable(QStringLiteral("_level0.pagerText"),
                            QStringLiteral("Happy birthday Maya!"));
        camera->setScale(QStringLiteral("NoBorder"));
        for (const Shot& shot : shots) {
            const int px = 15;
            // The arguments are the left, top, right and bottom edges, at 15 units to the pixel.
            // "shot-scratch" (width 480, left 80, top 275) becomes 1200, 4125, 8400 and 4125 +
            // 3816 = 7941.
            camera->SetZoomRect(shot.left * px, shot.top * px, (shot.left + shot.width) * px,
                                shot.top * px + qRound(shot.width * px * 0.53));
            if (shot.scene) {
                camera->SetVariable(QStringLiteral("_level0.sceneIndex"),
                                    QString::number(shot.scene));
                sheet.settle(shot.keyMs);
            } else {
                sheet.settle(300);
            }
            sheet.shoot(QLatin1String(shot.name), *camera);
            sheet.settle(5000);
        }
        // Shots the camera picks at random, drawn as the show draws them, with the music on.
        camera->SetVariable(QStringLiteral("_level0.beatClock"), QStringLiteral("124;0.1;30;1"));
        // The fixed seed gives the same 24 views on every run, so the pictures of two runs can be
        // compared. Changing the order or number of the draws below changes the views that follow.
        QRandomGenerator random(28);
        for (int i = 1; i <= 24; ++i) {
            // generateDouble() stays below 1, so the width runs from 410 to 1024 and never exceeds
            // the stage.
            const int width = 410 + static_cast<int>(random.generateDouble() * 614.4);
            // The left edge is drawn from the room the width leaves, so the view stays within
            // 1024. With a width of 600, left is at most 423 and top at most 211, and the view
            // ends at 211 + 318 = 529, above the stage's lower edge at 543.
            const int left = static_cast<int>(random.generateDouble() * (1024 - width));
            const int top = static_cast<int>(random.generateDouble() * (1024 - width) * 0.5);
            const int px = 15;
            camera->SetZoomRect(left * px, top * px, (left + width) * px,
                                top * px + qRound(width * px * 0.53));
            sheet.settle(700);
            sheet.shoot(QStringLiteral("random-shot-%1").arg(i, 2, 10, QLatin1Char('0')), *camera);
        }
    }

    // Gives bare file names sorted by name, hence the folder prefix when each is loaded. A missing
    // folder gives an empty list and no background pictures.
    const QStringList backgrounds =
        QDir(sheet.graphics() + QStringLiteral("/backgrounds"))
            .entryList({QStringLiteral("*.qml")}, QDir::Files, QDir::Name);
    for (const QString& file : backgrounds) {
        QWidget window;
        auto host = sheet.host(window, QStringLiteral("backgrounds/") + file, 560, 302);
        sheet.settle(1300);
        sheet.shoot(QStringLiteral("background-") + QFileInfo(file).baseName(), *host);
    }
    {
        QWidget window;
        auto host = sheet.host(window, QStringLiteral("marquee.swf"), 480, 210);
        sheet.settle(1000);
        sheet.shoot(QStringLiteral("marquee"), *host);
    }
    {
        QWidget window;
        auto host = sheet.host(window, QStringLiteral("songtitle.swf"), 1024, 64);
        host->SetVariable(QStringLiteral("sSongTitle"), QStringLiteral("Around the Kitchen"));
        host->SetVariable(QStringLiteral("sSongArtist"), QStringLiteral("Daft Sandwich"));
        host->SetVariable(QStringLiteral("sSongFolder"), QStringLiteral("House"));
        // Started only after the three texts are set, so that the title plays with them from its
        // first frame.
        host->Play();
        sheet.settle(1500);
        sheet.shoot(QStringLiteral("songtitle"), *host);
    }
    {
        QWidget window;
        auto host = sheet.host(window, QStringLiteral("largeplayer.swf"), 720, 221);
        // Sample state for the controller. Dotted names address a value inside a nested part of
        // the movie, and each entry of the upcoming list ends with a carriage return.
        const std::pair<const char*, const char*> vars[] = {
            {"songVar", "Around the Kitchen"},
            {"artistVar", "Daft Sandwich"},
            {"genreVar", "House"},
            {"lyricsVar", "Explicit lyrics: No"},
            {"timeVar", "02:41"},
            {"stateVar", "Playing"},
            {"frontEndPause", "0"},
            {"scrubber_mc.scrubButton_mc._x", "38"},
            {"scrubber_mc.scrubberBar_mc._x", "-59"},
            {"upcomingMusicVar",
             "Bassline Bakery - Crumbs\rThe Night Shift - Neon Rain\rMoonwalk Trio - Slide\r"}};
        for (auto [name, value] : vars)
            host->SetVariable(QString::fromLatin1(name), QString::fromLatin1(value));
        sheet.settle(300);
        sheet.shoot(QStringLiteral("controller"), *host);
    }
    for (const char* movie : {"GroozaMessage", "GroozaModal"}) {
        QWidget window;
        auto host =
            sheet.host(window, QString::fromLatin1(movie) + QStringLiteral(".swf"), 379, 139);
        host->SetVariable(QStringLiteral("txtTitle"), QStringLiteral("Save Playlist"));
        host->SetVariable(QStringLiteral("txtMainText"),
                          QStringLiteral("Type in the name that you would like to save the "
                                         "playlist as."));
        sheet.settle(200);
        sheet.shoot(QString::fromLatin1(movie), *host);
    }
    for (int tab = 1; tab <= 4; ++tab) {
        QWidget window;
        auto host = sheet.host(window, QStringLiteral("GroozaOptionsPanel.swf"), 403, 444);
        host->SetVariable(QStringLiteral("strTitle"), QStringLiteral("Settings"));
        // The tab is set as a property of the loaded movie's root item instead of through
        // SetVariable, so the movie must already be loaded, which host() has done.
        host->movieItem()->setProperty("tab", tab);
        sheet.settle(200);
        sheet.shoot(QStringLiteral("console-tab-%1").arg(tab), *host);
    }
    for (const char* movie : {"ScreenOpen", "ScreenClose"}) {
        for (int frame : {10, 19, 60, 108}) {
            // Each frame gets a new window and host, so nothing carries over from the frame shown
            // before.
            QWidget window;
            auto host =
                sheet.host(window, QString::fromLatin1(movie) + QStringLiteral(".swf"), 160, 240);
            host->setFrameNum(frame);
            // One tick and one event pass bring the chosen frame to the view while letting the
            // movie move on as little as possible.
            sheet.settle(0);
            sheet.shoot(QStringLiteral("%1-%2").arg(QString::fromLatin1(movie)).arg(frame), *host);
        }
    }
    for (auto [movie, height] : {std::pair{"pulse", 32}, std::pair{"pulseopen", 96}}) {
        QWidget window;
        auto host =
            sheet.host(window, QString::fromLatin1(movie) + QStringLiteral(".swf"), 320, height);
        sheet.settle(300);
        sheet.shoot(QString::fromLatin1(movie), *host);
    }
    {
        QWidget window;
        auto host = sheet.host(window, QStringLiteral("player.swf"), 289, 265);
        host->setBackgroundColor(606060);
        sheet.settle(300);
        sheet.shoot(QStringLiteral("player"), *host);
    }
    {
        QWidget window;
        auto host = sheet.host(window, QStringLiteral("Splash-Startup.swf"), 1024, 768);
        sheet.settle(1500);
        sheet.shoot(QStringLiteral("splash"), *host);
    }
    // The third argument is optional. These pictures go only onto the contact sheet and are not
    // saved again to the output folder.
    if (argc > 3) {
        const QDir forms(QString::fromLocal8Bit(argv[3]));
        for (const QString& file :
             forms.entryList({QStringLiteral("form-*.png"), QStringLiteral("screen-*.png")},
                             QDir::Files, QDir::Name))
            sheet.add(QFileInfo(file).completeBaseName(), QImage(forms.filePath(file)));
    }
    // Must come last, since it lays out only the pictures gathered so far.
    sheet.compose();
    return 0;
}
