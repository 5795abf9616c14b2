/*
 * Builds a video window by asking the factory for an overlay movie and a media player, both with
 * the form as parent; the number affects nothing but the names.
 */
#include "app/forms/frm_player.h"

#include "core/host_factory.h"
#include "core/media_player.h"
#include "core/movie_host.h"

FrmPlayer::FrmPlayer(const ScreenMetrics& screen, HostFactory& hosts, int number)
    : FormWindow(screen, number == 1 ? QStringLiteral("frmPlayer") : QStringLiteral("frmPlayer2"),
                 Qt::FramelessWindowHint | Qt::Tool) {
    const QString suffix = number == 1 ? QString() : QString::number(number);
    overlay = hosts.makeMovieHost(this, QStringLiteral("swfPlayer") + suffix);
    player = hosts.makeMediaPlayer(this, QStringLiteral("ctlPlayer") + suffix);
}

FrmPlayer::~FrmPlayer() = default;
