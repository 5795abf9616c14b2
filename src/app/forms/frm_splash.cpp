/*
 * Builds a frameless start window and has the factory make the one movie host it owns.
 */
#include "app/forms/frm_splash.h"

#include "core/host_factory.h"
#include "core/movie_host.h"

FrmSplash::FrmSplash(const ScreenMetrics& screen, HostFactory& hosts)
    : FormWindow(screen, QStringLiteral("frmSplash"), Qt::FramelessWindowHint) {
    swfSplash = hosts.makeMovieHost(this, QStringLiteral("swfSplash"));
}

FrmSplash::~FrmSplash() = default;
