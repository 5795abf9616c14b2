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

/// What a window knows of its screen: twips per pixel. The hosts placed on a window take theirs
/// from it, so that one rule converts every geometry.
class PixelScale {
public:
    virtual ~PixelScale() = default;
    virtual int twipsPerPixelX() const = 0;
    virtual int twipsPerPixelY() const = 0;
};
