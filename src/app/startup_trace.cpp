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
    StartupTrace(QObject* parent, const QElapsedTimer& sinceStart)
        : QObject(parent), m_sinceStart(sinceStart) {}

    void splashAsked() {
        if (m_splashAskedMs < 0) m_splashAskedMs = m_sinceStart.elapsed();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show) {
            std::fprintf(stderr, "startup: controller shown at %lld ms, splash asked at %lld ms\n",
                         static_cast<long long>(m_sinceStart.elapsed()),
                         static_cast<long long>(m_splashAskedMs));
            watched->removeEventFilter(this);
        }
        return false;
    }

private:
    const QElapsedTimer& m_sinceStart;
    qint64 m_splashAskedMs = -1;
};

}  // namespace

void traceStartup(Program& program, const QElapsedTimer& sinceStart) {
    if (!qEnvironmentVariableIsSet("DJGROOZA_TRACE_STARTUP")) return;
    FrmController& controller = program.frmController();
    auto* trace = new StartupTrace(&controller, sinceStart);
    controller.installEventFilter(trace);
    QObject::connect(program.frmSplash().swfSplash.get(), &MovieHost::FSCommand, trace,
                     [trace] { trace->splashAsked(); });
}
