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

void BM_SetVariable(benchmark::State& state) {
    LoadedMovie movie;
    const QString name = QStringLiteral("_level0.recordText");
    const QString values[] = {QStringLiteral("Artist - Title"), QStringLiteral("Other - Song")};
    int i = 0;
    for (auto _ : state) movie.host.SetVariable(name, values[++i & 1]);
}
BENCHMARK(BM_SetVariable);

// The camera's glide: a new rectangle on every tick.
void BM_SetZoomRect(benchmark::State& state) {
    LoadedMovie movie;
    int i = 0;
    for (auto _ : state) {
        const int step = ++i & 63;
        movie.host.SetZoomRect(step * 15, step * 15, (step + 800) * 15, (step + 424) * 15);
    }
}
BENCHMARK(BM_SetZoomRect);

// Loading another movie (each document is compiled once by the engine; the movie already
// shown would only start over, so two documents take turns).
void BM_SetMovie(benchmark::State& state) {
    LoadedMovie movie;
    QFile::copy(movie.dir.filePath(QStringLiteral("stage.qml")),
                movie.dir.filePath(QStringLiteral("other.qml")));
    const QString paths[] = {movie.dir.filePath(QStringLiteral("other.swf")),
                             movie.dir.filePath(QStringLiteral("stage.swf"))};
    int i = 0;
    for (auto _ : state) movie.host.setMovie(paths[++i & 1]);
}
BENCHMARK(BM_SetMovie)->Unit(benchmark::kMillisecond);

// The program's start: N hosts on their windows, each loading the same movie; with one
// shared engine (argument 1) the document is compiled once, with an engine each (0) N times.
void BM_StartMovieHosts(benchmark::State& state) {
    constexpr int kHosts = 13;
    const bool shared = state.range(0) == 1;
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
BENCHMARK(BM_StartMovieHosts)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace
