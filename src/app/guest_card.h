#pragma once

#include <QUrl>
#include <QWidget>

/// The card in a corner of the screen that tells guests how to join: the page's QR code and its
/// address. A click puts it away.
class GuestCard : public QWidget {
public:
    explicit GuestCard(const QUrl& page);
    /// Puts the card in the top right corner of `area` (the stage's screen), in pixels.
    void placeOn(const QRect& area);

protected:
    void mousePressEvent(QMouseEvent* event) override;
};
