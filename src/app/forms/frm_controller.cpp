/*
 * Builds the controller window: one movie fills it, and native lists and boxes lie over it at
 * fixed twip positions. Some controls share a place, so the constructor hides the sound and voice
 * lists that sit on the play list and the pick list. It then sets the accessible names and the tab
 * order, and installs event filters on two child widgets. From there on, clicks, lost focus and
 * closing are passed out through the callback members.
 */
#include "app/forms/frm_controller.h"

#include <QCloseEvent>
#include <QFont>
#include <utility>

#include "core/controller_dock.h"
#include "core/host_factory.h"
#include "core/movie_host.h"

namespace {

// The lists and boxes over the movie: black with cyan text in a small sans-serif face that
// keeps the metrics the layout was drawn for.
const QString kListStyle = QStringLiteral("background-color: #000000; color: #00FFFF;");
// The dimmer text colour marks the search box's content as a hint; focusSearchBox swaps it for the
// list style.
const QString kHintStyle = QStringLiteral("background-color: #000000; color: #004040;");

QFont listFont() {
    QFont font(QStringLiteral("Liberation Sans"));
    // Lets Qt fall back on another sans-serif face where the named family is not installed.
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(6.75);
    return font;
}

// Returns the pointer with its own type, so that a new widget can be styled and handed to its
// wrapper in one expression.
template <class W>
W* styled(W* widget, const QString& style = kListStyle) {
    widget->setFont(listFont());
    widget->setStyleSheet(style);
    return widget;
}

}  // namespace

FrmController::FrmController(const ScreenMetrics& screen, HostFactory& hosts)
    : FormWindow(screen, QStringLiteral("frmController"), Qt::FramelessWindowHint) {
    setCaption(QStringLiteral("DJ Grooza 2.0"));
    QPalette grey = palette();
    grey.setColor(QPalette::Window, QColor(0x80, 0x80, 0x80));
    setPalette(grey);
    setAutoFillBackground(true);
    Move(0, 0, kControllerWidth, kControllerHeight);
    swfController = hosts.makeMovieHost(this, QStringLiteral("swfController"));
    swfController->Move(0, 0, kControllerWidth, kControllerHeight);

    auto list = [this](QAbstractItemView::SelectionMode mode) {
        auto* widget = styled(new QListWidget(this));
        widget->setSelectionMode(mode);
        return std::make_unique<WidgetListBox>(*this, widget);
    };
    lstPickList = list(QAbstractItemView::SingleSelection);
    // The queue is the one list here that lets several rows be chosen together.
    lstPlayList = list(QAbstractItemView::ExtendedSelection);
    lstSounds = list(QAbstractItemView::SingleSelection);
    lstWords = list(QAbstractItemView::SingleSelection);
    cboGenres = std::make_unique<WidgetComboBox>(*this, styled(new QComboBox(this)));
    txtSearchMusic =
        std::make_unique<WidgetTextBox>(*this, styled(new QLineEdit(this), kHintStyle));
    cboAge = std::make_unique<WidgetComboBox>(*this, styled(new QComboBox(this)));
    chkAllFolders = std::make_unique<WidgetCheckBox>(
        *this, styled(new QCheckBox(QStringLiteral("Include All Music Folders"), this)));
    // The hint is real text, not a Qt placeholder, so reading the box returns it until something
    // replaces it.
    txtSearchMusic->setText(QStringLiteral("Enter Search Text..."));

    cboGenres->Move(8370, 285, 2070, 300);
    lstPickList->Move(7590, 660, 2835, 2190);
    txtSearchMusic->Move(7680, 840, 2175, 315);
    cboAge->Move(7680, 1185, 2175, 300);
    chkAllFolders->Move(7680, 1515, 2175, 255);
    lstPlayList->Move(4380, 660, 2820, 2190);
    lstSounds->Move(4380, 660, 2835, 2190);
    lstWords->Move(7590, 660, 2835, 2190);
    for (Control* hidden : std::initializer_list<Control*>{
             txtSearchMusic.get(), chkAllFolders.get(), lstSounds.get(), lstWords.get()})
        hidden->setVisible(false);

    // What a screen reader says, and the order Tab takes: the movie with its transport keys, the
    // chooser, the search fields, the lists from the chosen genre to the queue.
    describeMovie(QStringLiteral("swfController"), QStringLiteral("Controller panel"), true);
    // The order of the rows is the tab order, so moving a row moves its stop.
    const std::pair<QWidget*, const char*> order[] = {
        {cboGenres->widget(), "Genre"},
        {txtSearchMusic->widget(), "Search text"},
        {cboAge->widget(), "Added within"},
        {chkAllFolders->widget(), "Include all music folders in the search"},
        {lstPickList->widget(), "Songs: double-click one to queue it"},
        {lstWords->widget(), "Voice clips: double-click one to play it"},
        {lstPlayList->widget(), "Playlist queue"},
        {lstSounds->widget(), "Sound effects: double-click one to play it"}};
    QWidget* previous = nullptr;
    for (auto [widget, name] : order) {
        widget->setAccessibleName(QString::fromLatin1(name));
        // Each call moves the widget to just behind the previous one. The genre box needs no call:
        // the lists made before it are all moved behind it, which leaves it next after the movie.
        if (previous) setTabOrder(previous, widget);
        previous = widget;
    }

    // Mouse presses and focus changes go to the child widgets, not to this window, so it has to
    // watch them to see them.
    txtSearchMusic->widget()->installEventFilter(this);
    lstPickList->widget()->installEventFilter(this);
}

// Defined here because deleting the MovieHost member needs its full type.
FrmController::~FrmController() = default;

// Changes only the colour and the focus; the hint text stays until the caller clears it.
void FrmController::focusSearchBox() {
    txtSearchMusic->widget()->setStyleSheet(kListStyle);
    txtSearchMusic->widget()->setFocus();
}

// The callback runs while the window is still open, but it cannot refuse the close, which is
// accepted in any case.
void FrmController::closeEvent(QCloseEvent* event) {
    if (onUnload) onUnload();
    event->accept();
}

// Only reports the events and leaves their handling to the base class. Qt also sends FocusOut when
// the whole window loses activation or a popup opens, so the pick list's callback can run without
// the user choosing another control.
bool FrmController::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtSearchMusic->widget() && event->type() == QEvent::MouseButtonPress &&
        onSearchClick)
        onSearchClick();
    else if (watched == lstPickList->widget() && event->type() == QEvent::FocusOut &&
             onPickListLostFocus)
        onPickListLostFocus();
    return FormWindow::eventFilter(watched, event);
}
