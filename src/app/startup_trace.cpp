#include "app/startup_trace.h"

#include <QElapsedTimer>
#include <QEvent>
#include <cstdio>

#include "app/forms/frm_controller.h"
#include "app/forms/frm_splash.h"
#include "app/program.h"
#include "core/movie_host.h"

namespace {

class StartupTrace : public QObject {
public:
    StartupTrace(QObject* parent, const QElapsedTimer& sinceStart, QObject* splashMovie)
        : QObject(parent), m_sinceStart(sinceStart), m_splashMovie(splashMovie) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The splash movie's commands reach the program as queued calls, and the stage loads
        // inside the delivery of the one that asks for it: the last such call before the
        // controller shows is that request.
        if (watched == m_splashMovie && event->type() == QEvent::MetaCall) {
            m_splashAskedMs = m_sinceStart.elapsed();
        } else if (watched != m_splashMovie && event->type() == QEvent::Show) {
            std::fprintf(stderr, "startup: controller shown at %lld ms, splash asked at %lld ms\n",
                         static_cast<long long>(m_sinceStart.elapsed()),
                         static_cast<long long>(m_splashAskedMs));
            watched->removeEventFilter(this);
            m_splashMovie->removeEventFilter(this);
        }
        return false;
    }

private:
    const QElapsedTimer& m_sinceStart;
    QObject* m_splashMovie;
    qint64 m_splashAskedMs = -1;
};

}  // namespace

void traceStartup(Program& program, const QElapsedTimer& sinceStart) {
    if (!qEnvironmentVariableIsSet("DJGROOZA_TRACE_STARTUP")) return;
    FrmController& controller = program.frmController();
    MovieHost* splashMovie = program.frmSplash().swfSplash.get();
    auto* trace = new StartupTrace(&controller, sinceStart, splashMovie);
    controller.installEventFilter(trace);
    splashMovie->installEventFilter(trace);
}
