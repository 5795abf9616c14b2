// Every form as a person meets it, on the virtual screen the test runs on (see tests/CMakeLists):
// no caption wider than its control, every control inside its window and named for a screen
// reader, Tab reaching every control; a picture of each form is kept beside the test's output.

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QComboBox>
#include <QFileDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QQmlContext>
#include <QQmlProperty>
#include <QScrollBar>
#include <QSet>
#include <QTimer>

#include "app/forms/frm_console1.h"
#include "app/forms/frm_controller.h"
#include "app/forms/frm_main_dj.h"
#include "app/forms/frm_modal.h"
#include "app/forms/frm_rooms.h"
#include "app/forms/frm_splash.h"
#include "app/rooms_setup.h"
#include "app/stage_screens.h"
#include "dialog/modal_dialog.h"
#include "forms_fixture.h"

namespace {

QString screenName() {
    // Becomes the last part of each form picture's name. With the variable unset, the controller's
    // picture is form-controller-screen.png.
    const QString size = qEnvironmentVariable("DJ_FORMS_SIZE");
    return size.isEmpty() ? QStringLiteral("screen") : size;
}

// Starts at the parent, so a combo box is not inside itself. Its inner line edit and popup list
// are, which makes controlsOf() count the combo box once and not its parts.
bool insideCombo(const QWidget* widget) {
    for (const QWidget* up = widget->parentWidget(); up; up = up->parentWidget())
        if (qobject_cast<const QComboBox*>(up)) return true;
    return false;
}

/// The controls a person works: buttons, boxes, lists, sliders, text fields, progress bars and
/// movies. A list's header and scroll bars are parts of the list.
QList<QWidget*> controlsOf(QWidget& window) {
    QList<QWidget*> controls;
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        // Headers and scroll bars have to be dropped here: QHeaderView is a QAbstractItemView and
        // QScrollBar a QAbstractSlider, so both would pass the test below. isVisibleTo() also
        // leaves out controls on hidden pages.
        if (!widget->isVisibleTo(&window) || insideCombo(widget) ||
            qobject_cast<QHeaderView*>(widget) || qobject_cast<QScrollBar*>(widget))
            continue;
        if (qobject_cast<QAbstractButton*>(widget) || qobject_cast<QComboBox*>(widget) ||
            qobject_cast<QLineEdit*>(widget) || qobject_cast<QAbstractItemView*>(widget) ||
            qobject_cast<QAbstractSlider*>(widget) || qobject_cast<QProgressBar*>(widget) ||
            qobject_cast<QQuickWidget*>(widget))
            controls.append(widget);
    }
    return controls;
}

/// The room a control's text needs against the room it has, in pixels.
std::pair<int, int> captionRoom(const QWidget& control) {
    // Each pair is the width needed, then the width available; checkForm() compares them in that
    // order.
    if (qobject_cast<const QAbstractButton*>(&control))
        return {captionWidth(control), control.width()};
    // Four pixels of the field's width are not counted as room, so a text 100 pixels wide needs a
    // field of at least 104.
    if (const auto* edit = qobject_cast<const QLineEdit*>(&control))
        return {QFontMetrics(edit->font()).horizontalAdvance(edit->text()), edit->width() - 4};
    // Measures only the entry now chosen, not the longest in the list. The extra 22 pixels mean
    // that a text of 100 needs a box of at least 122.
    if (const auto* combo = qobject_cast<const QComboBox*>(&control))
        return {QFontMetrics(combo->font()).horizontalAdvance(combo->currentText()) + 14 + 8,
                combo->width()};
    // Other kinds of control are not measured; 0 against 0 passes the comparison.
    return {0, 0};
}

QString describe(const QWidget& widget) {
    // Names a control in failure messages. One without an objectName appears by class and
    // accessible name, such as QPushButton "Cancel".
    return widget.objectName().isEmpty()
               ? QString::fromLatin1(widget.metaObject()->className()) + QStringLiteral(" \"") +
                     widget.accessibleName() + QLatin1Char('"')
               : widget.objectName();
}

QVariant accessible(QQuickItem* item, const char* property) {
    // Accessible is an attached QML property, so its name is resolved in the item's own QML
    // context. A lookup that fails reads as an invalid QVariant, which callers see as role 0 or an
    // empty name.
    return QQmlProperty(item, QLatin1String("Accessible.") + QLatin1String(property),
                        qmlContext(item))
        .read();
}

/// The shown buttons of a movie: its face buttons, its tabs and whatever says it is a button.
QList<QQuickItem*> movieButtons(QQuickWidget& view) {
    QList<QQuickItem*> buttons;
    // Walks the item tree level by level from the root of the movie's scene, with open as the
    // queue.
    QList<QQuickItem*> open{view.quickWindow()->contentItem()};
    while (!open.isEmpty()) {
        QQuickItem* next = open.takeFirst();
        // Children are queued before the visibility test. Nothing hidden slips in, since an item's
        // isVisible() is also false when a parent is hidden.
        open.append(next->childItems());
        if (!next->isVisible()) continue;
        // QML adds a generated suffix to the class name of a type written in QML, so the tests
        // below compare only its beginning.
        const QLatin1String type(next->metaObject()->className());
        const int role = accessible(next, "role").toInt();
        if (type.startsWith(QLatin1String("FaceButton")) ||
            type.startsWith(QLatin1String("FaceControl")) ||
            next->objectName().endsWith(QLatin1String("Tab")) || role == QAccessible::Button ||
            role == QAccessible::PageTab)
            buttons.append(next);
    }
    return buttons;
}

/// What the walk stands on: the focused widget, or the button of the movie it shows.
QObject* tabPlace(QWidget& window) {
    // While Tab moves between buttons inside a movie, the focused widget remains the same
    // QQuickWidget. Only the scene's active item tells those stops apart; without one that takes
    // Tab, the widget itself is the answer, or null when nothing has the focus.
    QWidget* focus = window.focusWidget();
    if (auto* movie = qobject_cast<QQuickWidget*>(focus))
        if (QQuickItem* item = movie->quickWindow()->activeFocusItem())
            if (item->activeFocusOnTab()) return item;
    return focus;
}

/// Checks the shown form and keeps its picture as form-NAME-SIZE.png.
void checkForm(QWidget& window, const QString& name) {
    SCOPED_TRACE(name.toStdString());
    // A failed ASSERT leaves checkForm() only; the calling test goes on to its next step. The
    // trace above puts the form's name into each failure reported from here.
    ASSERT_TRUE(window.isVisible());
    const QString shots = qEnvironmentVariable("DJ_FORMS_SHOTS");
    // Pictures are optional: without the folder variable the checks run and nothing is written.
    // This one is taken before the walk below moves the focus.
    if (!shots.isEmpty()) {
        QDir().mkpath(shots);
        window.grab().save(shots + QStringLiteral("/form-%1-%2.png").arg(name, screenName()));
    }

    // The same physical size on every screen: the form's size in the screen's logical pixels
    // does not change with the screen's resolution, the device pixel ratio carries it.
    const QByteArray dpr = qgetenv("DJ_FORMS_DPR");
    // Compared only when the run states a ratio; with 1.5 in the variable, the window must report
    // 1.5.
    if (!dpr.isEmpty()) {
        EXPECT_DOUBLE_EQ(window.devicePixelRatioF(), dpr.toDouble());
    }

    const QList<QWidget*> controls = controlsOf(window);
    // Filled in the order the controls are found, which need not be the order Tab takes. The walk
    // therefore checks that stops are reached, not their sequence.
    QList<QWidget*> tabStops;
    // The movies' buttons that Tab must reach, with what they are called.
    QList<std::pair<QQuickItem*, std::string>> movieStops;
    for (QWidget* control : controls) {
        const std::string what = describe(*control).toStdString();
        // The query can return null, so the pointer is tested before its text is read and a
        // missing interface counts as a missing name.
        QAccessibleInterface* named = QAccessible::queryAccessibleInterface(control);
        EXPECT_TRUE(named && !named->text(QAccessible::Name).isEmpty())
            << what << " has no accessible name";
        if (auto* movie = qobject_cast<QQuickWidget*>(control)) {
            for (QQuickItem* button : movieButtons(*movie)) {
                const std::string called = what + "/" + button->objectName().toStdString();
                EXPECT_FALSE(accessible(button, "name").toString().isEmpty())
                    << called << " has no accessible name";
                // A button inside a movie can be reached only if the movie itself is enabled and
                // takes Tab, so both levels must agree before it is expected as a stop.
                if (button->isEnabled() && control->isEnabled() &&
                    (control->focusPolicy() & Qt::TabFocus))
                    movieStops.append({button, called});
            }
        }
        const auto [needed, room] = captionRoom(*control);
        EXPECT_LE(needed, room) << what << ": its text is wider than the control";
        // A control may sit inside nested containers, so its position is mapped to the window
        // before the two rectangles are compared.
        const QRect place(control->mapTo(&window, QPoint(0, 0)), control->size());
        // Movies bleed past the window's edge by design; "Done" lies outside the console's
        // outline on purpose (Escape presses it).
        const bool outsideOutline = !window.mask().isEmpty() && !window.mask().intersects(place);
        // A window without a mask has no outline to lie outside of, so there every control except
        // the movies must be within the window's rectangle.
        if (!qobject_cast<QQuickWidget*>(control) && !outsideOutline) {
            EXPECT_TRUE(window.rect().contains(place))
                << what << " at " << place.x() << "," << place.y() << " " << place.width() << "x"
                << place.height() << " is not inside the window";
        }
        // Disabled controls and those that take focus by click alone are not expected on the walk.
        if (control->isEnabled() && (control->focusPolicy() & Qt::TabFocus))
            tabStops.append(control);
    }

    // With nothing to reach, as on a form without enabled controls that take Tab, the walk has no
    // starting point.
    if (tabStops.isEmpty()) return;
    // Keys go to the active window, as a person's do.
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    tabStops.first()->setFocus(Qt::TabFocusReason);
    QSet<QObject*> visited;
    bool ringShot = false;
    // The limit keeps a focus that is stuck or circles among a few controls from looping forever.
    // Five widgets and three movie buttons give 18 presses, room for two rounds and a little more.
    for (int press = 0; press < 2 * (tabStops.size() + movieStops.size()) + 2; ++press) {
        QWidget* focus = window.focusWidget();
        // If the focus is lost the walk ends early, and the stops not yet visited are reported
        // below.
        if (!focus) break;
        // Both are recorded because a movie is a stop of its own in tabStops while its buttons are
        // in movieStops. For an ordinary widget the two are the same object, and the set keeps it
        // once.
        visited.insert(focus);
        QObject* place = tabPlace(window);
        visited.insert(place);
        // One picture with the ring round the first movie button Tab reaches.
        if (place != focus && !ringShot && !shots.isEmpty()) {
            ringShot = true;
            // Gives the movie time to draw the ring before the picture is taken.
            QTest::qWait(50);
            window.grab().save(shots +
                               QStringLiteral("/form-%1-keys-%2.png").arg(name, screenName()));
        }
        QTest::keyClick(focus, Qt::Key_Tab);
    }
    for (QWidget* stop : tabStops)
        EXPECT_TRUE(visited.contains(stop))
            << describe(*stop).toStdString() << " is never reached with Tab";
    for (const auto& [button, called] : movieStops)
        EXPECT_TRUE(visited.contains(button)) << called << " is never reached with Tab";
}

/// A computer without Snapcast: the rooms' page shows, nothing starts.
class NoSnapcast : public RoomsSystem {
public:
    bool hasProgram(const QString&) const override { return false; }
    // The problem text is written without a test for null, so callers have to pass a string. The
    // same holds for start() and makeFifo().
    std::optional<QByteArray> run(const QString&, const QStringList&, QString* problem) override {
        *problem = QStringLiteral("not here");
        return std::nullopt;
    }
    std::unique_ptr<RoomsHelper> start(const QString&, const QStringList&, const QString&,
                                       std::function<void()>, QString* problem) override {
        *problem = QStringLiteral("not here");
        return nullptr;
    }
    bool makeFifo(const QString&, QString* problem) override {
        *problem = QStringLiteral("not here");
        return false;
    }
    bool portTaken(quint16) override { return false; }
    bool processRuns(qint64) override { return false; }
};

// Filling the library and starting the program are separate steps, so that FirstStart can start on
// an empty store.
class EveryForm : public FormsFixture {
protected:
    /// A library of three genres with a song each, as the music locations.
    void library() {
        for (const char* genre : {"House", "Funk", "Disco"}) {
            const QString folder = dir.filePath(QStringLiteral("Party/") + QLatin1String(genre));
            QDir().mkpath(folder);
            // The temporary QFile closes at the end of the statement and leaves an empty file; the
            // tests need the names, not sound.
            QFile(folder + QStringLiteral("/Some Artist - A rather long song title.mp3"))
                .open(QIODevice::WriteOnly);
        }
        // Comes after the loop so that the genre folders exist when their parent is registered.
        // The store is usable before program() has built anything.
        registerMusicLibrary(store(), dir.filePath(QStringLiteral("Party")));
    }

    /// Starts the program and clicks the splash away.
    void start() {
        program().start();
        QQuickWidget* splash = view(program().frmSplash(), "swfSplash");
        // As a helper's ASSERT, this leaves start() alone; the test then fails again where it
        // waits for the next window.
        ASSERT_NE(splash, nullptr);
        // The splash gets time to draw before it is clicked.
        settle();
        QTest::mouseClick(splash, Qt::LeftButton, Qt::NoModifier, splash->rect().center());
    }
};

TEST_F(EveryForm, CaptionsFitControlsAreNamedAndTabReachesThemAll) {
    // Has to come before start(). FirstStart leaves this step out, and there a dialog follows the
    // splash before anything else.
    library();
    start();
    FrmController& controller = program().frmController();
    ASSERT_TRUE(waitUntil([&] { return controller.isVisible(); }, 20000));
    settle(400);
    checkForm(controller, QStringLiteral("controller"));

    FrmConsole1& console = program().frmConsole1();
    click(view(controller, "swfController"), QStringLiteral("swfOptions"));
    ASSERT_TRUE(waitUntil([&] { return console.isVisible(); }));
    // On the left the objectName of the tab in the console's movie, on the right the name for the
    // picture of its page. The two need not resemble each other: _level0.hairTab gives console-dj.
    const std::pair<const char*, const char*> tabs[] = {{"_level0.hairTab", "console-dj"},
                                                        {"_level0.skinTab", "console-pager"},
                                                        {"_level0.clothesTab", "console-music"},
                                                        {"_level0.bgTab", "console-options"}};
    for (auto [tab, shot] : tabs) {
        click(view(console, "swfConsole"), QLatin1String(tab));
        // The page needs time to change after the click, or the previous tab's controls would be
        // checked under the new name.
        settle(300);
        checkForm(console, QLatin1String(shot));
    }

    // The page of the rooms and screens, from its button on the console, with rooms to show.
    NoSnapcast noSnapcast;
    RoomsSetup rooms(dj(), noSnapcast, dir.filePath(QStringLiteral("Rooms")));
    // Ties the page to the console's button, which has to happen before that button is clicked
    // below.
    rooms.openWith(*console.cmdRooms->widget());
    QtStageScreen stageScreen(screen);
    StageScreens stageScreens(dj(), stageScreen, [] { return false; });
    stageScreens.attach(*rooms.window().cboStageScreen);
    // NoSnapcast starts nothing, so the rows are handed straight to the window. They cover an
    // empty, a short and a long name, and both values of each flag.
    rooms.window().showRooms(
        {{Rooms::kLocalRoomId, QString(), true, 80, false},
         {QStringLiteral("kitchen"), QStringLiteral("Kitchen"), true, 55, true},
         {QStringLiteral("garden"), QStringLiteral("The garden by the old oak tree"), false, 100,
          false}});
    QTest::mouseClick(console.cmdRooms->widget(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return rooms.window().isVisible(); }));
    settle(300);
    checkForm(rooms.window(), QStringLiteral("console-rooms"));
    rooms.window().close();

    // The console has to be closed before the dialogs, because its visibility later shows whether
    // Escape on a message opened it.
    click(view(console, "swfConsole"), QStringLiteral("swfClose"));
    EXPECT_TRUE(waitUntil([&] { return !console.isVisible(); }));

    // Each dialog the program shows; Escape cancels it and Enter is OK.
    FrmModal& modal = program().frmModal();
    // One row of the table below: what ShowModal() is given, and the name used for the picture and
    // in failure messages.
    struct Dialog {
        ModalFace face;
        const char* title;
        QString text;
        const char* shot;
    };
    const Dialog dialogs[] = {
        {ModalFace::NameQuestion, "Save Playlist",
         QStringLiteral("Type in the name that you would like to save the playlist as."),
         "dialog-save-playlist"},
        {ModalFace::NameQuestion, "Save DJ",
         QStringLiteral("If you would like to store this DJ, type a name and click OK."),
         "dialog-save-dj"},
        {ModalFace::Message, "Music Locations", QLatin1String(kNoMusicLocationsText),
         "dialog-no-music-locations"},
        {ModalFace::Message, "Music Locations", QLatin1String(kMusicLocationsFailedText),
         "dialog-music-locations-failed"}};
    for (const Dialog& dialog : dialogs) {
        // The call returns while the dialog is still open, which lets the test inspect it and
        // press keys from here.
        ShowModal(dj(), dialog.face, QLatin1String(dialog.title), dialog.text);
        settle(300);
        checkForm(modal, QLatin1String(dialog.shot));
        // All rows share the one FrmModal, so each must be gone before the next is shown; a dialog
        // that stayed open would hide a failure to appear.
        QTest::keyClick(&modal, Qt::Key_Escape);
        EXPECT_FALSE(modal.isVisible()) << dialog.shot;
    }
    EXPECT_FALSE(console.isVisible()) << "Escape on the message opened the console";
    ShowModal(dj(), ModalFace::NameQuestion, QStringLiteral("Save DJ"), QString());
    // Return pressed in the name field acts as OK, and the typed name becomes the key stored under
    // DJProfiles.
    QTest::keyClicks(modal.txtSaveText->widget(), QStringLiteral("Night Owl"));
    QTest::keyClick(modal.txtSaveText->widget(), Qt::Key_Return);
    EXPECT_FALSE(modal.isVisible());
    EXPECT_FALSE(
        store().ReadSetting(QStringLiteral("DJProfiles"), QStringLiteral("Night Owl")).isEmpty());
    // Enter presses the face's button that has the keyboard: from the name, Tab goes to OK and
    // then to Cancel.
    ShowModal(dj(), ModalFace::NameQuestion, QStringLiteral("Save DJ"), QString());
    // Tab moves the focus only in an active window, so the test waits for that before typing.
    QApplication::setActiveWindow(&modal);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&modal));
    QTest::keyClicks(modal.txtSaveText->widget(), QStringLiteral("Early Bird"));
    // The first Tab leaves the name for OK and the second goes on to Cancel. focusWidget() is
    // asked again for each key, since the key before may have moved the focus.
    QTest::keyClick(modal.txtSaveText->widget(), Qt::Key_Tab);
    QTest::keyClick(modal.focusWidget(), Qt::Key_Tab);
    QTest::keyClick(modal.focusWidget(), Qt::Key_Return);
    EXPECT_TRUE(waitUntil([&] { return !modal.isVisible(); }));
    // An empty value means no such profile. The name differs from the one saved above, so that
    // entry cannot affect the result.
    EXPECT_TRUE(
        store().ReadSetting(QStringLiteral("DJProfiles"), QStringLiteral("Early Bird")).isEmpty())
        << "Enter on Cancel stored the DJ";

    QtProgressDisplay progress;
    progress.open(QStringLiteral("Looking for music in the new location..."));
    progress.update(QStringLiteral("Funk: Some Artist - A rather long song title.mp3"));
    QProgressDialog* window = nullptr;
    // The display does not hand out its window, so the visible QProgressDialog is looked up among
    // the application's top-level widgets.
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* found = qobject_cast<QProgressDialog*>(top); found && found->isVisible())
            window = found;
    ASSERT_NE(window, nullptr);
    settle();
    checkForm(*window, QStringLiteral("progress"));
    progress.close();
}

// The first start on an empty store, as a new user goes through it with the mouse and keys.
class FirstStart : public EveryForm {};

TEST_F(FirstStart, EndsOnTheStageWithTheControllerClearOfTheDjsHead) {
    // These folders are only on disk and not registered; the program learns of them when the test
    // picks Party in the folder chooser.
    const QString party = dir.filePath(QStringLiteral("Party"));
    for (const char* genre : {"House", "Funk", "Disco"}) {
        QDir().mkpath(party + u'/' + QLatin1String(genre));
        QFile(party + u'/' + QLatin1String(genre) + QStringLiteral("/Artist - Song.mp3"))
            .open(QIODevice::WriteOnly);
    }
    // The desktop's music folder, where the chooser opens.
    const QString music = QDir::home().filePath(QStringLiteral("Music"));
    // Created before the chooser opens, because the test later expects the dialog to start in
    // exactly this folder.
    QDir().mkpath(music);
    QtFolderBrowser chooser;
    QtProgressDisplay scanning;
    // Both are set before start(), whose first call of program() builds the Program from this
    // platform.
    platform.folderBrowser = &chooser;
    platform.progress = &scanning;

    start();
    FrmModal& modal = program().frmModal();
    ASSERT_TRUE(waitUntil([&] { return modal.isVisible(); }, 20000));
    settle(300);
    click(view(modal, "swfModal"), QStringLiteral("OK"));
    FrmConsole1& console = program().frmConsole1();
    ASSERT_TRUE(waitUntil([&] { return console.isVisible(); }));
    const QRect screen = console.screen()->availableGeometry();
    // The distance is the sum of both offsets, so one pixel off in each direction still passes and
    // three in one direction does not.
    EXPECT_LE((console.geometry().center() - screen.center()).manhattanLength(), 2)
        << "the console opens centred";

    QString startedIn;
    // The chooser is modal: the click on the button does not return until the dialog closes.
    // Something must therefore work the dialog from inside its event loop, and this timer has to
    // be running before the click.
    QTimer typist;
    QObject::connect(&typist, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        // Until the dialog is up there is nothing to type into, and the next tick tries again.
        if (!dialog) return;
        // Stopped before typing, so that a later tick cannot enter the path a second time.
        typist.stop();
        // Read before the path is typed, while the dialog is still where it opened.
        startedIn = dialog->directory().absolutePath();
        // This is the object name of the name field in Qt's own file dialog.
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(name, nullptr);
        QTest::keyClicks(name, party);
        // Return accepts the typed folder and closes the dialog, which lets the mouse click below
        // come back.
        QTest::keyClick(name, Qt::Key_Return);
    });
    typist.start(50);
    QPushButton* browse = console.cmdAddLocation->widget();
    QTest::mouseClick(browse, Qt::LeftButton, Qt::NoModifier, browse->rect().center());
    EXPECT_EQ(startedIn, music);

    QListWidget* locations = console.lstMusicLocations->widget();
    // Waits for at least one row for each of the three genres, as the list is filled by looking
    // through the chosen folder.
    ASSERT_TRUE(waitUntil([&] { return locations->count() >= 3; }));
    for (int row = 0; row < locations->count(); ++row) {
        QListWidgetItem* entry = locations->item(row);
        // Space toggles the mark, so a row already checked is passed over; pressing it there would
        // clear the mark.
        if (entry->checkState() == Qt::Checked) continue;
        // The click makes the row current and Space then sets its mark. It goes to the viewport
        // because visualItemRect() is given in viewport coordinates.
        QTest::mouseClick(locations->viewport(), Qt::LeftButton, Qt::NoModifier,
                          locations->visualItemRect(entry).center());
        QTest::keyClick(locations, Qt::Key_Space);
        EXPECT_EQ(entry->checkState(), Qt::Checked) << entry->text().toStdString();
    }
    click(view(console, "swfConsole"), QStringLiteral("swfClose"));

    FrmMainDJ& stage = program().frmMainDJ();
    FrmController& controller = program().frmController();
    ASSERT_TRUE(waitUntil([&] { return stage.isVisible() && controller.isVisible(); }, 10000));
    // Where it comes to rest: a docked controller slides in within a quarter of a second.
    settle(1500);
    QComboBox* genres = controller.cboGenres->widget();
    // findText() returns -1 for an entry that is not there, so each genre checked in the console
    // must have reached the controller.
    for (const char* genre : {"House", "Funk", "Disco"})
        EXPECT_NE(genres->findText(QLatin1String(genre)), -1) << genre;

    QQuickWidget* movie = view(stage, "swfNewGrooza");
    ASSERT_NE(movie, nullptr);
    QQuickItem* head = item(movie, QStringLiteral("head"));
    ASSERT_NE(head, nullptr);
    // The head is mapped first to the movie's scene, whose coordinates are those of the widget
    // showing it, and then to the desktop, where it can be compared with the windows' geometry.
    const QRectF inScene = head->mapRectToScene(head->boundingRect());
    const QRect onScreen(movie->mapToGlobal(inScene.topLeft().toPoint()),
                         movie->mapToGlobal(inScene.bottomRight().toPoint()));
    // Without this a head lying off the stage would pass the next check, since it could not touch
    // the controller either.
    ASSERT_TRUE(onScreen.intersects(stage.geometry())) << "the DJ's head is on the stage";
    EXPECT_FALSE(controller.geometry().intersects(onScreen))
        << "controller " << controller.x() << "," << controller.y() << " head " << onScreen.x()
        << "," << onScreen.y() << " " << onScreen.width() << "x" << onScreen.height();
    const QString shots = qEnvironmentVariable("DJ_FORMS_SHOTS");
    // Window 0 stands for the whole screen, so the picture holds the controller as well as the
    // stage; a grab of the stage widget would show only the stage.
    if (!shots.isEmpty())
        stage.screen()->grabWindow(0).save(shots + QStringLiteral("/first-start-stage.png"));
}

}  // namespace
