/*
 * Drives the movie faces from outside, as the program would, and checks what comes back. Variables
 * go in through the host, texts, places and visibility are read back by object name from the item
 * tree, and input events sent to the view come out as commands in a list that take() empties. The
 * helpers that set, click or press keys also advance the virtual clock, so a test can check right
 * after calling them. Recorded warnings live in one list for the whole process, which a new Face
 * clears, so a test has to check them before it builds the next one.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWidget>
#include <QWidget>
#include <utility>

#include "hosts/qml/movie_view.h"
#include "hosts/qml/qml_movie_host.h"
#include "support/animation_clock.h"

// The faces of the controller, the console, the dialogs and the small movies: each loads without
// a warning, shows what the program sets, and sends exactly the commands the program knows.

namespace {

// DJ_CONTENT_DIR has to be a string literal, since it is joined to the folder name at compile
// time.
const QString kGraphics = QStringLiteral(DJ_CONTENT_DIR "/DJGraphics");

// Searches depth first, testing an item before its children, so of several items with one name the
// first in that order wins. It walks the visual tree through childItems(), which also reaches
// items that a Repeater made. The starting item must not be null.
QQuickItem* findItem(QQuickItem* item, const QString& name) {
    if (item->objectName() == name) return item;
    for (QQuickItem* child : item->childItems())
        if (QQuickItem* found = findItem(child, name)) return found;
    return nullptr;
}

// Global because a Qt message handler is a plain function and can carry no object of its own.
QStringList g_warnings;
void recordWarning(QtMsgType type, const QMessageLogContext&, const QString& text) {
    // Everything above debug and info counts, so critical messages are recorded along with
    // warnings.
    if (type != QtDebugMsg && type != QtInfoMsg) g_warnings.append(text);
}

using Sent = std::pair<QString, QString>;

/// One movie in the real host, shown at its design size, on virtual animation time.
struct Face {
    // The order matters: the message handler and the command connection are in place before
    // setMovie, so warnings and commands from the loading itself are caught too.
    Face(const QString& movie, int width, int height) {
        g_warnings.clear();
        previous = qInstallMessageHandler(recordWarning);
        window.resize(width, height);
        // The host takes its place in twips, 15 to a pixel: a width of 720 is passed as 10800.
        host.Move(0, 0, width * 15, height * 15);
        // The lambda keeps a pointer to this Face, so a Face has to stay where it was built.
        QObject::connect(&host, &MovieHost::FSCommand, [this](const QString& c, const QString& a) {
            sent.append({c, a});
        });
        window.show();
        host.setMovie(kGraphics + QLatin1Char('/') + movie);
        // Three steps of the clock, so that the loaded movie has settled before the test looks at
        // it.
        run(60);
    }
    // Puts back the handler found at construction. Where two Faces overlap, the later one is
    // destroyed first, so the handlers unwind in the right order.
    ~Face() { qInstallMessageHandler(previous); }

    // Advances in whole steps of 20 ms, so a time that is not a multiple is rounded up: 50 gives
    // three steps, 60 ms. Events are processed after each step, so bindings and timers react as
    // time passes and not in one jump at the end.
    void run(int ms) {
        for (int t = 0; t < ms; t += 20) {
            clock.advance(20);
            QCoreApplication::processEvents();
        }
    }
    QQuickItem* root() const { return host.movieItem(); }
    QQuickItem* item(const QString& name) const { return findItem(root(), name); }
    // A missing item gives a text such as "<no song>", so the comparison fails with the name in
    // its message instead of crashing on a null pointer.
    QString text(const QString& name) const {
        QQuickItem* found = item(name);
        return found ? found->property("text").toString() : QStringLiteral("<no %1>").arg(name);
    }
    // One clock step follows the assignment, so the face has reacted by the time the call returns.
    void set(const QString& name, const QString& value) {
        host.SetVariable(name, value);
        run(20);
    }
    // Runs one step first so that late commands still arrive, then hands over the list and leaves
    // it empty. A result therefore holds just what was sent since the previous take().
    QList<Sent> take() {
        run(20);
        return std::exchange(sent, {});
    }

    // Presses at a fraction of a movie item's box, optionally drags to another, and releases.
    void drag(const QString& name, qreal fromX, qreal toX, qreal atY = 0.5) {
        QQuickItem* target = item(name);
        // ASSERT leaves only this function, not the calling test, and needs a void return type.
        // With a wrong name no mouse event is sent, and the test goes on with this failure noted.
        ASSERT_NE(target, nullptr) << qPrintable(name);
        // Fractions are not limited to 0 to 1: 1.5 lands half a width past the right edge, which
        // is how a test drags beyond the end.
        const auto at = [&](qreal fx) {
            return target->mapToScene(QPointF(target->width() * fx, target->height() * atY));
        };
        mouse(QEvent::MouseButtonPress, at(fromX), Qt::LeftButton);
        // With equal fractions no move is sent, which makes the gesture a plain click.
        if (toX != fromX) mouse(QEvent::MouseMove, at(toX), Qt::LeftButton);
        mouse(QEvent::MouseButtonRelease, at(toX), Qt::NoButton);
        run(40);
    }
    void click(const QString& name) { drag(name, 0.5, 0.5); }
    // For an item already at hand, as when walking the tab stops, where no lookup by name is
    // needed.
    void click(QQuickItem* target) {
        const QPointF centre = target->mapToScene(target->boundingRect().center());
        mouse(QEvent::MouseButtonPress, centre, Qt::LeftButton);
        mouse(QEvent::MouseButtonRelease, centre, Qt::NoButton);
        run(40);
    }
    void mouse(QEvent::Type type, QPointF at, Qt::MouseButtons buttons) {
        // Qt expects a move to name no button as its cause, while press and release name the left
        // one. The buttons argument is the state after the event, hence none held on release.
        QMouseEvent event(type, at, host.view()->mapToGlobal(at.toPoint()),
                          type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons,
                          Qt::NoModifier);
        // Sent straight to the view and handled before the call returns, so neither the real
        // pointer nor the window system takes part.
        QCoreApplication::sendEvent(host.view(), &event);
        run(20);
    }
    // Sends press and release, since a control may act on either. The text is the character the
    // key types and stays empty for keys such as the arrows.
    void key(int key, const QString& text = {}) {
        for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
            QKeyEvent event(type, key, Qt::NoModifier, text);
            QCoreApplication::sendEvent(host.view(), &event);
        }
        run(20);
    }

    // The order of these members is the order of construction. The clock exists before the engine
    // and the movie, and the host, which is given the engine and the window, is destroyed before
    // both.
    AnimationClock clock;
    QtMessageHandler previous = nullptr;
    QQmlEngine engine;
    QWidget window;
    QmlMovieHost host{engine, &window, QStringLiteral("swfFace")};
    QList<Sent> sent;
};

// Builds an expected command; without a second argument it stands for a command sent with empty
// arguments.
Sent one(const char* command, const char* args = "") {
    return {QString::fromLatin1(command), QString::fromLatin1(args)};
}

// ---- The controller face ----

TEST(ControllerFace, ShowsTheTrackTheStateAndTheQueue) {
    Face f(QStringLiteral("largeplayer.swf"), 720, 221);
    // Later lookups start at the root and would dereference null, so the test stops here if the
    // movie gave no item.
    ASSERT_NE(f.root(), nullptr);
    EXPECT_EQ(f.root()->width(), 720);
    EXPECT_EQ(f.root()->height(), 221);

    f.set(QStringLiteral("songVar"), QStringLiteral("Around the Kitchen"));
    f.set(QStringLiteral("artistVar"), QStringLiteral("Daft Sandwich"));
    f.set(QStringLiteral("positionVar"), QStringLiteral("Daft Sandwich"));
    f.set(QStringLiteral("genreVar"), QStringLiteral("House"));
    f.set(QStringLiteral("lyricsVar"), QStringLiteral("Explicit lyrics: No"));
    f.set(QStringLiteral("timeVar"), QStringLiteral("03:07"));
    f.set(QStringLiteral("frontEndPause"), QStringLiteral("0"));
    f.set(QStringLiteral("stateVar"), QStringLiteral("Paused"));
    // Carriage returns separate the songs. The rows are named from 0 but numbered from 1 on
    // screen, so the first song is queue0 with the text "1. Alpha - One".
    f.set(QStringLiteral("upcomingMusicVar"), QStringLiteral("Alpha - One\rBeta - Two\r"));

    EXPECT_EQ(f.text(QStringLiteral("song")), QStringLiteral("Around the Kitchen"));
    EXPECT_EQ(f.text(QStringLiteral("artist")), QStringLiteral("Daft Sandwich"));
    EXPECT_EQ(f.text(QStringLiteral("genre")), QStringLiteral("House"));
    EXPECT_EQ(f.text(QStringLiteral("lyrics")), QStringLiteral("Explicit lyrics: No"));
    EXPECT_EQ(f.text(QStringLiteral("time")), QStringLiteral("03:07"));
    // The face shows the state in capitals, although the program sends "Paused".
    EXPECT_EQ(f.text(QStringLiteral("state")), QStringLiteral("PAUSED"));
    EXPECT_FALSE(f.item(QStringLiteral("noMusic"))->isVisible());
    EXPECT_EQ(f.text(QStringLiteral("queue0")), QStringLiteral("1. Alpha - One"));
    EXPECT_EQ(f.text(QStringLiteral("queue1")), QStringLiteral("2. Beta - Two"));
    EXPECT_EQ(f.item(QStringLiteral("queue2")), nullptr) << "the closing return adds no row";

    f.set(QStringLiteral("upcomingMusicVar"), QString());
    // Rows are removed and not just hidden: the lookup finds no item at all.
    EXPECT_EQ(f.item(QStringLiteral("queue0")), nullptr);

    EXPECT_FALSE(f.item(QStringLiteral("beatMix"))->isVisible());
    f.set(QStringLiteral("beatMixVar"), QStringLiteral("1"));
    EXPECT_TRUE(f.item(QStringLiteral("beatMix"))->isVisible())
        << "the next song comes on the beat";
    f.set(QStringLiteral("beatMixVar"), QStringLiteral("0"));
    EXPECT_FALSE(f.item(QStringLiteral("beatMix"))->isVisible());
    EXPECT_TRUE(g_warnings.isEmpty()) << qPrintable(g_warnings.join(QLatin1Char('\n')));
}

// The object name of a button is the very command it sends, so one list serves for finding,
// clicking and checking. Renaming an item in the movie breaks this link.
TEST(ControllerFace, EveryButtonSendsItsCommand) {
    Face f(QStringLiteral("largeplayer.swf"), 720, 221);
    const char* const commands[] = {
        "swfStop",       "swfSkip",     "swfRewind",         "swfVolumeUp", "swfVolumeDown",
        "VolumeUp2",     "VolumeDown2", "swfBegin",          "swfEnd",      "swfClear",
        "swfExplicit",   "swfRequest",  "swfPlaySongNext",   "swfMoveUp",   "swfMoveDown",
        "swfRemoveSong", "swfPlaylist", "swfRemovePlaylist", "SongList",    "swfSearch",
        "swfFX",         "swfOptions",  "swfConsole",        "swfBuilder",  "swfHide",
        "swfDrag",       "swfMinimize", "swfClose"};
    for (const char* command : commands) {
        f.click(QString::fromLatin1(command));
        // Comparing with a list of exactly one entry also catches a button that sends its command
        // twice or sends another along with it.
        EXPECT_EQ(f.take(), QList<Sent>{one(command)}) << command;
    }
    f.click(QStringLiteral("mute"));
    // The argument is literally the word "undefined", so whoever receives swfVolume must expect
    // text that is not a number.
    EXPECT_EQ(f.take(), QList<Sent>{one("swfVolume", "undefined")});
    EXPECT_TRUE(g_warnings.isEmpty()) << qPrintable(g_warnings.join(QLatin1Char('\n')));
}

// The button offers what the state allows: pause while playing, play when stopped or paused. The
// state comes from the program through stateVar, so the test sets it before each click instead of
// relying on the click before.
TEST(ControllerFace, PlayButtonFollowsTheReportedState) {
    Face f(QStringLiteral("largeplayer.swf"), 720, 221);
    const std::pair<const char*, const char*> cases[] = {
        {"Stopped", "swfPlay"}, {"Playing", "swfPause"}, {"Paused", "swfPlay"}};
    for (auto [state, command] : cases) {
        f.set(QStringLiteral("stateVar"), QString::fromLatin1(state));
        f.click(QStringLiteral("playPause"));
        EXPECT_EQ(f.take(), QList<Sent>{one(command)}) << state;
    }
}

TEST(ControllerFace, KeysDriveTheTransportAndTheTipsNameThem) {
    Face f(QStringLiteral("largeplayer.swf"), 720, 221);
    f.set(QStringLiteral("stateVar"), QStringLiteral("Playing"));
    f.key(Qt::Key_Space, QStringLiteral(" "));
    f.key(Qt::Key_Left);
    f.key(Qt::Key_Right);
    f.key(Qt::Key_N, QStringLiteral("n"));
    f.key(Qt::Key_Down);
    f.key(Qt::Key_Up);
    // Two skips, because both Right and N skip. The volume keys move in steps of 5: Down goes from
    // 100 to 95 and Up back to 100, so this also pins the starting volume at 100.
    EXPECT_EQ(f.take(),
              (QList<Sent>{one("swfPause"), one("swfRewind"), one("swfSkip"), one("swfSkip"),
                           one("swfVolume", "95"), one("swfVolume", "100")}));
    f.key(Qt::Key_Up);
    // At the limit the command is still sent, with the value unchanged.
    EXPECT_EQ(f.take(), QList<Sent>{one("swfVolume", "100")}) << "the slider stops at 100";

    const std::pair<const char*, const char*> tips[] = {
        {"playPause", "(Space)"}, {"swfRewind", "(Left)"}, {"swfSkip", "(N or Right)"}};
    for (auto [button, key] : tips) {
        QQuickItem* item = f.item(QString::fromLatin1(button));
        // A move with no button held is a hover, which brings up the tip of the button under the
        // pointer.
        f.mouse(QEvent::MouseMove, item->mapToScene(item->boundingRect().center()), Qt::NoButton);
        EXPECT_TRUE(f.text(QStringLiteral("tip")).endsWith(QString::fromLatin1(key)))
            << button << ": " << qPrintable(f.text(QStringLiteral("tip")));
    }
}

TEST(ControllerFace, ScrubberGrabsDragsAndReleasesAPercentage) {
    Face f(QStringLiteral("largeplayer.swf"), 720, 221);
    // The knob's _x is a percentage of the track, while the bar's _x is that percentage less 97.
    // For 40 percent the knob gets 40 and the bar 40 - 97 = -57, and both must come out at 0.4 of
    // the width.
    f.set(QStringLiteral("scrubber_mc.scrubButton_mc._x"), QStringLiteral("40"));
    f.set(QStringLiteral("scrubber_mc.scrubberBar_mc._x"), QStringLiteral("-57"));
    QQuickItem* scrubber = f.item(QStringLiteral("scrubber"));
    QQuickItem* knob = f.item(QStringLiteral("scrubberKnob"));
    QQuickItem* bar = f.item(QStringLiteral("scrubberBar"));
    // It is the middle of the knob, not its left edge, that marks the position.
    EXPECT_NEAR(knob->x() + knob->width() / 2, scrubber->width() * 0.4, 0.5);
    EXPECT_NEAR(bar->width(), scrubber->width() * 0.4, 0.5);

    f.set(QStringLiteral("scrubber_mc.scrubButton_mc._x"), QStringLiteral("0"));
    f.set(QStringLiteral("scrubber_mc.scrubberBar_mc._x"), QStringLiteral("-97"));
    EXPECT_NEAR(bar->width(), 0, 0.5) << "-97 is an empty bar";

    f.drag(QStringLiteral("scrubber"), 0.2, 0.333);
    // Grabbing announces itself without a value, and the position follows as a whole percentage
    // once the drag ends: 0.333 of the width becomes 33. No position is sent in between.
    EXPECT_EQ(f.take(), (QList<Sent>{one("swfScrubberMove"), one("swfScrubberPos", "33")}));
    f.drag(QStringLiteral("scrubber"), 0.5, 1.5);
    EXPECT_EQ(f.take(), (QList<Sent>{one("swfScrubberMove"), one("swfScrubberPos", "100")}))
        << "a drag past the end is the end";
}

TEST(ControllerFace, VolumeSliderSendsItsValue) {
    Face f(QStringLiteral("largeplayer.swf"), 720, 221);
    f.drag(QStringLiteral("volumeSlider"), 0.5, 0.5);
    EXPECT_EQ(f.take(), QList<Sent>{one("swfVolume", "50")});
    f.drag(QStringLiteral("volumeSlider"), 0.5, 0.0);
    // A drag may report several values on its way, so only the last one has to be the value at the
    // release point.
    const QList<Sent> sent = f.take();
    ASSERT_FALSE(sent.isEmpty());
    EXPECT_EQ(sent.last(), one("swfVolume", "0"));
}

// The native boxes of the controller window lie over the face: no control of the face may be
// under them, or it could never be clicked.
TEST(ControllerFace, LeavesTheNativeBoxesFree) {
    Face f(QStringLiteral("largeplayer.swf"), 720, 221);
    // The genre box, the pick list (the search box and the word list lie inside it) and the
    // playlist (and the sound list), at the form's places in twips / 15.
    const QRectF boxes[] = {QRectF(558, 19, 138, 20), QRectF(506, 44, 189, 146),
                            QRectF(292, 44, 188, 146)};
    // The list serves as a stack for walking the whole tree. An item's children are added before
    // the type check below, so mouse areas nested in other items are reached as well.
    QList<QQuickItem*> pending{f.root()};
    while (!pending.isEmpty()) {
        QQuickItem* item = pending.takeLast();
        pending.append(item->childItems());
        // Compared by prefix, because QML adds a suffix to the class name of a type that a
        // document extends with its own properties or handlers. Items of other types take no
        // clicks here and are passed over.
        if (!item->metaObject()->className() ||
            !QByteArray(item->metaObject()->className()).startsWith("QQuickMouseArea"))
            continue;
        // In the root's coordinates, where the boxes are given too. The first box, for instance,
        // covers x from 558 to 696 and y from 19 to 39. Hidden areas are checked like visible
        // ones.
        const QRectF area = item->mapRectToItem(f.root(), item->boundingRect());
        for (const QRectF& box : boxes)
            EXPECT_FALSE(area.intersects(box)) << qPrintable(item->parentItem()->objectName())
                                               << " at " << area.x() << "," << area.y();
    }
}

// ---- The dialogs ----

TEST(DialogFaces, ShowTheTextsAndSendTheirCommands) {
    for (const char* movie : {"GroozaMessage.swf", "GroozaModal.swf"}) {
        SCOPED_TRACE(movie);
        // The modal movie asks a question and shows Cancel; the message movie has the same item,
        // but hidden.
        const bool question = QLatin1String(movie) == QLatin1String("GroozaModal.swf");
        Face f(QString::fromLatin1(movie), 379, 139);
        f.set(QStringLiteral("txtTitle"), QStringLiteral("Save Playlist"));
        f.set(QStringLiteral("txtMainText"), QStringLiteral("Type in the name."));
        EXPECT_EQ(f.text(QStringLiteral("title")), QStringLiteral("Save Playlist"));
        EXPECT_EQ(f.text(QStringLiteral("text")), QStringLiteral("Type in the name."));
        EXPECT_EQ(f.item(QStringLiteral("Cancel"))->isVisible(), question);

        f.click(QStringLiteral("OK"));
        if (question) f.click(QStringLiteral("Cancel"));
        // Pressing the title sends swfDrag, so the title serves as the handle for moving the
        // dialog.
        f.click(QStringLiteral("title"));
        QList<Sent> expected{one("OK")};
        if (question) expected.append(one("Cancel"));
        expected.append(one("swfDrag"));
        // A single take() after all the clicks checks the order of the commands as well as their
        // content.
        EXPECT_EQ(f.take(), expected);

        // The program's name box covers (13, 86, 254 x 21): the buttons stay clear of it.
        const QRectF nameBox(13, 86, 254, 21);
        // Cancel is checked in both movies, so it has to exist in the message movie too, even
        // though it is hidden there.
        for (const char* button : {"OK", "Cancel"}) {
            QQuickItem* item = f.item(QString::fromLatin1(button));
            EXPECT_FALSE(item->mapRectToItem(f.root(), item->boundingRect()).intersects(nameBox))
                << button;
        }
        EXPECT_TRUE(g_warnings.isEmpty()) << qPrintable(g_warnings.join(QLatin1Char('\n')));
    }
}

// ---- The console ----

TEST(ConsoleFaces, TabsTitleTempoAndClose) {
    // Both panels must answer the same names with the same commands, so one body tests the two.
    for (const char* movie : {"GroozaOptionsPanel.swf", "GroozaMusicPanel.swf"}) {
        SCOPED_TRACE(movie);
        Face f(QString::fromLatin1(movie), 403, 444);
        f.set(QStringLiteral("strTitle"), QStringLiteral("Settings"));
        EXPECT_EQ(f.text(QStringLiteral("title")), QStringLiteral("Settings"));

        // The dots belong to the object name and to the command; neither is resolved as a path.
        for (const char* tab :
             {"_level0.hairTab", "_level0.skinTab", "_level0.clothesTab", "_level0.bgTab"}) {
            f.click(QString::fromLatin1(tab));
            EXPECT_EQ(f.take(), QList<Sent>{one(tab)});
        }
        // The loop above ended on the last tab, but the tempo buttons are on this one. The take()
        // drops the tab's own command so that it does not show up in the next comparison.
        f.click(QStringLiteral("_level0.clothesTab"));
        f.take();
        f.click(QStringLiteral("swfTempoMore"));
        f.click(QStringLiteral("swfTempoLess"));
        f.click(QStringLiteral("swfClose"));
        f.click(QStringLiteral("title"));
        EXPECT_EQ(f.take(), (QList<Sent>{one("swfTempoMore"), one("swfTempoLess"), one("swfClose"),
                                         one("swfDrag")}));
        EXPECT_TRUE(g_warnings.isEmpty()) << qPrintable(g_warnings.join(QLatin1Char('\n')));
    }
}

TEST(ConsoleFaces, OptionLabelsSitBesideTheirBoxes) {
    Face f(QStringLiteral("GroozaOptionsPanel.swf"), 403, 444);
    // The label exists before its tab is opened and is merely hidden; the lookup relies on that.
    EXPECT_FALSE(f.item(QStringLiteral("option0"))->isVisible()) << "only on the options tab";
    f.click(QStringLiteral("_level0.bgTab"));
    // Box places in the window, twips; the face starts 15 twips left of the window.
    const QPoint boxes[] = {{630, 2520}, {630, 2730},  {630, 2940},  {630, 3150},  {630, 3360},
                            {630, 4125}, {465, 5115},  {465, 5325},  {465, 5535},  {465, 5745},
                            {465, 5955}, {2595, 5115}, {2595, 5325}, {2595, 5535}, {2595, 5745}};
    // The label number is the index into the list of places, so the two have to stay in the same
    // order.
    for (int i = 0; i < int(std::size(boxes)); ++i) {
        QQuickItem* label = f.item(QStringLiteral("option%1").arg(i));
        ASSERT_NE(label, nullptr) << i;
        EXPECT_TRUE(label->isVisible()) << i;
        EXPECT_FALSE(label->property("text").toString().isEmpty()) << i;
        // Worked through for the first box: (630 + 15) / 15 = 43 and 2520 / 15 = 168, so it spans
        // x from 43 to 57 and has its middle at y 176. Its label must then start between 57 and 61
        // and be centred within 2 pixels of 176.
        const QRectF box((boxes[i].x() + 15) / 15.0, boxes[i].y() / 15.0, 14, 16);
        const QRectF at = label->mapRectToItem(f.root(), label->boundingRect());
        EXPECT_NEAR(at.left(), box.right() + 2, 2) << i;
        EXPECT_NEAR(at.center().y(), box.center().y(), 2) << i;
    }
}

// ---- The keyboard on the faces' buttons ----

// Tab walks a face's buttons in the document's order; Space and Enter on the one that has the
// keyboard send what a click on it sends, and its ring shows only while it has the keyboard.
TEST(FaceKeys, TabReachesEveryButtonWhoseKeysSendWhatAClickSends) {
    struct Case {
        const char* movie;
        int width, height;
        // Clicked first, and again after each button: the music tab shows the tempo buttons.
        const char* tab;
        // How many stops Tab must find. The message dialog has 1 and the modal one 2, since a
        // hidden Cancel is no stop; the music panel's 7 are its four tabs, the two tempo buttons
        // and the close button.
        int buttons;
    };
    const Case cases[] = {{"largeplayer.swf", 720, 221, nullptr, 29},
                          {"GroozaModal.swf", 379, 139, nullptr, 2},
                          {"GroozaMessage.swf", 379, 139, nullptr, 1},
                          {"GroozaMusicPanel.swf", 403, 444, "_level0.clothesTab", 7},
                          {"pulseopen.swf", 320, 96, nullptr, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.movie);
        Face f(QString::fromLatin1(c.movie), c.width, c.height);
        // The walk also presses the other tabs, which would hide the tempo buttons, so the
        // starting tab is chosen again and its command discarded. This click must not take the
        // keyboard from the current button, because the key that follows is meant for that button.
        const auto restoreTab = [&] {
            if (!c.tab) return;
            f.click(QString::fromLatin1(c.tab));
            f.take();
        };
        restoreTab();
        // An unchecked cast: it relies on the host's view really being a MovieView.
        auto* view = static_cast<MovieView*>(f.host.view());
        const QList<QQuickItem*> stops = view->tabStops();
        ASSERT_EQ(stops.size(), c.buttons);
        // The view has the window's keys; its first Tab goes to the first button.
        QApplication::setActiveWindow(&f.window);
        ASSERT_TRUE(view->hasFocus());
        for (qsizetype i = 0; i < stops.size(); ++i) {
            QQuickItem* button = stops[i];
            const std::string name = button->objectName().toStdString();
            f.key(Qt::Key_Tab);
            ASSERT_TRUE(button->hasActiveFocus()) << name;
            // Each button has its own ring under the same name, so the search starts at the button
            // and not at the root.
            EXPECT_TRUE(findItem(button, QStringLiteral("focusRing"))->isVisible()) << name;
            if (i > 0) {
                EXPECT_FALSE(findItem(stops[i - 1], QStringLiteral("focusRing"))->isVisible());
            }
            f.click(button);
            // What the click sent becomes the yardstick for the keys, so no table of expected
            // commands is needed. The check for exactly one entry keeps two empty lists from
            // passing as equal.
            const QList<Sent> clicked = f.take();
            ASSERT_EQ(clicked.size(), 1) << name;
            // Return and the keypad's Enter are different keys to Qt and both have to work.
            for (int key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter}) {
                // Repeated before every key, since the key before it may have switched the tab.
                restoreTab();
                f.key(key, key == Qt::Key_Space ? QStringLiteral(" ") : QStringLiteral("\r"));
                EXPECT_EQ(f.take(), clicked) << name << " key " << key;
            }
            restoreTab();
        }
        // The last button still has the keyboard, so the way back starts at the one before it.
        // With a single button the index starts at -1 and the loop does not run; that works
        // because qsizetype is signed.
        for (qsizetype i = stops.size() - 2; i >= 0; --i) {
            f.key(Qt::Key_Backtab);
            EXPECT_TRUE(stops[i]->hasActiveFocus()) << "back to " << i;
        }
        EXPECT_TRUE(g_warnings.isEmpty()) << qPrintable(g_warnings.join(QLatin1Char('\n')));
    }
}

// ---- The side movie: the show timer reads its frame as a clock ----

TEST(SideMovies, FramesTheTimerReadsMarkTheirPhases) {
    Face f(QStringLiteral("ScreenOpen.swf"), 160, 240);
    EXPECT_EQ(f.root()->property("frameCount").toInt(), 120);
    EXPECT_EQ(f.root()->property("frameRate").toReal(), 12);
    // Mostly the edges of the phases: frame 18 is still opening and 19 already lighting, 100 is
    // still showing and 101 dimming. A change to the movie's timing has to keep these limits. The
    // 120 frames at 12 a second make 10 seconds.
    const std::pair<int, const char*> frames[] = {
        {1, "opening"},   {18, "opening"},  {19, "lighting"}, {20, "lighting"}, {21, "showing"},
        {100, "showing"}, {101, "dimming"}, {107, "resting"}, {109, "resting"}, {110, "closing"}};
    for (auto [frame, phase] : frames) {
        // The frame is set directly and the clock stands still, so the phase has to follow from
        // the frame number alone and not from time passed.
        f.host.setFrameNum(frame);
        QCoreApplication::processEvents();
        EXPECT_EQ(f.root()->property("phase").toString(), QString::fromLatin1(phase)) << frame;
    }
    // Goes back from 110, so the face must also be right after a jump backwards.
    f.host.setFrameNum(21);
    QCoreApplication::processEvents();
    EXPECT_EQ(f.item(QStringLiteral("curtainLeft"))->width(), 0) << "the screen shows";
    // Checked here because the next Face clears the list.
    EXPECT_TRUE(g_warnings.isEmpty()) << qPrintable(g_warnings.join(QLatin1Char('\n')));

    Face close(QStringLiteral("ScreenClose.swf"), 160, 240);
    close.host.setFrameNum(19);
    QCoreApplication::processEvents();
    // Half of the 160 pixel stage: the left curtain reaches the middle.
    EXPECT_EQ(close.item(QStringLiteral("curtainLeft"))->width(), 80)
        << "the curtains are shut once frame 18 has passed";
    EXPECT_EQ(close.root()->property("phase").toString(), QStringLiteral("closed"));
    EXPECT_TRUE(g_warnings.isEmpty()) << qPrintable(g_warnings.join(QLatin1Char('\n')));
}

// ---- The pulse strip, the video frame, the splash ----

TEST(PulseStrip, ClosedOpensOpenMinimizesAndCloses) {
    {
        Face f(QStringLiteral("pulse.swf"), 320, 32);
        f.click(QStringLiteral("swfBannerControls"));
        EXPECT_EQ(f.take(), QList<Sent>{one("swfBannerControls")});
        // The closed strip contains the Close item but keeps it hidden; it is shown for use in the
        // open strip below.
        EXPECT_FALSE(f.item(QStringLiteral("Close"))->isVisible());
        EXPECT_TRUE(g_warnings.isEmpty()) << qPrintable(g_warnings.join(QLatin1Char('\n')));
    }
    Face f(QStringLiteral("pulseopen.swf"), 320, 96);
    f.click(QStringLiteral("Minimize"));
    f.click(QStringLiteral("Close"));
    EXPECT_EQ(f.take(), (QList<Sent>{one("Minimize"), one("Close")}));
    EXPECT_TRUE(g_warnings.isEmpty()) << qPrintable(g_warnings.join(QLatin1Char('\n')));
}

TEST(VideoFrame, LeavesThePictureUnpainted) {
    Face f(QStringLiteral("player.swf"), 289, 265);
    ASSERT_NE(f.root(), nullptr);
    // The picture's place: the player control's window place less the frame host's offset.
    const QRectF picture((450 + 100) / 15.0, (240 + 130) / 15.0, 3195 / 15.0, 3015 / 15.0);
    const QImage image = f.host.view()->grabFramebuffer();
    // Drawn in by 2 pixels on each side to keep clear of the frame's edge; the middle of the
    // result is the pixel compared.
    const QRect inView = f.root()->mapRectToScene(picture.adjusted(2, 2, -2, -2)).toRect();
    const QColor inside = image.pixelColor(inView.center());
    const QColor border = image.pixelColor(f.root()->mapToScene(QPointF(5, 5)).toPoint());
    // The frame's corner must differ from the hole. Without this check a movie that painted
    // nothing at all would pass the next one.
    EXPECT_NE(inside, border);
    EXPECT_EQ(inside, f.host.backgroundColor()) << "the video shows through";
    EXPECT_TRUE(g_warnings.isEmpty()) << qPrintable(g_warnings.join(QLatin1Char('\n')));
}

// Left alone, the splash sends swfStart; a click or a key sends StartNow instead. Whichever comes
// first is the only command, so the program starts once.
TEST(Splash, StartsOnItsOwnOrAtOnceOnAClickOrKey) {
    {
        Face f(QStringLiteral("Splash-Startup.swf"), 1024, 768);
        // With the steps that the constructor and take() add, nothing may be sent in about the
        // first 2.1 seconds, and the start has to come by about 4.1 seconds.
        f.run(2000);
        EXPECT_TRUE(f.take().isEmpty()) << "too early";
        f.run(2000);
        EXPECT_EQ(f.take(), QList<Sent>{one("swfStart")});
        f.click(QStringLiteral("title"));
        EXPECT_TRUE(f.take().isEmpty()) << "started once";
        EXPECT_TRUE(g_warnings.isEmpty()) << qPrintable(g_warnings.join(QLatin1Char('\n')));
    }
    {
        Face f(QStringLiteral("Splash-Startup.swf"), 1024, 768);
        f.click(QStringLiteral("title"));
        // Runs past the moment when the splash would have started by itself, to show that the
        // early start cancelled it.
        f.run(4000);
        EXPECT_EQ(f.take(), QList<Sent>{one("StartNow")});
    }
    Face f(QStringLiteral("Splash-Startup.swf"), 1024, 768);
    f.key(Qt::Key_Escape);
    f.run(4000);
    EXPECT_EQ(f.take(), QList<Sent>{one("StartNow")});
}

}  // namespace
