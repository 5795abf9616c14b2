/*
 * Builds two frameless tool windows: one with a movie host from the factory filling its whole
 * area, the other with no content of its own and a name chosen by its creator.
 */
#include "show/frm_marquee.h"

#include "hosts/host_factory.h"
#include "hosts/movie_host.h"

FrmMarquee::FrmMarquee(const ScreenMetrics& screen, HostFactory& hosts)
    : FormWindow(screen, QStringLiteral("frmMarquee"), Qt::FramelessWindowHint | Qt::Tool) {
    Move(0, 0, 2250, 1100);
    swfMarquee = hosts.makeMovieHost(this, QStringLiteral("swfMarquee"));
    swfMarquee->Move(0, 0, 2250, 1100);
}

FrmMarquee::~FrmMarquee() = default;

FrmHidden::FrmHidden(const ScreenMetrics& screen, const QString& name)
    : FormWindow(screen, name, Qt::FramelessWindowHint | Qt::Tool) {}
