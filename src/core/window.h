#pragma once

#include <QList>
#include <QPoint>
#include <QString>

#include "core/control.h"

/// A top-level window of the program, geometry in twips.
class Window : public Control {
public:
    /// Cuts the window to the polygon (window pixels, winding fill). Empty: the whole window.
    virtual void setRegion(const QList<QPoint>& points) = 0;
    /// The polygon setRegion last gave; empty: the whole window.
    virtual QList<QPoint> Region() const = 0;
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
