/*
 * Creates a frameless form and keeps the movie host that the factory makes for it.
 */
#include "app/frm_splash.h"

#include "hosts/host_factory.h"
#include "hosts/movie_host.h"

FrmSplash::FrmSplash(const ScreenMetrics& screen, HostFactory& hosts)
    : FormWindow(screen, QStringLiteral("frmSplash"), Qt::FramelessWindowHint) {
    swfSplash = hosts.makeMovieHost(this, QStringLiteral("swfSplash"));
}

FrmSplash::~FrmSplash() = default;
