#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QLocalSocket>

#include "remote/remote_server.h"
#include "support/test_engine.h"

namespace {

// The control socket's server on `dj` and a script's client connected to it, in one process;
// false (the benchmark skipped) when the server cannot listen.
bool connectClient(benchmark::State& state, TestEngine& t, RemoteServer& server,
                   QLocalSocket& client) {
    QString problem;
    const QString path = t.appPath() + QStringLiteral("/control");
    if (!server.listen(path, &problem)) {
        state.SkipWithError(qPrintable(problem));
        return false;
    }
    client.connectToServer(path);
    client.waitForConnected(1000);
    return true;
}

// The next line the server sent, the event loop turned by hand; empty after a second without.
QByteArray readLine(QLocalSocket& client) {
    const QDeadlineTimer deadline(1000);
    while (!client.canReadLine() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    return client.readLine();
}

// One request through the control socket and its reply read back: a script's client and the
// server in one process, the event loop turned by hand: the scene (a number), and a queue of
// 100 entries.
void BM_RemoteGetRoundTrip(benchmark::State& state, bool queue) {
    TestEngine t;
    Engine& dj = t.dj();
    if (queue) {
        for (int i = 0; i < 100; ++i)
            dj.sv.arrPlaylist.append(
                {.genre = QStringLiteral("Rock"),
                 .name = QStringLiteral("Band - Song %1").arg(i),
                 .path = t.musicRoot() + QStringLiteral("/Rock/Band - Song %1.mp3").arg(i)});
    }
    RemoteServer server(dj);
    QLocalSocket client;
    if (!connectClient(state, t, server, client)) return;
    const QByteArray request = queue ? R"({"command":["get","queue"]})"
                                       "\n"
                                     : R"({"command":["get","scene"]})"
                                       "\n";
    qint64 replyBytes = 0;
    for (auto _ : state) {
        client.write(request);
        client.flush();
        replyBytes += readLine(client).size();
    }
    if (replyBytes == 0) state.SkipWithError("no reply");
    state.SetBytesProcessed(replyBytes);
}
BENCHMARK_CAPTURE(BM_RemoteGetRoundTrip, Scene, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_RemoteGetRoundTrip, QueueOf100, true)->Unit(benchmark::kMicrosecond);

// From the show's change to the event line read by an observing script: the server writes the
// line the moment the show reports the change.
void BM_RemoteEventReachesObserver(benchmark::State& state) {
    TestEngine t;
    Engine& dj = t.dj();
    RemoteServer server(dj);
    QLocalSocket client;
    if (!connectClient(state, t, server, client)) return;
    client.write(R"({"command":["observe","scene-changed"]})"
                 "\n");
    client.flush();
    readLine(client);
    int scene = 0;
    qint64 events = 0;
    for (auto _ : state) {
        Q_EMIT dj.events.sceneChanged(++scene);
        if (readLine(client).contains("scene-changed")) ++events;
    }
    if (events != static_cast<qint64>(state.iterations())) state.SkipWithError("an event was lost");
}
BENCHMARK(BM_RemoteEventReachesObserver)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
