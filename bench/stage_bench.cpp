#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QQmlEngine>
#include <QQuickWidget>
#include <QQuickWindow>
#include <QWidget>

#include "hosts/qml/qml_movie_host.h"
#include "settings/presets.h"
#include "support/animation_clock.h"

namespace {

// One frame of the stage movie as the party sees it: a full-screen 1920 x 1080 show window,
// the stage control placed as the program places it (60 pixels wider than the screen, 0.53 of
// the width high, centred), animations moved on by 40 ms, then drawn and put on screen.
// Arguments: the scene (0 = at rest), the background (index in the default list), the
// camera (0 = the full stage, 1 = the scratch close-up).
void BM_StageFrame(benchmark::State& state) {
    const int scene = int(state.range(0));
    const int background = int(state.range(1));
    AnimationClock clock;
    QQmlEngine engine;
    QWidget window;
    window.resize(1920, 1080);
    QmlMovieHost host(engine, &window, QStringLiteral("swfNewGrooza"));
    const int height = qRound(1920 * 15 * 0.53);
    host.Move(-900, 1080 * 15 / 2 - height / 2, 1920 * 15 + 900, height);
    host.setScale(QStringLiteral("NoBorder"));
    window.show();
    host.setMovie(QStringLiteral(DJ_CONTENT_DIR "/DJGraphics/base.swf"));
    QString dj = presetProfiles().at(1).description;
    dj.replace(QStringLiteral("<backgroundIndex>8<"),
               QStringLiteral("<backgroundIndex>%1<").arg(background));
    host.SetVariable(QStringLiteral("_level0.xmlString"), dj);
    if (state.range(2) == 1) host.SetZoomRect(80 * 15, 275 * 15, 560 * 15, 529 * 15);
    bool drawn = false;
    QObject::connect(host.view()->quickWindow(), &QQuickWindow::afterRendering,
                     [&drawn] { drawn = true; });
    const auto frame = [&] {
        clock.advance(40);
        drawn = false;
        while (!drawn) QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        QCoreApplication::processEvents();
    };
    for (int i = 0; i < 25; ++i) frame();  // the background is loaded, layers are cached
    int elapsed = 0;
    for (auto _ : state) {
        if (scene > 0 && elapsed % 2400 == 0)
            host.SetVariable(QStringLiteral("_level0.sceneIndex"), QString::number(scene));
        frame();
        elapsed += 40;
    }
    state.counters["fps"] =
        benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
// Rest on the beams, rest on the crowd, the dance (the busiest scene) on both, scratching in
// close-up. The CPU column counts every thread of the process (llvmpipe draws on its own).
BENCHMARK(BM_StageFrame)
    ->Args({0, 1, 0})
    ->Args({0, 5, 0})
    ->Args({11, 1, 0})
    ->Args({11, 5, 0})
    ->Args({3, 1, 1})
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->MinTime(3);

}  // namespace
