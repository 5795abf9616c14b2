#include <benchmark/benchmark.h>

#include <QFile>
#include <QQmlEngine>
#include <QTemporaryDir>
#include <QWidget>
#include <memory>
#include <vector>

#include "hosts/qml/qml_movie_host.h"

namespace {

// A stage-like movie: a bound text, a handler for every variable, a few hundred items.
const char kMovie[] = R"(import QtQuick
Rectangle {
    width: 1024; height: 543; color: "#333333"
    property real frameRate: 12
    property int frameCount: 100
    property int changes: 0
    Repeater {
        model: 200
        Rectangle { x: (index * 37) % 1000; y: (index * 53) % 520; width: 24; height: 24
                    color: index % 2 ? "orange" : "steelblue" }
    }
    Text { text: movie.vars["_level0.recordText"] ?? ""; color: "white" }
    Connections {
        target: movie
        function onVariableChanged(name, value) { changes++ }
    }
}
)";

struct LoadedMovie {
    LoadedMovie() {
        QFile file(dir.filePath(QStringLiteral("stage.qml")));
        file.open(QIODevice::WriteOnly);
        file.write(kMovie);
        file.close();
        window.resize(1024, 768);
        host.Move(0, 0, 1024 * 15, 768 * 15);
        window.show();
        host.setMovie(dir.filePath(QStringLiteral("stage.swf")));
    }
    QTemporaryDir dir;
    QQmlEngine engine;
    QWidget window;
    QmlMovieHost host{engine, &window, QStringLiteral("swfNewGrooza")};
};

void BM_SetVariableOnLoadedMovie(benchmark::State& state) {
    LoadedMovie movie;
    const QString name = QStringLiteral("_level0.recordText");
    const QString values[] = {QStringLiteral("Artist - Title"), QStringLiteral("Other - Song")};
    int i = 0;
    for (auto _ : state) movie.host.SetVariable(name, values[++i & 1]);
}
BENCHMARK(BM_SetVariableOnLoadedMovie);

// The camera's glide: a new rectangle on every tick.
void BM_SetZoomRectOnLoadedMovie(benchmark::State& state) {
    LoadedMovie movie;
    int i = 0;
    for (auto _ : state) {
        const int step = ++i & 63;
        movie.host.SetZoomRect(step * 15, step * 15, (step + 800) * 15, (step + 424) * 15);
    }
}
BENCHMARK(BM_SetZoomRectOnLoadedMovie);

// Replacing the movie shown with a different one. Two documents take turns, starting with the
// one not shown: setting the movie already shown only starts it over and costs nothing. Each
// document is compiled once by the shared engine, as in the program, so this is the swap of
// one loaded movie for another.
void BM_LoadADifferentMovie(benchmark::State& state) {
    LoadedMovie movie;
    QFile::copy(movie.dir.filePath(QStringLiteral("stage.qml")),
                movie.dir.filePath(QStringLiteral("other.qml")));
    const QString paths[] = {movie.dir.filePath(QStringLiteral("other.swf")),
                             movie.dir.filePath(QStringLiteral("stage.swf"))};
    int i = 0;
    for (auto _ : state) {
        const QString& next = paths[i++ & 1];
        movie.host.setMovie(next);
        if (movie.host.Movie() != next || !movie.host.movieItem()) {
            state.SkipWithError("the movie was not loaded");
            break;
        }
    }
}
BENCHMARK(BM_LoadADifferentMovie)->Unit(benchmark::kMillisecond);

// The program's start: 13 hosts on their windows, each loading the same movie; with one
// shared engine the document is compiled once, with an engine each 13 times.
void BM_Start13MovieHosts(benchmark::State& state, bool shared) {
    constexpr int kHosts = 13;
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("stage.qml")));
    file.open(QIODevice::WriteOnly);
    file.write(kMovie);
    file.close();
    const QString movie = dir.filePath(QStringLiteral("stage.swf"));
    for (auto _ : state) {
        std::vector<std::unique_ptr<QQmlEngine>> engines(shared ? 1 : kHosts);
        for (auto& engine : engines) engine = std::make_unique<QQmlEngine>();
        QWidget window;
        window.resize(1024, 768);
        std::vector<std::unique_ptr<QmlMovieHost>> hosts;
        for (int i = 0; i < kHosts; ++i) {
            hosts.push_back(std::make_unique<QmlMovieHost>(*engines[shared ? 0 : i], &window,
                                                           QStringLiteral("swf%1").arg(i)));
            hosts.back()->Move(0, 0, 1024 * 15, 768 * 15);
            hosts.back()->setMovie(movie);
        }
        window.show();
        benchmark::DoNotOptimize(hosts.back()->movieItem());
        hosts.clear();
    }
}
BENCHMARK_CAPTURE(BM_Start13MovieHosts, SharedEngine, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Start13MovieHosts, EngineEach, false)->Unit(benchmark::kMillisecond);

}  // namespace
