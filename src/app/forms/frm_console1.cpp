/*
 * Builds the options console: a panel movie with native controls laid over it at fixed twip
 * positions, in one set per tab. The sets share the same area, so only one can sensibly show at a
 * time; the constructor leaves the DJ profiles visible and hides the rest, and switching is left
 * to whoever holds the public control members. Local lambdas make each kind of control, and
 * nameControls follows once they all exist. After that the window only reacts to events: it places
 * itself at its first show and reports when it becomes active.
 */
#include "app/forms/frm_console1.h"

#include <QEvent>
#include <QFont>
#include <QGuiApplication>
#include <QScreen>
#include <QShortcut>
#include <utility>

#include "core/host_factory.h"
#include "core/movie_host.h"

namespace {

// Metric-compatible with the face the console was laid out for.
QFont consoleFont(double points) {
    QFont font(QStringLiteral("Liberation Sans"));
    // The floating-point setter keeps sizes such as 8.25 and 6.75; setPointSize takes an int and
    // would cut them to 8 and 6.
    font.setPointSizeF(points);
    return font;
}

}  // namespace

// Qt stacks a later child above an earlier one, so the panel movie is made first and the controls
// that lie over it come after. Each native widget is a child of this window, and the unique_ptr
// members hold the wrappers round those widgets.
FrmConsole1::FrmConsole1(const ScreenMetrics& screen, HostFactory& hosts)
    : FormWindow(screen, QStringLiteral("frmConsole1"), Qt::FramelessWindowHint | Qt::Tool) {
    QPalette grey = palette();
    grey.setColor(QPalette::Window, QColor(49, 44, 49));
    setPalette(grey);
    setAutoFillBackground(true);
    Move(0, 0, 6015, 6510);
    swfSplash = hosts.makeMovieHost(this, QStringLiteral("swfConsole"));
    // The movie overlaps the window's edges so that no grey shows beside it: from -15 it reaches
    // 6045 - 15 = 6030 twips, past the width of 6015, and its height of 6660 exceeds 6510.
    swfSplash->Move(-15, 0, 6045, 6660);
    swfDJPreview = hosts.makeMovieHost(this, QStringLiteral("swfDJPreview"));
    swfDJPreview->Move(180, 4125, 4170, 2025);
    cboSection = std::make_unique<WidgetComboBox>(*this, new QComboBox(this));
    cboSection->setVisible(false);

    // A plain list allows several rows to be chosen at once; a checkable one keeps Qt's default of
    // a single chosen row, its ticks being separate from the selection.
    auto list = [this](bool checkable, double points, int left, int top, int width, int height) {
        auto* widget = new QListWidget(this);
        widget->setFont(consoleFont(points));
        if (!checkable) widget->setSelectionMode(QAbstractItemView::ExtendedSelection);
        auto box = std::make_unique<WidgetListBox>(*this, widget, checkable);
        box->Move(left, top, width, height);
        return box;
    };
    // Captions are read as Latin-1, so a literal with characters outside that set would come out
    // garbled.
    auto button = [this](const char* caption, int left, int top, int width, int height) {
        auto control = std::make_unique<WidgetButton>(
            *this, new QPushButton(QString::fromLatin1(caption), this));
        control->Move(left, top, width, height);
        return control;
    };
    auto text = [this](int left, int top, int width, int height) {
        auto* widget = new QLineEdit(this);
        widget->setFont(consoleFont(8.25));
        auto box = std::make_unique<WidgetTextBox>(*this, widget);
        box->Move(left, top, width, height);
        return box;
    };
    // These boxes carry no text, so the default size fits the tick alone and a screen reader
    // depends on the name given in nameControls.
    auto check = [this](int left, int top, int width = 210, int height = 240) {
        auto box = std::make_unique<WidgetCheckBox>(*this, new QCheckBox(this));
        box->Move(left, top, width, height);
        return box;
    };

    // The DJ, pager and music sets all start at left 465, top 2130, with their first button at
    // 4410, 2130. A control added to one of them must also be hidden along with its set, or it
    // will cover another tab.
    lstDJValues = list(false, 8.25, 465, 2130, 3720, 1920);
    cmdSelectDJ = button("Load DJ", 4410, 2130, 1395, 315);
    cmdStoreDJ = button("Store Current DJ", 4425, 2475, 1380, 315);
    cmdRemoveDJ = button("REMOVE", 4425, 2820, 1380, 315);
    cmdDefaultDJ = button("Set As Default", 4425, 3510, 1380, 315);

    txtPagerMessage = text(465, 2130, 3720, 315);
    cmdAddPager = button("ADD", 4410, 2130, 1395, 315);
    // Starts disabled because the message box starts empty; nothing in this class enables it
    // again.
    cmdAddPager->setEnabled(false);
    lstPagerValues = list(false, 8.25, 465, 2460, 3720, 1290);
    cmdRemovePager = button("REMOVE", 4425, 2475, 1380, 315);
    chkPager = check(4455, 3060, 195, 195);

    lstMusicLocations = list(true, 6.75, 465, 2130, 3720, 3810);
    cmdAddLocation = button("Browse...", 4410, 2130, 1395, 315);
    cmdAddLocation->widget()->setToolTip(
        QStringLiteral("Click here to choose a directory where your MP3s are located."));
    cmdRemoveMusic = button("REMOVE", 4425, 2475, 1380, 315);
    cmdRemoveMusic->widget()->setToolTip(
        QStringLiteral("Click here to remove a directory from your list of Music Locations"));
    cmdMakeList = button("Printable Playlist", 4425, 3165, 1380, 315);
    txtTempo = text(4905, 5205, 435, 285);
    txtTempo->widget()->setAlignment(Qt::AlignCenter);
    txtTempo->setText(QStringLiteral("0.00"));

    // The rows of this column step by 210 twips, from 2520 to 3360, which puts the beat-mix box on
    // the next row at 3360 + 210 = 3570.
    chkFade = check(630, 2520);
    chkTransitions = check(630, 2730);
    chkExplicit = check(630, 2940);
    chkSongInfo = check(630, 3150);
    chkTop = check(630, 3360);
    // Unlike its neighbours this box brings its own caption, hence the width of 2400 instead of
    // 210.
    chkBeatMix = std::make_unique<WidgetCheckBox>(
        *this, new QCheckBox(QStringLiteral("Mix on the beat"), this));
    chkBeatMix->Move(630, 3570, 2400, 240);
    chkExtended = check(630, 4125);
    chkWave = check(465, 5115);
    chkDrinkSoda = check(465, 5325);
    chkTakeShot = check(465, 5535);
    chkScratch = check(465, 5745);
    chkZoom = check(465, 5955);
    chkGrabRecord = check(2595, 5115);
    chkEatChips = check(2595, 5325);
    chkRemote = check(2595, 5535);
    chkShoutOuts = check(2595, 5745);
    // Hidden here for good as far as this class goes, so it needs no entry in the list of other
    // tabs' controls below.
    chkBanner = check(0, 0);
    chkBanner->setVisible(false);

    // Above the tabs' controls, so that every tab shows it.
    cmdRooms = button("Rooms and screens...", 4425, 1755, 1380, 315);

    // "Done" lies outside the window's shape; the keyboard reaches it.
    cmdSave = button("Done", 6100, 6100, 900, 315);
    // Tab would leave the focus on it out of sight; Escape presses it.
    cmdSave->widget()->setFocusPolicy(Qt::NoFocus);
    // A window shortcut works whichever control has the focus. It goes through click(), so the
    // button's ordinary clicked handlers run, and a disabled button ignores it.
    auto* done = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(done, &QShortcut::activated, cmdSave->widget(), &QPushButton::click);

    // The value sits in a small box between the movie's - and +: a size that shows "-0.05".
    txtTempo->widget()->setFont(consoleFont(6.75));
    // Has to come after the last control is made, because it dereferences nearly all of them.
    nameControls();

    // Until the movie reports a tab, the DJ profiles show.
    for (Control* other : std::initializer_list<Control*>{
             txtPagerMessage.get(), cmdAddPager.get(),    lstPagerValues.get(),
             cmdRemovePager.get(),  chkPager.get(),       lstMusicLocations.get(),
             cmdAddLocation.get(),  cmdRemoveMusic.get(), cmdMakeList.get(),
             txtTempo.get(),        chkFade.get(),        chkTransitions.get(),
             chkExplicit.get(),     chkSongInfo.get(),    chkTop.get(),
             chkExtended.get(),     chkWave.get(),        chkDrinkSoda.get(),
             chkTakeShot.get(),     chkScratch.get(),     chkZoom.get(),
             chkGrabRecord.get(),   chkEatChips.get(),    chkRemote.get(),
             chkShoutOuts.get(),    chkBeatMix.get()})
        other->setVisible(false);
}

// Defined where MovieHost is a complete type, which unique_ptr needs to delete it; the header only
// declares the class. The wrappers, being members, are destroyed before the base class deletes the
// child widgets.
FrmConsole1::~FrmConsole1() = default;

// Qt's tab order starts as the order of creation, which would put the rooms button near the end;
// setTabOrder moves it up behind the panel. When describeMovie gives no widget, that step is
// skipped and the creation order stands.
void FrmConsole1::nameControls() {
    // Tab goes from the panel's tabs and buttons to "Rooms and screens...", which every tab
    // shows above its own controls, and then to those; the preview is only looked at.
    if (QWidget* panel =
            describeMovie(QStringLiteral("swfConsole"), QStringLiteral("Options panel"), true))
        setTabOrder(panel, cmdRooms->widget());
    describeMovie(QStringLiteral("swfDJPreview"), QStringLiteral("Preview of the chosen DJ"),
                  false);
    // Only the rooms button and the beat-mix box have no row, since their own captions serve as
    // names. A new control without text needs a row here.
    const std::pair<QWidget*, const char*> names[] = {
        {cboSection->widget(), "Section"},
        {lstDJValues->widget(), "Stored DJs"},
        {cmdSelectDJ->widget(), "Load the chosen DJ onto the stage"},
        {cmdStoreDJ->widget(), "Store the DJ on stage under a name"},
        {cmdRemoveDJ->widget(), "Remove the chosen DJs"},
        {cmdDefaultDJ->widget(), "Start with the chosen DJ"},
        {txtPagerMessage->widget(), "New pager message"},
        {cmdAddPager->widget(), "Add the pager message"},
        {lstPagerValues->widget(), "Pager messages"},
        {cmdRemovePager->widget(), "Remove the chosen pager messages"},
        {chkPager->widget(), "Show pager messages"},
        {lstMusicLocations->widget(), "Music locations: ticked ones are played"},
        {cmdAddLocation->widget(), "Browse for a music location"},
        {cmdRemoveMusic->widget(), "Remove the chosen music location"},
        {cmdMakeList->widget(), "Make a printable playlist"},
        {txtTempo->widget(), "Tempo offset"},
        {chkFade->widget(), "Fade songs into each other"},
        {chkTransitions->widget(), "Play transition clips"},
        {chkExplicit->widget(), "Leave out explicit lyrics"},
        {chkSongInfo->widget(), "Show the song title on the stage"},
        {chkTop->widget(), "Keep the controller on top"},
        {chkExtended->widget(), "Run the show on the second screen"},
        {chkWave->widget(), "The DJ may wave"},
        {chkDrinkSoda->widget(), "The DJ may drink soda"},
        {chkTakeShot->widget(), "The DJ may take a shot"},
        {chkScratch->widget(), "The DJ may scratch"},
        {chkZoom->widget(), "The camera may zoom"},
        {chkGrabRecord->widget(), "The DJ may grab the next record"},
        {chkEatChips->widget(), "The DJ may eat chips"},
        {chkRemote->widget(), "The DJ may point at the screen"},
        {chkShoutOuts->widget(), "The DJ may give shout-outs"},
        {chkBanner->widget(), "Show the banner"},
        {cmdSave->widget(), "Done: apply the settings and close"}};
    for (auto [widget, name] : names) widget->setAccessibleName(QString::fromLatin1(name));
}

// The window is neither owned nor copied, so it must live until the console first shows. A call
// after that has no effect, as only the first placement reads it.
void FrmConsole1::centreOn(const QWidget* beside) { m_stage = beside; }

void FrmConsole1::showEvent(QShowEvent* event) {
    // The first time, centred on the screen of the window given: the controller's, which is the
    // stage's unless the stage has a screen of its own; afterwards where the user left it.
    if (!m_placed) {
        // Set before anything else so that a later show, including one after minimising, leaves
        // the user's position alone.
        m_placed = true;
        QScreen* screen = m_stage && m_stage->isVisible() ? m_stage->screen() : nullptr;
        // There may be no primary screen either; then the window stays where it is, and the
        // placement still counts as done.
        if (!screen) screen = QGuiApplication::primaryScreen();
        if (screen) {
            // Only the position changes, and the available area leaves out docks and task bars. A
            // window of 400 by 434 pixels on a free area of 1920 by 1080 at the origin lands at
            // 760, 323.
            QRect frame = geometry();
            frame.moveCenter(screen->availableGeometry().center());
            move(frame.topLeft());
        }
    }
    FormWindow::showEvent(event);
}

void FrmConsole1::changeEvent(QEvent* event) {
    FormWindow::changeEvent(event);
    // Qt sends this event both on gaining and on losing activation, so isActiveWindow picks out
    // the gain. The callback is tested because calling an empty std::function throws.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && onActivate) onActivate();
}
