/*
 * Sets the look shared by the program's native controls and shrinks button captions that would not
 * fit under it. One style sheet, applied to the whole application, fixes fonts, borders and
 * padding. The caption code measures text in the resulting font and adds room for that frame, so
 * the room constants have to follow the sheet. FormWindow runs the fitting each time it is shown.
 */
#include "hosts/qt/form_style.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QFontMetrics>
#include <QPushButton>
#include <QStyle>
#include <QStyleFactory>

namespace {

// The movies' palette (content/DJGraphics/Theme.js).
const QString kStyleSheet = QStringLiteral(R"(
QWidget { font-family: "DejaVu Sans"; }
QAbstractItemView, QComboBox, QLineEdit {
    background-color: #0d0820; color: #fff4fb;
    border: 1px solid #8a4dff; border-radius: 4px;
    selection-background-color: #ff2e9a; selection-color: #fff4fb;
}
QAbstractItemView:focus, QComboBox:focus, QLineEdit:focus { border-color: #24e2ff; }
QAbstractItemView::item { padding: 0px 2px; }
QAbstractItemView::item:hover { background-color: #2e1d56; }
QAbstractItemView::item:selected { background-color: #ff2e9a; color: #fff4fb; }
QComboBox { padding: 0px 4px; }
QComboBox QAbstractItemView { border-radius: 0px; }
QLineEdit:disabled, QComboBox:disabled { color: #7a6a98; }
QPushButton {
    font-family: "DejaVu Sans Condensed"; font-weight: bold;
    color: #fff4fb;
    background-color: qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, stop: 0 #45308a, stop: 1 #2e1d56);
    border: 1px solid #ff2e9a; border-radius: 7px; padding: 0px 3px;
}
QPushButton:hover { background-color: #553aa5; }
QPushButton:pressed { background-color: #ff2e9a; color: #1b1030; }
QPushButton:focus { border: 2px solid #24e2ff; }
QPushButton:disabled { color: #7a6a98; border-color: #4a3a6a; background-color: #231845; }
QCheckBox { font-family: "DejaVu Sans Condensed"; color: #fff4fb; spacing: 4px; }
QCheckBox::indicator, QAbstractItemView::indicator {
    width: 10px; height: 10px; border: 1px solid #24e2ff; border-radius: 3px;
    background-color: #0d0820;
}
QCheckBox::indicator:checked, QAbstractItemView::indicator:checked {
    background-color: #24e2ff; border-color: #fff4fb;
}
QCheckBox::indicator:disabled { border-color: #4a3a6a; }
QCheckBox:focus { color: #24e2ff; }
QScrollBar:vertical { background: #0d0820; width: 9px; margin: 0px; }
QScrollBar:horizontal { background: #0d0820; height: 9px; margin: 0px; }
QScrollBar::handle { background: #8a4dff; border-radius: 4px; }
QScrollBar::handle:vertical { min-height: 18px; }
QScrollBar::handle:horizontal { min-width: 18px; }
QScrollBar::handle:hover { background: #ff2e9a; }
QScrollBar::add-line, QScrollBar::sub-line { width: 0px; height: 0px; }
QScrollBar::add-page, QScrollBar::sub-page { background: none; }
QDialog, QMessageBox, QProgressDialog, QFileDialog, #frmRooms { background-color: #1d1238; }
QDialog QLabel, QMessageBox QLabel, #frmRooms QLabel { color: #fff4fb; }
QDialog QPushButton { min-height: 22px; padding: 0px 10px; }
QProgressBar {
    background-color: #0d0820; color: #fff4fb; text-align: center;
    border: 1px solid #8a4dff; border-radius: 5px;
}
QProgressBar::chunk { background-color: #ff2e9a; border-radius: 4px; }
QToolTip { background-color: #2e1d56; color: #fff4fb; border: 1px solid #24e2ff; }
)");

// Below this a caption would no longer be read at a glance.
constexpr double kSmallestPoints = 5.5;

// Room the style sheet's frame and padding leave around a caption, and a check box's indicator.
int frameRoom(const QWidget& control) {
    // The 6 pixels cover the sheet's 4 pixel spacing between indicator and text, with 2 to spare.
    if (qobject_cast<const QCheckBox*>(&control))
        return control.style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, &control) + 6;
    // Matches a focused push button, the widest case of the general rule: 3 pixels of padding and
    // 2 of border on both sides, 2 * (3 + 2) = 10.
    return 10;
}

}  // namespace

void applyFormStyle(QApplication& app) {
    // One base style everywhere, so that no desktop theme shows through the sheet.
    app.setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    // Set on the application, the sheet also reaches windows and controls created later.
    app.setStyleSheet(kStyleSheet);
}

int captionWidth(const QWidget& control) {
    const auto* button = qobject_cast<const QAbstractButton*>(&control);
    // Zero is never wider than a control, so a widget without a caption counts as fitting.
    if (!button || button->text().isEmpty()) return 0;
    QString text = button->text();
    // The shortcut mark is not drawn: "&Play" is measured as "Play".
    text.remove(QLatin1Char('&'));
    return QFontMetrics(button->font()).horizontalAdvance(text) + frameRoom(control);
}

void fitCaptions(QWidget& form) {
    // The search is recursive and takes in check boxes, which are QAbstractButtons too.
    for (QAbstractButton* button : form.findChildren<QAbstractButton*>()) {
        if (button->text().isEmpty()) continue;
        // Before polishing, the font may not yet be the one the sheet gives, and the measurement
        // would be wrong.
        button->ensurePolished();
        // The size goes into the control's own sheet: the application's sheet would put back
        // a size set with setFont when it polishes the control again.
        double points = button->font().pointSizeF();
        // On a later call this already holds the size set before; the one appended last wins, so a
        // caption can shrink further but does not grow back.
        const QString sheet = button->styleSheet();
        // Each pass measures again with the font just set. From 9 points it takes at most 14 steps
        // down to 5.5, where a caption still too wide stays as it is. A font sized in pixels
        // reports -1 points and is left alone.
        while (captionWidth(*button) > button->width() && points > kSmallestPoints) {
            points -= 0.25;
            // Built from the saved sheet each time, so the sizes tried do not pile up.
            button->setStyleSheet(sheet + QStringLiteral("font-size: %1pt;").arg(points));
        }
    }
}
