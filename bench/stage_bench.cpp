#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>
#include <QQmlEngine>
#include <QQuickWidget>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QWidget>
#include <functional>

#include "hosts/qml/qml_movie_host.h"
#include "settings/presets.h"
#include "support/animation_clock.h"

namespace {

// One frame of a movie on the stage control as the party sees it: a full-screen 1920 x 1080
// show window, the stage control placed as the program places it (60 pixels wider than the
// screen, 0.53 of the width high, centred), animations moved on by 40 ms, then drawn and put on
// screen. `prepare` sets the movie up once it is loaded.
void measureFrames(benchmark::State& state, const QString& movie,
                   const std::function<void(QmlMovieHost&)>& prepare,
                   const std::function<void(QmlMovieHost&, int elapsed)>& eachFrame) {
    AnimationClock clock;
    QQmlEngine engine;
    QWidget window;
    window.resize(1920, 1080);
    QmlMovieHost host(engine, &window, QStringLiteral("swfNewGrooza"));
    const int height = qRound(1920 * 15 * 0.53);
    host.Move(-900, 1080 * 15 / 2 - height / 2, 1920 * 15 + 900, height);
    host.setScale(QStringLiteral("NoBorder"));
    window.show();
    host.setMovie(movie);
    prepare(host);
    bool drawn = false;
    QObject::connect(host.view()->quickWindow(), &QQuickWindow::afterRendering,
                     [&drawn] { drawn = true; });
    const auto frame = [&] {
        clock.advance(40);
        drawn = false;
        // A frame even when nothing moved (the empty movie's warm-up).
        host.view()->quickWindow()->update();
        while (!drawn) QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        QCoreApplication::processEvents();
    };
    for (int i = 0; i < 25; ++i) frame();  // the background is loaded, layers are cached
    int elapsed = 0;
    for (auto _ : state) {
        eachFrame(host, elapsed);
        frame();
        elapsed += 40;
    }
    state.counters["fps"] =
        benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

enum class Camera { FullStage, ScratchCloseUp, Twice, ThreeTimes, Gliding };

// The stage movie on a song of 124 BPM: the scene (0 = at rest: only the DJ moves), the
// background (index in the default list), the camera (the full stage, the scratch close-up, the
// DJ's face at twice and three times the full view, or gliding across the stage a pixel a frame,
// so that the whole stage is drawn anew every frame).
void BM_StageFrame1080p(benchmark::State& state, int scene, int background, Camera camera) {
    const auto prepare = [&](QmlMovieHost& host) {
        QString dj = presetProfiles().at(1).description;
        dj.replace(QStringLiteral("<backgroundIndex>8<"),
                   QStringLiteral("<backgroundIndex>%1<").arg(background));
        host.SetVariable(QStringLiteral("_level0.xmlString"), dj);
        host.SetVariable(QStringLiteral("_level0.beatClock"), QStringLiteral("124;0;0;1"));
        const auto aroundTheFace = [&host](int width) {
            const int left = 270 - width / 2, top = 240 - width * 53 / 200;
            host.SetZoomRect(left * 15, top * 15, (left + width) * 15, top * 15 + width * 8);
        };
        if (camera == Camera::ScratchCloseUp)
            host.SetZoomRect(80 * 15, 275 * 15, 560 * 15, 529 * 15);
        if (camera == Camera::Twice) aroundTheFace(512);
        if (camera == Camera::ThreeTimes) aroundTheFace(341);
    };
    const auto eachFrame = [&](QmlMovieHost& host, int elapsed) {
        if (scene > 0 && elapsed % 2400 == 0)
            host.SetVariable(QStringLiteral("_level0.sceneIndex"), QString::number(scene));
        if (camera == Camera::Gliding) {
            const int left = (elapsed / 40) % 200;
            host.SetZoomRect(left * 15, 40 * 15, (left + 800) * 15, 464 * 15);
        }
    };
    measureFrames(state, QStringLiteral(DJ_CONTENT_DIR "/DJGraphics/base.swf"), prepare, eachFrame);
}

// The same window and control showing a movie that draws nothing but its background colour,
// changed on every frame so that the whole window is painted again: what putting a frame on
// screen costs before the stage draws anything.
void BM_EmptyMovieFrame1080p(benchmark::State& state) {
    QTemporaryDir dir;
    QFile document(dir.filePath(QStringLiteral("empty.qml")));
    document.open(QIODevice::WriteOnly);
    document.write(R"(import QtQuick
Rectangle {
    id: root
    width: 1024; height: 543
    property bool odd: false
    color: odd ? "#333333" : "#343434"
    Connections { target: movie; function onVariableChanged(name, value) { root.odd = !root.odd } }
}
)");
    document.close();
    measureFrames(
        state, dir.filePath(QStringLiteral("empty.swf")), [](QmlMovieHost&) {},
        [](QmlMovieHost& host, int elapsed) {
            host.SetVariable(QStringLiteral("_level0.frame"), QString::number(elapsed / 40));
        });
}

// The CPU column counts every thread of the process (llvmpipe draws on its own).
void frameTiming(benchmark::internal::Benchmark* benchmark) {
    benchmark->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime()->MinTime(3);
}
// Rest on the beams, rest on the crowd (still and with the camera gliding), the dance (the
// busiest scene) on both, scratching in close-up, the face at two and three times the size, and
// the empty movie.
BENCHMARK_CAPTURE(BM_StageFrame1080p, AtRestOnBeams, 0, 1, Camera::FullStage)->Apply(frameTiming);
BENCHMARK_CAPTURE(BM_StageFrame1080p, AtRestOnCrowd, 0, 5, Camera::FullStage)->Apply(frameTiming);
BENCHMARK_CAPTURE(BM_StageFrame1080p, AtRestCameraGlidingOnCrowd, 0, 5, Camera::Gliding)
    ->Apply(frameTiming);
BENCHMARK_CAPTURE(BM_StageFrame1080p, DanceOnBeams, 11, 1, Camera::FullStage)->Apply(frameTiming);
BENCHMARK_CAPTURE(BM_StageFrame1080p, DanceOnCrowd, 11, 5, Camera::FullStage)->Apply(frameTiming);
BENCHMARK_CAPTURE(BM_StageFrame1080p, ScratchCloseUp, 3, 1, Camera::ScratchCloseUp)
    ->Apply(frameTiming);
BENCHMARK_CAPTURE(BM_StageFrame1080p, AtRestTwiceOnBeams, 0, 1, Camera::Twice)->Apply(frameTiming);
BENCHMARK_CAPTURE(BM_StageFrame1080p, AtRestThreeTimesOnBeams, 0, 1, Camera::ThreeTimes)
    ->Apply(frameTiming);
BENCHMARK(BM_EmptyMovieFrame1080p)->Apply(frameTiming);

}  // namespace
