/*
 * Provides the program's desktop services through Qt: screen measures in twips, message boxes, the
 * folder chooser, a progress dialog and the opening of files. Sizes are whole pixels times a whole
 * number of twips per pixel; a chosen stage screen supplies its own pixels but uses the main
 * screen's factor. The progress display holds one dialog at a time, which open() replaces,
 * update() refreshes and close() drops.
 */
#include "hosts/qt/qt_services.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMessageBox>
#include <QProgressBar>
#include <QProgressDialog>
#include <QScreen>
#include <QStandardPaths>
#include <QUrl>

namespace {
// A twip is 1/1440 inch, so 96 dpi gives 15 and 144 dpi gives 10. The result is at least 1, so it
// can be divided by, and a resolution of 0 or less counts as 96 dpi.
int twipsPerPixel(qreal dotsPerInch) {
    return dotsPerInch > 0 ? qMax(1, qRound(1440.0 / dotsPerInch)) : 15;
}
QScreen* primary() { return QGuiApplication::primaryScreen(); }
}  // namespace

int QtScreenMetrics::widthTwips() const {
    return primary() ? primary()->geometry().width() * twipsPerPixelX() : 1024 * 15;
}

int QtScreenMetrics::heightTwips() const {
    return primary() ? primary()->geometry().height() * twipsPerPixelY() : 768 * 15;
}

int QtScreenMetrics::twipsPerPixelX() const {
    return primary() ? twipsPerPixel(primary()->logicalDotsPerInchX()) : 15;
}

int QtScreenMetrics::twipsPerPixelY() const {
    return primary() ? twipsPerPixel(primary()->logicalDotsPerInchY()) : 15;
}

QPoint QtStageScreen::origin() const {
    return m_screen ? m_screen->geometry().topLeft() : QPoint();
}

int QtStageScreen::widthTwips() const {
    // m_screen turns null by itself when Qt destroys the screen object, for instance after it is
    // unplugged; the size then falls back to the main screen's.
    return m_screen ? m_screen->geometry().width() * twipsPerPixelX() : m_main.widthTwips();
}

int QtStageScreen::heightTwips() const {
    return m_screen ? m_screen->geometry().height() * twipsPerPixelY() : m_main.heightTwips();
}

MessageBoxService::Answer QtMessageBox::ask(const QString& text, const QString& title,
                                            Buttons buttons, Icon icon) {
    QMessageBox box;
    box.setWindowTitle(title);
    // Messages name files, mixes and songs: never read them as markup.
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
    switch (icon) {
        case kCritical:
            box.setIcon(QMessageBox::Critical);
            break;
        case kQuestion:
            box.setIcon(QMessageBox::Question);
            break;
        case kExclamation:
            box.setIcon(QMessageBox::Warning);
            break;
        case kInformation:
            box.setIcon(QMessageBox::Information);
            break;
        case kNoIcon:
            break;
    }
    switch (buttons) {
        case kYesNo:
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
            break;
        case kOkCancel:
            box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
            break;
        case kOkOnly:
            box.setStandardButtons(QMessageBox::Ok);
            break;
    }
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    switch (box.exec()) {
        case QMessageBox::Yes:
            return kYes;
        case QMessageBox::No:
            return kNo;
        case QMessageBox::Cancel:
            return kCancel;
        // Escape or closing the box counts as No or Cancel where there is such a button, so only
        // OK ends up here.
        default:
            return kOk;
    }
}

QString QtFolderBrowser::startFolder() {
    // The folder the desktop names for music (xdg-user-dir MUSIC), when the user has one.
    const QString music = QStandardPaths::writableLocation(QStandardPaths::MusicLocation);
    // writableLocation() may name a folder that was never created, hence the isDir() test.
    return !music.isEmpty() && QFileInfo(music).isDir() ? music : QDir::homePath();
}

QString QtFolderBrowser::browse(const QString& title) {
    // Returns empty text when the user cancels.
    return QFileDialog::getExistingDirectory(nullptr, title, startFolder(),
                                             QFileDialog::ShowDirsOnly);
}

QtProgressDisplay::~QtProgressDisplay() { delete m_dialog; }

void QtProgressDisplay::open(const QString& title) {
    close();
    m_dialog = new QProgressDialog(title, QStringLiteral("Cancel"), 0, 0);
    auto* bar = new QProgressBar(m_dialog);
    bar->setAccessibleName(QStringLiteral("Progress"));
    // The dialog takes ownership of the bar, so deleting the dialog frees both.
    m_dialog->setBar(bar);
    m_dialog->setWindowTitle(QStringLiteral("DJ Grooza"));
    m_dialog->setWindowModality(Qt::ApplicationModal);
    m_dialog->setMinimumDuration(0);
    m_dialog->show();
    // Lets the dialog be painted before the caller goes on with work that may block the event
    // loop.
    QCoreApplication::processEvents();
}

bool QtProgressDisplay::update(const QString& text) {
    // Without a dialog nobody can have cancelled, so the caller is told to carry on.
    if (!m_dialog) return true;
    m_dialog->setLabelText(text);
    // Delivers a waiting click on Cancel, which the next line then sees.
    QCoreApplication::processEvents();
    return !m_dialog->wasCanceled();
}

void QtProgressDisplay::close() {
    delete m_dialog;
    // Makes a second close() harmless and sends update() down its branch without a dialog.
    m_dialog = nullptr;
}

bool DesktopEditorLauncher::open(const QString& filePath) {
    // fromLocalFile() keeps characters such as # and % as part of the path instead of reading them
    // as URL syntax.
    return QDesktopServices::openUrl(QUrl::fromLocalFile(filePath));
}
