#pragma once

#include <QRect>
#include <QtGlobal>

/// The pixel rectangle of a place given in twips: each value divided by the twips per pixel
/// and rounded to the nearest pixel; sizes never below 0.
inline QRect pixelRect(int left, int top, int width, int height, double twipsPerPixelX,
                       double twipsPerPixelY) {
    return QRect(qRound(left / twipsPerPixelX), qRound(top / twipsPerPixelY),
                 qMax(0, qRound(width / twipsPerPixelX)), qMax(0, qRound(height / twipsPerPixelY)));
}
