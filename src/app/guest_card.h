#pragma once

#include <QUrl>
#include <QWidget>

/// The card in a corner of the screen that tells guests how to join: the page's QR code and its
/// address. A click puts it away.
class GuestCard : public QWidget {
public:
    explicit GuestCard(const QUrl& page);

protected:
    void mousePressEvent(QMouseEvent* event) override;
};
