/*
 * Lays out a small always-on-top card with a heading, a QR code and the same address as text. It
 * places itself on the primary screen at first; a caller can move it later with placeOn. A click
 * only hides it, so the object stays usable.
 */
#include "app/guest_card.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPixmap>
#include <QScreen>
#include <QVBoxLayout>

#include "guest/qr_code.h"

GuestCard::GuestCard(const QUrl& page)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                           Qt::WindowDoesNotAcceptFocus) {
    setAttribute(Qt::WA_ShowWithoutActivating);
    setObjectName(QStringLiteral("guestCard"));
    setStyleSheet(
        QStringLiteral("#guestCard { background: white; border: 4px solid #ff3fa4; "
                       "border-radius: 14px; } QLabel { color: #120a24; }"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(14, 12, 14, 12);
    auto* heading = new QLabel(QStringLiteral("<b>Request a song!</b>"), this);
    heading->setAlignment(Qt::AlignCenter);
    heading->setStyleSheet(QStringLiteral("font-size: 18px;"));
    auto* code = new QLabel(this);
    code->setPixmap(QPixmap::fromImage(qrCodeImage(page.toString(), 5)));
    code->setAlignment(Qt::AlignCenter);
    auto* address = new QLabel(page.toString(), this);
    address->setAlignment(Qt::AlignCenter);
    address->setStyleSheet(QStringLiteral("font-size: 12px;"));
    layout->addWidget(heading);
    layout->addWidget(code);
    layout->addWidget(address);
    // Has the style sheet's background and border painted for this QWidget subclass.
    setAttribute(Qt::WA_StyledBackground);
    // Must come before placeOn, which works from the card's final width.
    adjustSize();
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        placeOn(screen->availableGeometry());
}

// On an area of 1920 by 1080 at 0, 0, right() is 1919, so a card 200 wide goes to x 1695, y 24.
void GuestCard::placeOn(const QRect& area) { move(area.right() - width() - 24, area.top() + 24); }

void GuestCard::mousePressEvent(QMouseEvent*) { hide(); }
