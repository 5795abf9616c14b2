/*
 * Turns an outline's coordinate text into a point table of fixed size and gives it to a window as
 * its region. The shared twips-per-pixel values are divisors here, so they must be set before the
 * first call.
 */
#include "core/shape/create_polygon.h"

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
    // A screen 28800 twips wide at 15 twips per pixel has 1920 pixels, giving a scale of 1.875.
    if (blnUseScaling)
        scale =
            static_cast<float>(static_cast<double>(dj.screen().widthTwips()) / twipsX) / 1024.0F;

    const QStringList pieces = strCoordinates.split(QLatin1Char(','));
    // This must come before the loop, which indexes the table by i / 2 without a check.
    if (pieces.size() > 2 * kPolygonPoints)
        throw Failure(kSubscriptOutOfRange,
                      QStringLiteral("Outline has more than %1 points").arg(kPolygonPoints));

    QList<QPoint> table(kPolygonPoints, QPoint(0, 0));
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        // At 12 twips per pixel a 100 becomes 125; the offset is added last and is not scaled.
        const double piece = toNumber(pieces[i]);
        QPoint& point = table[i / 2];
        if (i % 2 == 0)
            point.setX(toInt32(intXOffset + static_cast<double>(scale) * (piece * 15 / twipsX)));
        else
            point.setY(toInt32(intOffset2 + static_cast<double>(scale) * (piece * 15 / twipsY)));
    }
    return table;
}

void CreatePolygon(Engine& dj, Window& oWindow, const QString& strCoordinates, int intOffset2,
                   int intXOffset, bool blnUseScaling) {
    oWindow.setRegion(PolygonTable(dj, strCoordinates, intOffset2, intXOffset, blnUseScaling));
}

void ShapeController(Engine& dj) {
    CreatePolygon(dj, *dj.windows.frmController, controllerOutline(), 0, 0, false);
}
