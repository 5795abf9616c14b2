#include "hosts/qt/form_window.h"

#include <QCursor>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPolygon>
#include <QRegion>
#include <QWindow>
#include <cmath>

#include "core/platform.h"
#include "core/stage_screen.h"
#include "core/twips.h"
#include "hosts/qt/form_style.h"

FormWindow::FormWindow(const ScreenMetrics& screen, const QString& name, Qt::WindowFlags flags)
    : QWidget(nullptr, flags), m_screen(screen) {
    setObjectName(name);
    setAttribute(Qt::WA_QuitOnClose, false);
}

int FormWindow::twipsPerPixelX() const { return m_screen.twipsPerPixelX(); }
int FormWindow::twipsPerPixelY() const { return m_screen.twipsPerPixelY(); }

QPoint FormWindow::screenOrigin() const {
    const auto* stage = dynamic_cast<const StageScreenMetrics*>(&m_screen);
    return stage ? stage->origin() : QPoint();
}

// The twips last set are kept while the window stays where they put it, so that reading a
// geometry back gives what was written; a move by the user or the window manager wins. Twips
// count from the corner of the window's screen.
int FormWindow::Left() const {
    const int left = x() - screenOrigin().x();
    return qRound(double(m_left) / twipsPerPixelX()) == left ? m_left : left * twipsPerPixelX();
}
int FormWindow::Top() const {
    const int top = y() - screenOrigin().y();
    return qRound(double(m_top) / twipsPerPixelY()) == top ? m_top : top * twipsPerPixelY();
}
int FormWindow::Width() const {
    return qRound(double(m_width) / twipsPerPixelX()) == width() ? m_width
                                                                 : width() * twipsPerPixelX();
}
int FormWindow::Height() const {
    return qRound(double(m_height) / twipsPerPixelY()) == height() ? m_height
                                                                   : height() * twipsPerPixelY();
}

void FormWindow::Move(int left, int top, int width, int height) {
    m_left = left;
    m_top = top;
    m_width = width;
    m_height = height;
    // A window keeps at least one pixel each way; the window system refuses an empty one.
    const QRect pixels = pixelRect(left, top, width, height, twipsPerPixelX(), twipsPerPixelY())
                             .translated(screenOrigin());
    setGeometry(pixels.x(), pixels.y(), qMax(1, pixels.width()), qMax(1, pixels.height()));
}

void FormWindow::placeChild(QWidget& child, int left, int top, int width, int height) const {
    child.setGeometry(pixelRect(left, top, width, height, twipsPerPixelX(), twipsPerPixelY()));
}

QWidget* FormWindow::describeMovie(const QString& movie, const QString& accessibleName,
                                   bool takesKeys) {
    QWidget* view = findChild<QWidget*>(movie, Qt::FindDirectChildrenOnly);
    if (!view) return nullptr;
    view->setAccessibleName(accessibleName);
    if (!takesKeys) view->setFocusPolicy(Qt::ClickFocus);
    return view;
}

void FormWindow::ZOrder() {
    raise();
    if (isVisible()) activateWindow();
}

void FormWindow::setRegion(const QList<QPoint>& points) {
    m_region = points;
    if (points.isEmpty()) {
        clearMask();
        return;
    }
    setMask(QRegion(QPolygon(points), Qt::WindingFill));
}

void FormWindow::setTopMost(bool topMost) {
    m_topMost = topMost;
    // Changing the widget's flags on a shown window recreates the native window and loses the
    // embedded video; the QWindow flag changes it in place.
    if (QWindow* handle = windowHandle()) handle->setFlag(Qt::WindowStaysOnTopHint, topMost);
}

void FormWindow::showEvent(QShowEvent* event) {
    fitCaptions(*this);
    QWidget::showEvent(event);
    if (QWindow* handle = windowHandle()) handle->setFlag(Qt::WindowStaysOnTopHint, m_topMost);
}

void FormWindow::startDrag() {
    QWindow* handle = windowHandle();
    if (handle && handle->startSystemMove()) return;
    // Without a window manager the window follows the mouse until the button is released. The
    // command may arrive after a quick click is over: then there is nothing to follow.
    if (QGuiApplication::mouseButtons() == Qt::NoButton) return;
    m_manualDrag = true;
    m_dragOffset = QCursor::pos() - pos();
    grabMouse();
}

void FormWindow::mouseMoveEvent(QMouseEvent* event) {
    if (m_manualDrag) move(event->globalPosition().toPoint() - m_dragOffset);
    QWidget::mouseMoveEvent(event);
}

void FormWindow::mouseReleaseEvent(QMouseEvent* event) {
    if (m_manualDrag) {
        m_manualDrag = false;
        releaseMouse();
    }
    QWidget::mouseReleaseEvent(event);
}

void FormWindow::setMinimized(bool minimized) {
    if (minimized)
        showMinimized();
    else if (isMinimized())
        showNormal();
}
