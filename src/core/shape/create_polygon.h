#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>

class Engine;
class Window;

/// Points in the outline table: the given pairs first, the rest (0, 0).
constexpr int kPolygonPoints = 1001;

/// The outline table for a coordinate string ("x, y, x, y, ..." in design pixels at 15 twips
/// per pixel): converted to the screen's pixels, scaled to the screen width over 1024 when
/// `blnUseScaling`, then offset by whole pixels. Throws the subscript failure (9) for more
/// pairs than the table holds.
QList<QPoint> PolygonTable(const Engine& dj, const QString& strCoordinates, int intOffset2,
                           int intXOffset, bool blnUseScaling);

/// Cuts `oWindow` to the outline (winding fill); the window keeps it until the next call.
void CreatePolygon(Engine& dj, Window& oWindow, const QString& strCoordinates, int intOffset2,
                   int intXOffset, bool blnUseScaling);

/// The part of a `width` x `height` window that its outline (a table as above, or empty for
/// none) leaves shown, when that part is a rectangle: the whole window without an outline, an
/// empty rectangle for any other shape (a cut-out, a rounded frame).
QRect shownRectangle(const QList<QPoint>& outline, int width, int height);

/// The controller's own outline, unscaled and without offsets.
void ShapeController(Engine& dj);
