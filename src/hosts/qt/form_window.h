#pragma once

#include <QPoint>
#include <QWidget>

#include "core/twips.h"
#include "core/window.h"

class ScreenMetrics;

/// The base of every form: a top-level QWidget placed in twips, with the window services the
/// procedures use (shape, stay on top, drag, minimize).
class FormWindow : public QWidget, public Window, public PixelScale {
    Q_OBJECT
public:
    FormWindow(const ScreenMetrics& screen, const QString& name, Qt::WindowFlags flags);

    int Left() const override;
    int Top() const override;
    int Width() const override;
    int Height() const override;
    void Move(int left, int top, int width, int height) override;
    bool Visible() const override { return isVisible(); }
    void setVisible(bool visible) override { QWidget::setVisible(visible); }
    void ZOrder() override;
    void setRegion(const QList<QPoint>& points) override;
    QList<QPoint> Region() const override { return m_region; }
    void setTopMost(bool topMost) override;
    bool TopMost() const override { return m_topMost; }
    void startDrag() override;
    void setMinimized(bool minimized) override;
    void setCaption(const QString& caption) override { setWindowTitle(caption); }
    QString Caption() const override { return windowTitle(); }
    void Refresh() override { update(); }

    int twipsPerPixelX() const override;
    int twipsPerPixelY() const override;
    /// Places a child widget in twips of this window.
    void placeChild(QWidget& child, int left, int top, int width, int height) const;
    /// Names the movie shown by the child widget `movie` for screen readers; unless it takes
    /// keys, Tab passes it by (a click still gives it the focus). Returns that widget, null when
    /// the movie shows in none.
    QWidget* describeMovie(const QString& movie, const QString& accessibleName, bool takesKeys);

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    /// Where the window's screen starts on the desktop: the stage's screen for the stage's
    /// windows, nothing for the others.
    QPoint screenOrigin() const;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    const ScreenMetrics& m_screen;
    int m_left = 0, m_top = 0, m_width = 0, m_height = 0;
    bool m_topMost = false;
    QList<QPoint> m_region;
    bool m_manualDrag = false;
    QPoint m_dragOffset;
};
