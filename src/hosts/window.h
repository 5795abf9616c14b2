#pragma once

#include <QList>
#include <QPoint>
#include <QString>

#include "hosts/control.h"

/// A top-level window of the program, geometry in twips.
class Window : public Control {
public:
    /// Cuts the window to the polygon (window pixels, winding fill). Empty: the whole window.
    virtual void setRegion(const QList<QPoint>& points) = 0;
    /// Stay on top on or off, without moving or resizing.
    virtual void setTopMost(bool topMost) = 0;
    virtual bool TopMost() const = 0;
    /// Starts the user's drag of the window (the window manager's move).
    virtual void startDrag() = 0;
    virtual void setMinimized(bool minimized) = 0;
    virtual void setCaption(const QString& caption) = 0;
    virtual QString Caption() const = 0;
    virtual void Refresh() = 0;
};

/// A window kept in memory, for the tests of the QtCore layers.
class MemoryWindow : public MemoryControl<Window> {
public:
    MemoryWindow() : MemoryControl(false) {}
    void setRegion(const QList<QPoint>& points) override { m_region = points; }
    void setTopMost(bool topMost) override { m_topMost = topMost; }
    bool TopMost() const override { return m_topMost; }
    void startDrag() override { ++m_drags; }
    void setMinimized(bool minimized) override { m_minimized = minimized; }
    void setCaption(const QString& caption) override { m_caption = caption; }
    QString Caption() const override { return m_caption; }
    void Refresh() override {}

    const QList<QPoint>& region() const { return m_region; }
    int drags() const { return m_drags; }
    bool minimized() const { return m_minimized; }

private:
    bool m_topMost = false;
    bool m_minimized = false;
    int m_drags = 0;
    QString m_caption;
    QList<QPoint> m_region;
};
