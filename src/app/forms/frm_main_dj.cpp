/*
 * Builds the black stage window and stacks its movies in the order they are made, later ones above
 * earlier. The side movies, the pulse strip and the player start hidden, and a mouse press is
 * passed on through a callback.
 */
#include "app/forms/frm_main_dj.h"

#include "core/host_factory.h"
#include "core/media_player.h"
#include "core/movie_host.h"
#include "hosts/qml/qml_movie_host.h"

FrmMainDJ::FrmMainDJ(const ScreenMetrics& screen, HostFactory& hosts)
    : FormWindow(screen, QStringLiteral("frmMainDJ"), Qt::FramelessWindowHint) {
    setCaption(QStringLiteral("DJ Grooza 2.0"));
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    setPalette(black);
    setAutoFillBackground(true);
    swfNewGrooza = hosts.makeMovieHost(this, QStringLiteral("swfNewGrooza"));
    // The DJ's area keeps the shape it is given; the stage's background fills the rest of the
    // screen round it.
    if (auto* stage = dynamic_cast<QmlMovieHost*>(swfNewGrooza.get())) stage->setFillsWindow(true);
    swfBottom = hosts.makeMovieHost(this, QStringLiteral("swfBottom"));
    swfBottom->Move(0, 0, 15360, 1500);
    swfAnimationsRight = hosts.makeMovieHost(this, QStringLiteral("swfAnimationsRight"));
    swfAnimationsRight->setVisible(false);
    swfAnimationsLeft = hosts.makeMovieHost(this, QStringLiteral("swfAnimationsLeft"));
    swfAnimationsLeft->setVisible(false);
    swfPulse = hosts.makeMovieHost(this, QStringLiteral("swfPulse"));
    swfPulse->setVisible(false);
    ctlPlayer3 = hosts.makeMediaPlayer(this, QStringLiteral("ctlPlayer3"));
    ctlPlayer3->setVisible(false);
}

// Defined here since the header only forward-declares the member types.
FrmMainDJ::~FrmMainDJ() = default;

void FrmMainDJ::mousePressEvent(QMouseEvent* event) {
    FormWindow::mousePressEvent(event);
    if (onMouseDown) onMouseDown();
}
