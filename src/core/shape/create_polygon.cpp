/*
 * Turns a comma-separated outline into a fixed-size table of pixel points and sets it as a
 * window's region. The conversion reads the twips per pixel from the shared state, so that must be
 * filled in first: both values start at 0 and are divisors. The reverse check takes such a table,
 * drops its zero padding and compares areas to tell a plain rectangle from other shapes.
 */
#include "core/shape/create_polygon.h"

#include <algorithm>
#include <cstdlib>

#include "core/convert.h"
#include "core/engine.h"
#include "core/failure.h"
#include "core/shape/outlines.h"

QList<QPoint> PolygonTable(const Engine& dj, const QString& strCoordinates, int intOffset2,
                           int intXOffset, bool blnUseScaling) {
    const int twipsX = dj.sv.intTwipsPerPixelX;
    const int twipsY = dj.sv.intTwipsPerPixelY;
    // The scale is a single-precision value, as the outlines were drawn against it.
    float scale = 1.0F;
    if (blnUseScaling)
        scale =
            static_cast<float>(static_cast<double>(dj.screen().widthTwips()) / twipsX) / 1024.0F;

    const QStringList pieces = strCoordinates.split(QLatin1Char(','));
    if (pieces.size() > 2 * kPolygonPoints)
        throw Failure(kSubscriptOutOfRange,
                      QStringLiteral("Outline has more than %1 points").arg(kPolygonPoints));

    QList<QPoint> table(kPolygonPoints, QPoint(0, 0));
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        const double piece = toNumber(pieces[i]);
        QPoint& point = table[i / 2];
        // Even pieces are x, odd ones y. The offset is added after scaling, so it stays in whole
        // screen pixels: at 15 twips on a 1280-pixel screen, 100 with offset 10 becomes 1.25 × 100
        // + 10 = 135.
        if (i % 2 == 0)
            point.setX(toInt32(intXOffset + static_cast<double>(scale) * (piece * 15 / twipsX)));
        else
            point.setY(toInt32(intOffset2 + static_cast<double>(scale) * (piece * 15 / twipsY)));
    }
    return table;
}

QRect shownRectangle(const QList<QPoint>& outline, int width, int height) {
    const QRect window(0, 0, width, height);
    if (outline.isEmpty()) return window;
    // The table's unused points stand at (0, 0) after the outline's own, which closes on its
    // first point: they add nothing to the shape.
    qsizetype count = outline.size();
    while (count > 0 && outline[count - 1].isNull()) --count;
    if (count < 3) return {};
    qint64 twiceArea = 0;
    int left = outline[0].x(), right = left, top = outline[0].y(), bottom = top;
    for (qsizetype i = 0; i < count; ++i) {
        const QPoint& a = outline[i];
        const QPoint& b = outline[(i + 1) % count];
        // Shoelace sum in 64 bits; its sign depends on the drawing direction, hence the abs below.
        twiceArea += qint64(a.x()) * b.y() - qint64(b.x()) * a.y();
        left = std::min(left, a.x());
        right = std::max(right, a.x());
        top = std::min(top, a.y());
        bottom = std::max(bottom, a.y());
    }
    // A rectangle fills the box around it; any other shape leaves part of it out.
    const qint64 box = qint64(right - left) * (bottom - top);
    // Allows 0.05% of the area to be missing: a full 100 × 50 box gives 10000 against 2 × 5000 and
    // passes.
    if (box <= 0 || std::abs(twiceArea) * 10000 < 2 * box * 9995) return {};
    // QRect corners are inclusive, so edges 0 and 100 need a right of 99 to be 100 wide.
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)) & window;
}

void CreatePolygon(Engine& dj, Window& oWindow, const QString& strCoordinates, int intOffset2,
                   int intXOffset, bool blnUseScaling) {
    oWindow.setRegion(PolygonTable(dj, strCoordinates, intOffset2, intXOffset, blnUseScaling));
}

// The controller window must already exist, since its pointer is dereferenced.
void ShapeController(Engine& dj) {
    CreatePolygon(dj, *dj.windows.frmController, controllerOutline(), 0, 0, false);
}
