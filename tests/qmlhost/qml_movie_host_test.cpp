/*
 * Tests the movie host, which plays QML documents behind a Flash-like interface of variables,
 * commands, frames and zoom rectangles, together with the pacer that times its redraws. Most tests
 * build a HostFixture, load either the shared test movie or a small document written to a
 * temporary folder, and check the host's state, its transform or its rendered pixels. Commands,
 * the frame clock and paced changes depend on a running event loop, so those tests wait with
 * waitUntil() or pump() before they look. Positions passed to the host are in twips, while the
 * view, its transform and its pictures are in pixels.
 */
#include "hosts/qml/qml_movie_host.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFocusEvent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWidget>
#include <QTemporaryDir>
#include <QWidget>
#include <functional>

#include "hosts/qml/frame_pacer.h"
#include "hosts/qt/form_window.h"
#include "support/fake_platform.h"
#include "support/wait.h"

namespace {

// The path ends in .swf although the host loads the QML document of the same base name, as the
// missing-movie test shows. DJ_TEST_DATA_DIR has to be a string literal for the pieces to join.
const QString kTestMovie = QStringLiteral(DJ_TEST_DATA_DIR "/movies/TestMovie.swf");

// Runs the event loop for the full time, since the condition never holds. It serves checks that
// something does not happen.
void pump(int ms) {
    waitUntil([] { return false; }, ms);
}

// Global because a Qt message handler is a plain function and cannot capture a test's locals.
// Clear it before installing the handler.
QStringList g_warnings;
// Keeps warnings and drops other messages while it is installed.
void recordWarning(QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (type == QtWarningMsg) g_warnings.append(text);
}

struct Command {
    QString command, args;
};

/// A shown window holding one host, sized in pixels.
struct HostFixture {
    // Sizes the host to cover the window: 400 pixels become 6000 twips at 15 to the pixel.
    // Commands are recorded from construction on, so one sent early by a movie is not lost.
    explicit HostFixture(int width = 400, int height = 300) {
        window.resize(width, height);
        host.Move(0, 0, width * 15, height * 15);
        QObject::connect(&host, &MovieHost::FSCommand, [this](const QString& c, const QString& a) {
            commands.append({c, a});
        });
        window.show();
    }
    // Renders the view and returns its pixels, so a test can check what is really drawn and not
    // just the host's state.
    QImage picture() const { return host.view()->grabFramebuffer(); }

    // The order matters: the host uses the engine and the window, so it is declared after both and
    // destroyed before them.
    QQmlEngine engine;
    QWidget window;
    QmlMovieHost host{engine, &window, QStringLiteral("swfTest")};
    QList<Command> commands;
};

/// Writes the movie document `name` holding `text` into a temporary folder; its path.
QString writeMovie(const QTemporaryDir& dir, const QString& name, const QByteArray& text) {
    // The file is closed, and its text flushed, when `file` goes out of scope on return; the
    // caller can load the document straight away.
    const QString path = dir.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
    return path;
}

/// Writes a movie document of the given frame rate and count into a temporary folder.
QString timelineMovie(const QTemporaryDir& dir, double rate, int count) {
    // Rate and count are part of the file name, so different timelines can share a folder: 40 and
    // 10000 give Clock40x10000.qml.
    const QString path =
        writeMovie(dir, QStringLiteral("Clock%1x%2.qml").arg(rate).arg(count),
                   QStringLiteral("import QtQuick\nItem { width: 10; height: 10\n"
                                  "property real frameRate: %1\nproperty int frameCount: %2 }\n")
                       .arg(rate)
                       .arg(count)
                       .toUtf8());
    // Swaps the four characters of ".qml" for ".swf". No file of that name is written; the host
    // finds the document beside it.
    return path.left(path.size() - 4) + QStringLiteral(".swf");
}

/// Writes an empty stage movie of the stage's design size (1024 x 543) into a temporary folder.
QString stageMovie(const QTemporaryDir& dir) {
    // Returns the .qml path as it is, so the tests using it also cover a movie named by its
    // document.
    return writeMovie(dir, QStringLiteral("stage.qml"),
                      "import QtQuick\nItem { width: 1024; height: 543 }\n");
}

}  // namespace

TEST(QmlMovieHost, VariablesReachTheMovieInOrderAndStayText) {
    HostFixture f;
    f.host.setMovie(kTestMovie);
    ASSERT_NE(f.host.movieItem(), nullptr);
    // The list mixes dotted names, markup, a name the property map refuses, text that would end a
    // string if pasted into script, and a second write to stateVar.
    const QList<QPair<QString, QString>> writes = {
        {QStringLiteral("stateVar"), QStringLiteral("1")},
        {QStringLiteral("_level0.xmlString"), QStringLiteral("<DJ lastSaved=\"1\">3,4</DJ>")},
        {QStringLiteral("scrubber_mc.scrubButton_mc._x"), QStringLiteral("12.5")},
        {QStringLiteral("keys"), QStringLiteral("refused by the property map")},
        {QStringLiteral("code"), QStringLiteral("\"); Qt.quit(); (\"")},
        {QStringLiteral("stateVar"), QStringLiteral("2")},
    };
    QString expected;
    for (const auto& [name, value] : writes) {
        f.host.SetVariable(name, value);
        // The test movie logs what it receives as name=value| in its `received` variable. Both
        // writes to stateVar must appear there, so neither a lost nor a reordered write goes
        // unnoticed.
        expected += name + QLatin1Char('=') + value + QLatin1Char('|');
    }
    EXPECT_EQ(f.host.GetVariable(QStringLiteral("received")), expected);
    EXPECT_EQ(f.host.GetVariable(QStringLiteral("stateVar")), QStringLiteral("2"));
    EXPECT_EQ(f.host.GetVariable(QStringLiteral("keys")),
              QStringLiteral("refused by the property map"));
    EXPECT_EQ(f.host.GetVariable(QStringLiteral("never.written")), QString());

    // A name with the _level0. prefix also reaches the item whose objectName is the rest of the
    // name, and sets its text.
    f.host.SetVariable(QStringLiteral("_level0.recordText"), QStringLiteral("Now playing"));
    auto* text = f.host.movieItem()->findChild<QQuickItem*>(QStringLiteral("recordText"));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->property("text").toString(), QStringLiteral("Now playing"));
}

TEST(QmlMovieHost, NewMovieStartsFreshAndGetsTheVariableSetRightAfterIt) {
    HostFixture f;
    QTemporaryDir dir;
    // Any movie other than the test movie will do here; it exists to hold a variable that must be
    // gone after the change.
    f.host.setMovie(timelineMovie(dir, 12, 1));
    f.host.SetVariable(QStringLiteral("old"), QStringLiteral("1"));
    f.host.setMovie(kTestMovie);
    f.host.SetVariable(QStringLiteral("upcomingMusicVar"), QString());
    // An empty value is still delivered, so the log holds the name with nothing after the equals
    // sign. The variable of the previous movie is not replayed.
    EXPECT_EQ(f.host.GetVariable(QStringLiteral("received")), QStringLiteral("upcomingMusicVar=|"));
    EXPECT_EQ(f.host.GetVariable(QStringLiteral("old")), QString());
    EXPECT_EQ(f.host.Movie(), kTestMovie);

    // An empty path unloads the movie and leaves the host without an item.
    f.host.setMovie(QString());
    EXPECT_EQ(f.host.movieItem(), nullptr);
    EXPECT_EQ(f.host.Movie(), QString());
}

TEST(QmlMovieHost, CommandArrivesFromTheEventLoopWithExactTexts) {
    HostFixture f;
    f.host.setMovie(kTestMovie);
    f.host.SetVariable(QStringLiteral("sendCommand"), QStringLiteral("swfStart"));
    // The command must wait for the event loop; otherwise a handler would run in the middle of the
    // caller's SetVariable.
    EXPECT_TRUE(f.commands.isEmpty()) << "delivered inside SetVariable";
    ASSERT_TRUE(waitUntil([&] { return !f.commands.isEmpty(); }));
    ASSERT_EQ(f.commands.size(), 1);
    EXPECT_EQ(f.commands[0].command, QStringLiteral("swfStart"));
    EXPECT_EQ(f.commands[0].args, QStringLiteral("a, b \"c\" ; d"));
}

TEST(QmlMovieHost, SplashMovieSendsItsStartCommand) {
    HostFixture f(1024, 768);
    // Loads the show's real splash movie from the content folder, not a test document, so changes
    // to that movie can fail this test.
    f.host.setMovie(
        QStringLiteral(DJ_TEST_DATA_DIR "/../../content/DJGraphics/Splash-Startup.swf"));
    ASSERT_NE(f.host.movieItem(), nullptr);
    ASSERT_TRUE(waitUntil([&] { return !f.commands.isEmpty(); }, 6000));
    EXPECT_EQ(f.commands[0].command, QStringLiteral("swfStart"));
}

TEST(QmlMovieHost, FrameClockRunsAtTheDeclaredRate) {
    QTemporaryDir dir;
    HostFixture f;
    QElapsedTimer clock;
    // Started before the movie loads, so the elapsed time is at least the movie's age and can
    // serve as an upper bound for its frame.
    clock.start();
    // 10000 frames at 40 per second last 250 s, so the timeline cannot wrap during the test.
    f.host.setMovie(timelineMovie(dir, 40, 10000));
    EXPECT_EQ(f.host.FrameNum(), 1);
    // Frame 33 is 0.8 s in at 40 frames per second: never earlier, and not much later.
    ASSERT_TRUE(waitUntil([&] { return f.host.FrameNum() >= 33; }));
    EXPECT_GE(clock.elapsed(), 800);
    // Frame 1 shows at time 0, hence the added 1: after 800 ms the limit is 1 + 800 * 40 / 1000 =
    // 33.
    EXPECT_LE(f.host.FrameNum(), 1 + clock.elapsed() * 40 / 1000);
}

TEST(QmlMovieHost, TimelineLoopsOrStopsAtItsLastFrame) {
    QTemporaryDir dir;
    HostFixture f;
    // Five frames at 100 per second make a pass of 50 ms.
    f.host.setMovie(timelineMovie(dir, 100, 5));
    int wraps = 0, last = 1;
    // A frame number lower than the last one seen means the movie started over. A pass missed
    // between two looks merely costs another round.
    waitUntil([&] {
        wraps += f.host.FrameNum() < last;
        last = f.host.FrameNum();
        return wraps >= 2;
    });
    EXPECT_GE(wraps, 2) << "a looping movie starts again after its last frame";

    // Switched off in mid-play: the current pass runs on to frame 5 and stops there.
    f.host.setLoop(false);
    ASSERT_TRUE(waitUntil([&] { return !f.host.timeline().playing(); }));
    EXPECT_EQ(f.host.FrameNum(), 5);
    pump(100);
    EXPECT_EQ(f.host.FrameNum(), 5) << "a stopped movie stays on its frame";

    f.host.Play();
    EXPECT_EQ(f.host.FrameNum(), 1);
    EXPECT_TRUE(waitUntil([&] { return f.host.FrameNum() > 1; }));
}

TEST(QmlMovieHost, TheMovieShownAgainStartsOverWithoutAReload) {
    HostFixture f;
    f.host.setMovie(kTestMovie);
    // The item's address is kept to tell a reused movie from a newly loaded one.
    const QQuickItem* item = f.host.movieItem();
    // Stops and moves the timeline first, so that both the return to frame 1 and the restarted
    // clock can be seen.
    f.host.SetVariable(QStringLiteral("stopTimeline"), QStringLiteral("1"));
    f.host.setFrameNum(7);
    f.host.SetVariable(QStringLiteral("stateVar"), QStringLiteral("2"));
    f.host.setMovie(kTestMovie);
    EXPECT_EQ(f.host.movieItem(), item) << "not reloaded";
    EXPECT_EQ(f.host.FrameNum(), 1);
    EXPECT_TRUE(f.host.timeline().playing());
    // Unlike a change to another movie, showing the same one again keeps its variables.
    EXPECT_EQ(f.host.GetVariable(QStringLiteral("stateVar")), QStringLiteral("2"));
}

TEST(QmlMovieHost, FrameNumWrittenJumpsAndTheMovieSeesIt) {
    HostFixture f;
    f.host.setMovie(kTestMovie);
    // The movie itself reacts to this variable by stopping its timeline, which keeps the clock
    // from moving the frame during the checks below.
    f.host.SetVariable(QStringLiteral("stopTimeline"), QStringLiteral("1"));
    EXPECT_FALSE(f.host.timeline().playing());
    f.host.setFrameNum(7);
    EXPECT_EQ(f.host.FrameNum(), 7);
    EXPECT_EQ(f.host.movieItem()->property("shownFrame").toInt(), 7);
    pump(150);
    EXPECT_EQ(f.host.FrameNum(), 7) << "the movie stopped its own timeline";
    // The test movie has 10 frames, so 99 is held to 10.
    f.host.setFrameNum(99);
    EXPECT_EQ(f.host.FrameNum(), 10) << "a jump stays within the timeline";
}

TEST(QmlMovieHost, ZoomRectangleMapsTwipsToTheShownArea) {
    // A stage movie of 1024 x 543 design pixels on a 1024 x 768 control at 15 twips per pixel.
    QTemporaryDir dir;
    const QString stage = stageMovie(dir);
    HostFixture f(1024, 768);
    f.host.setMovie(stage);

    struct Case {
        const char* shot;
        int left, top, right, bottom;  // twips; right/bottom 0: Zoom(0)
        bool noBorder;
        QRectF shown;  // where the rectangle lands in the control's pixels
    };
    // The expected heights follow from fitting the rectangle's width to 1024 pixels: 8506 twips
    // are 567.07 pixels, which at 1024 / 1070 gives about 542.7. The close-up's 254.4 pixels at
    // 1024 / 480 come to about the same.
    const double wideScale = 1024.0 / 1070;
    const double wideHeight = (8236 + 270) / 15.0 * wideScale;
    const double closeHeight = (7941 - 4125) / 15.0 * 1024 / 480;
    // The numbers in a shot's name are width, left and top in pixels: 1070/0/-18 is 16050 twips
    // wide from 0 and starts at -270. With NoBorder the stage is scaled by 768 / 543 to fill the
    // height, so it is about 1448 pixels wide and sticks out by 212 on both sides.
    const Case cases[] = {
        {"full view", 0, 0, 0, 0, false, QRectF(0, (768 - 543) / 2.0, 1024, 543)},
        {"wide 1070/0/-18", 0, -270, 16050, 8236, false,
         QRectF(0, (768 - wideHeight) / 2, 1024, wideHeight)},
        {"close-up 480/80/275", 1200, 4125, 8400, 7941, false,
         QRectF(0, (768 - closeHeight) / 2, 1024, closeHeight)},
        {"full view, NoBorder", 0, 0, 0, 0, true,
         QRectF((1024 - 1024 * 768 / 543.0) / 2, 0, 1024 * 768 / 543.0, 768)},
    };
    for (const Case& c : cases) {
        f.host.setScale(c.noBorder ? QStringLiteral("NoBorder") : QStringLiteral("ShowAll"));
        if (c.right == 0)
            f.host.Zoom(0);
        else
            f.host.SetZoomRect(c.left, c.top, c.right, c.bottom);
        // For the full view the whole stage is mapped; otherwise the zoom rectangle, turned back
        // from twips into movie pixels.
        const QRectF movieRect = c.right == 0 ? QRectF(0, 0, 1024, 543)
                                              : QRectF(QPointF(c.left / 15.0, c.top / 15.0),
                                                       QPointF(c.right / 15.0, c.bottom / 15.0));
        const QRectF shown = f.host.movieTransform().mapRect(movieRect);
        EXPECT_NEAR(shown.left(), c.shown.left(), 0.01) << c.shot;
        EXPECT_NEAR(shown.top(), c.shown.top(), 0.01) << c.shot;
        EXPECT_NEAR(shown.width(), c.shown.width(), 0.01) << c.shot;
        EXPECT_NEAR(shown.height(), c.shown.height(), 0.01) << c.shot;
    }
}

TEST(QmlMovieHost, APacedZoomWaitsForTheNextBeatAndTheLastOneWins) {
    QTemporaryDir dir;
    const QString stage = stageMovie(dir);
    FramePacer pacer(10);
    QQmlEngine engine;
    QWidget window;
    window.resize(1024, 543);
    QmlMovieHost host(engine, &window, QStringLiteral("swfNewGrooza"), &pacer);
    host.Move(0, 0, 1024 * 15, 543 * 15);
    window.show();
    host.setMovie(stage);
    // The first placement may also need a beat, so the test waits for scale 1, the stage exactly
    // filling the view, before it zooms.
    ASSERT_TRUE(waitUntil([&] { return host.movieTransform().m11() == 1; }, 1000));

    int beats = 0;
    QObject::connect(&pacer, &FramePacer::frame, [&beats] { ++beats; });
    // Two shots within one beat: nothing moves until the beat, then only the second shows.
    const int seen = beats;
    // The first rectangle would show at scale 2 (1024 / 512) and the second at 4 (1024 / 256), so
    // the scale alone tells which one won. No events are processed between these calls and the
    // check that follows them.
    host.SetZoomRect(0, 0, 512 * 15, 271 * 15);
    host.SetZoomRect(0, 0, 256 * 15, 135 * 15);
    EXPECT_EQ(host.movieTransform().m11(), 1) << "shown before its beat";
    ASSERT_TRUE(waitUntil([&] { return beats > seen; }, 1000));
    EXPECT_DOUBLE_EQ(host.movieTransform().m11(), 4.0);
}

// A frame that took the thread longer than a beat: the beats wait as long again, so that the
// show's steps get the thread between two frames.
TEST(FramePacer, AFrameDrawnSlowlyHoldsTheBeatsForAsLongAgain) {
    FramePacer pacer(100);
    int beats = 0;
    QObject::connect(&pacer, &FramePacer::frame, [&beats] { ++beats; });
    // Waits until the beats are running, so that a later gap comes from the slow frame and not
    // from the start.
    ASSERT_TRUE(waitUntil([&] { return beats >= 2; }, 1000));

    QElapsedTimer held;
    held.start();
    // Reports a drawing time of 300 ms without drawing anything; the next beat may then come no
    // sooner than 300 ms later, and the beats left out are counted in skipped().
    pacer.drawn(300);
    const int before = beats;
    ASSERT_TRUE(waitUntil([&] { return beats > before; }, 3000));
    EXPECT_GE(held.elapsed(), 300);
    EXPECT_GT(pacer.skipped(), 0);

    // Frames drawn quickly hold nothing back: the beats come at their rate again.
    pacer.drawn(0);
    const int after = beats;
    EXPECT_TRUE(waitUntil([&] { return beats >= after + 5; }, 1000));

    // A frame that spanned a suspend holds the stage for half a second, not as long again.
    pacer.drawn(60'000);
    const int resumed = beats;
    // A limit of 3 s is far below the reported 60 s, so the wait succeeds only if the hold is
    // capped.
    EXPECT_TRUE(waitUntil([&] { return beats > resumed; }, 3000));
}

TEST(QmlMovieHost, ZoomedPictureShowsJustTheRectangle) {
    HostFixture f;
    f.host.setMovie(kTestMovie);
    QImage whole = f.picture();
    // The checks below use pixel positions, so the picture must have one pixel for each unit of
    // the view.
    ASSERT_EQ(whole.size(), QSize(400, 300));
    EXPECT_EQ(whole.pixelColor(100, 75), QColor(Qt::red));
    EXPECT_EQ(whole.pixelColor(300, 225), QColor(Qt::yellow));

    // The quadrant is 200 x 150 pixels, the same shape as the 400 x 300 view, so it fills the view
    // at scale 2 without bars. Three of the sampled points lie two or three pixels from the edges,
    // where a neighbouring quadrant would show first.
    f.host.SetZoomRect(200 * 15, 150 * 15, 400 * 15, 300 * 15);  // the yellow quadrant
    const QImage zoomed = f.picture();
    for (const QPoint p : {QPoint(2, 2), QPoint(397, 2), QPoint(200, 150), QPoint(2, 297)})
        EXPECT_EQ(zoomed.pixelColor(p), QColor(Qt::yellow)) << p.x() << "," << p.y();

    f.host.Zoom(0);
    EXPECT_EQ(f.picture().pixelColor(100, 75), QColor(Qt::red));
}

TEST(QmlMovieHost, MissingOrBrokenMovieShowsTheBackgroundAndWarnsOnce) {
    QTemporaryDir dir;
    QFile broken(dir.filePath(QStringLiteral("Broken.qml")));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("import QtQuick\nItem { width: 10; height: }\n");
    broken.close();
    struct Case {
        QString movie, document, error;
    };
    const Case cases[] = {
        {dir.filePath(QStringLiteral("Missing.swf")), dir.filePath(QStringLiteral("Missing.qml")),
         QStringLiteral("no such file")},
        {dir.filePath(QStringLiteral("Broken.swf")), broken.fileName(),
         QStringLiteral("Broken.qml:2")},
    };
    for (const Case& c : cases) {
        HostFixture f;
        f.host.setBGColor(QStringLiteral("333333"));
        g_warnings.clear();
        const QtMessageHandler previous = qInstallMessageHandler(recordWarning);
        // Set twice on purpose: the second attempt at the same failing movie must not warn again.
        f.host.setMovie(c.movie);
        f.host.setMovie(c.movie);
        // Put back before the assertions, because a failing ASSERT leaves the test at once and the
        // recorder would stay installed.
        qInstallMessageHandler(previous);
        ASSERT_EQ(g_warnings.size(), 1) << g_warnings.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(g_warnings[0].contains(c.document)) << g_warnings[0].toStdString();
        EXPECT_TRUE(g_warnings[0].contains(c.error)) << g_warnings[0].toStdString();
        EXPECT_EQ(f.host.movieItem(), nullptr);
        EXPECT_EQ(f.picture().pixelColor(200, 150), QColor(0x33, 0x33, 0x33));
        // With no movie loaded the host still stores variables and reports frame 1, so callers
        // need no special case.
        f.host.SetVariable(QStringLiteral("stateVar"), QStringLiteral("1"));
        EXPECT_EQ(f.host.GetVariable(QStringLiteral("stateVar")), QStringLiteral("1"));
        EXPECT_EQ(f.host.FrameNum(), 1);
    }
}

TEST(QmlMovieHost, BackgroundColourFromHexTextOrNumber) {
    HostFixture f;
    f.host.setBGColor(QStringLiteral("333333"));
    EXPECT_EQ(f.host.backgroundColor(), QColor(0x33, 0x33, 0x33));
    // The high byte is red: 606060 is 0x093F6C, giving red 0x09, green 0x3F and blue 0x6C.
    f.host.setBackgroundColor(606060);  // decimal, as 0x093F6C
    EXPECT_EQ(f.host.backgroundColor(), QColor(0x09, 0x3F, 0x6C));
    // Text that is no colour leaves the previous colour in place.
    f.host.setBGColor(QStringLiteral("not a colour"));
    EXPECT_EQ(f.host.backgroundColor(), QColor(0x09, 0x3F, 0x6C));
}

TEST(QmlMovieHost, AViewFillingItsWindowKeepsTheMovieInItsRectangleAndTellsWhatIsShown) {
    // The stage on a 1280 x 1024 screen: a band 678 pixels high across a window of 1029.
    QTemporaryDir dir;
    // The document copies movie.shownArea into a property of its own, where the test can read what
    // the movie is told.
    const QString path = writeMovie(dir, QStringLiteral("stage.qml"),
                                    "import QtQuick\nItem { width: 1024; height: 543\n"
                                    "property rect shown: movie.shownArea }\n");
    HostFixture f(1280, 1029);
    f.host.setFillsWindow(true);
    f.host.setMovie(path);
    f.host.setScale(QStringLiteral("NoBorder"));
    // The band starts 60 pixels left of the window (-900 / 15). The view still covers the whole
    // window; the band just decides where the stage is placed.
    f.host.Move(-900, 175 * 15, 1340 * 15, 678 * 15);
    EXPECT_EQ(f.host.view()->geometry(), QRect(0, 0, 1280, 1029));
    EXPECT_EQ(f.host.Left(), -900) << "the rectangle asked for stays the host's";

    const QRectF band(-60, 175, 1340, 678);
    const QRectF stage = f.host.movieTransform().mapRect(QRectF(0, 0, 1024, 543));
    // NoBorder takes the larger of 1340 / 1024 = 1.309 and 678 / 543 = 1.249, so the stage is
    // about 710.6 pixels high and passes the band's top and bottom.
    EXPECT_NEAR(stage.width(), 1340, 0.01) << "NoBorder fills the band's width";
    EXPECT_NEAR(stage.center().x(), band.center().x(), 0.01);
    EXPECT_NEAR(stage.center().y(), band.center().y(), 0.01);
    const QRectF shown = f.host.movieItem()->property("shown").toRectF();
    const double scale = 1340.0 / 1024;
    // The window's top edge in stage units: the stage's middle, 271.5, lies on the band's middle,
    // 514 pixels down, so the edge is at 271.5 - 514 / 1.309, about -121.3. Negative means that
    // space above the stage is visible.
    EXPECT_NEAR(shown.top(), 271.5 - (175 + 339) / scale, 0.01) << "above the stage";
    EXPECT_NEAR(shown.height(), 1029 / scale, 0.01);
    EXPECT_NEAR(shown.left(), 60 / scale, 0.01) << "the band starts left of the window";

    f.host.SetZoomRect(1200, 4125, 8400, 7941);
    EXPECT_EQ(f.host.movieItem()->property("shown").toRectF(), shown)
        << "the area of the whole view, whatever the camera shows";
    // The view must follow a change of the window's size without another Move().
    f.window.resize(1024, 768);
    EXPECT_TRUE(waitUntil([&] { return f.host.view()->size() == QSize(1024, 768); }));
}

TEST(QmlMovieHost, GeometryInTwipsOfTheFormAndFocusAndMenu) {
    // This screen has 12 twips to the pixel, so a host that assumed 15 would fail here: -1200 / 12
    // = -100 and 12000 / 12 = 1000.
    FixedScreen screen(1024, 768, 12);
    FormWindow form(screen, QStringLiteral("frmTest"), Qt::FramelessWindowHint);
    QQmlEngine engine;
    QmlMovieHost host(engine, &form, QStringLiteral("swfTest"));
    host.Move(-1200, 240, 12000, 6000);
    EXPECT_EQ(host.view()->geometry(), QRect(-100, 20, 1000, 500));
    EXPECT_EQ(host.Left(), -1200);
    EXPECT_EQ(host.Height(), 6000);

    host.setVisible(false);
    EXPECT_FALSE(host.Visible());
    // The form is not shown in this test, so isVisible() would be false either way; isHidden()
    // tells whether the view itself was hidden.
    EXPECT_TRUE(host.view()->isHidden());
    host.setVisible(true);
    EXPECT_TRUE(host.Visible());

    int focused = 0;
    QObject::connect(&host, &MovieHost::GotFocus, [&] { ++focused; });
    // The event is sent straight to the view, as a form that is not shown cannot be given real
    // focus.
    QFocusEvent focusIn(QEvent::FocusIn, Qt::MouseFocusReason);
    QCoreApplication::sendEvent(host.view(), &focusIn);
    EXPECT_EQ(focused, 1);

    host.setMenu(false);
    EXPECT_EQ(host.view()->contextMenuPolicy(), Qt::PreventContextMenu);
}

TEST(QmlMovieHost, HostsSharingAnEngineKeepTheirOwnVariablesAndCommands) {
    QQmlEngine engine;
    QWidget window;
    window.resize(800, 300);
    QmlMovieHost left(engine, &window, QStringLiteral("swfLeft"));
    QmlMovieHost right(engine, &window, QStringLiteral("swfRight"));
    QList<Command> leftCommands, rightCommands;
    QObject::connect(&left, &MovieHost::FSCommand, [&](const QString& c, const QString& a) {
        leftCommands.append({c, a});
    });
    QObject::connect(&right, &MovieHost::FSCommand, [&](const QString& c, const QString& a) {
        rightCommands.append({c, a});
    });
    window.show();
    left.setMovie(kTestMovie);
    right.setMovie(kTestMovie);

    // Both hosts run the same movie on one engine, so a variable or command kept per engine or per
    // document would turn up on the right as well.
    left.SetVariable(QStringLiteral("_level0.recordText"), QStringLiteral("left only"));
    left.SetVariable(QStringLiteral("sendCommand"), QStringLiteral("FromLeft"));
    EXPECT_EQ(right.GetVariable(QStringLiteral("received")), QString());
    auto* rightText = right.movieItem()->findChild<QQuickItem*>(QStringLiteral("recordText"));
    ASSERT_NE(rightText, nullptr);
    EXPECT_EQ(rightText->property("text").toString(), QString());
    ASSERT_TRUE(waitUntil([&] { return !leftCommands.isEmpty(); }));
    EXPECT_TRUE(rightCommands.isEmpty());

    // One host's movie going away leaves the other's running.
    left.setMovie(QString());
    // The text item found earlier is used again: the right movie must be the same live one, still
    // taking variables.
    right.SetVariable(QStringLiteral("_level0.recordText"), QStringLiteral("right"));
    EXPECT_EQ(rightText->property("text").toString(), QStringLiteral("right"));
}

// Under a window that hides all of it, a moving movie is not drawn; uncovered, it is drawn again
// at once, showing where it has got to by then.
TEST(QmlMovieHost, ACoveredMovieIsNotDrawnAndIsDrawnAgainWhenUncovered) {
    QTemporaryDir dir;
    const QString path =
        writeMovie(dir, QStringLiteral("spinner.qml"),
                   "import QtQuick\nItem { width: 400; height: 300\n"
                   "Rectangle { objectName: \"spinner\"; width: 100; height: 100; color: \"red\"\n"
                   "NumberAnimation on rotation { from: 0; to: 360; duration: 1000; "
                   "loops: Animation.Infinite } } }\n");
    FramePacer pacer(30);
    // Both ways of redrawing are covered, with the view's own timing and with a pacer. The pacer
    // is declared outside the loop so that it outlives the host using it.
    for (FramePacer* paced : {static_cast<FramePacer*>(nullptr), &pacer}) {
        SCOPED_TRACE(paced ? "paced" : "unpaced");
        QQmlEngine engine;
        QWidget window;
        window.resize(400, 300);
        QmlMovieHost host(engine, &window, QStringLiteral("swfNewGrooza"), paced);
        host.Move(0, 0, 400 * 15, 300 * 15);
        window.show();
        host.setMovie(path);
        // Three frames show that the animation is really drawing; otherwise the count standing
        // still later would prove nothing.
        ASSERT_TRUE(waitUntil([&] { return host.framesDrawn() >= 3; }, 3000));

        host.setCovered(true);
        // Lets a frame already under way finish before the count is taken.
        pump(100);
        const qint64 covered = host.framesDrawn();
        // Half a turn of the spinner passes here, so a movie still being drawn would raise the
        // count.
        pump(500);
        EXPECT_EQ(host.framesDrawn(), covered);

        host.setCovered(false);
        // The first new frame is due within 500 ms; the wait after it asks for more, so a single
        // redraw on uncovering is not enough.
        EXPECT_TRUE(waitUntil([&] { return host.framesDrawn() > covered; }, 500));
        EXPECT_TRUE(waitUntil([&] { return host.framesDrawn() > covered + 3; }, 1000))
            << "it moves on as before";
    }
}
