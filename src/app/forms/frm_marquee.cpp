/*
 * Builds two frameless windows: one has the factory make a movie host that covers its whole area,
 * the other passes its name to FormWindow and adds nothing.
 */
#include "app/forms/frm_marquee.h"

#include "core/host_factory.h"
#include "core/movie_host.h"

FrmMarquee::FrmMarquee(const ScreenMetrics& screen, HostFactory& hosts)
    : FormWindow(screen, QStringLiteral("frmMarquee"), Qt::FramelessWindowHint | Qt::Tool) {
    Move(0, 0, 2250, 1100);
    swfMarquee = hosts.makeMovieHost(this, QStringLiteral("swfMarquee"));
    swfMarquee->Move(0, 0, 2250, 1100);
}

FrmMarquee::~FrmMarquee() = default;

FrmHidden::FrmHidden(const ScreenMetrics& screen, const QString& name)
    : FormWindow(screen, name, Qt::FramelessWindowHint | Qt::Tool) {}
