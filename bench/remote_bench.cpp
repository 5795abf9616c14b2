#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QLocalSocket>

#include "remote/remote_server.h"
#include "support/test_engine.h"

namespace {

// One request through the control socket and its reply read back: a script's client and the
// server in one process, the event loop turned by hand: the scene (a number), and a queue of
// 100 entries.
void BM_RemoteGetRoundTrip(benchmark::State& state, bool queue) {
    TestEngine t;
    Engine& dj = t.dj();
    if (queue) {
        dj.sv.intPlaylistCount = 100;
        for (int i = 0; i < 100; ++i)
            dj.sv.arrPlaylist[static_cast<size_t>(i)] = {
                QString(), QStringLiteral("Rock"), QStringLiteral("Band - Song %1").arg(i),
                t.musicRoot() + QStringLiteral("/Rock/Band - Song %1.mp3").arg(i)};
    }
    RemoteServer server(dj);
    QString problem;
    const QString path = t.appPath() + QStringLiteral("/control");
    if (!server.listen(path, &problem)) {
        state.SkipWithError(qPrintable(problem));
        return;
    }
    QLocalSocket client;
    client.connectToServer(path);
    client.waitForConnected(1000);
    const QByteArray request = queue ? R"({"command":["get","queue"]})"
                                       "\n"
                                     : R"({"command":["get","scene"]})"
                                       "\n";
    qint64 replyBytes = 0;
    for (auto _ : state) {
        client.write(request);
        client.flush();
        const QDeadlineTimer deadline(1000);
        while (!client.canReadLine() && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents);
        replyBytes += client.readLine().size();
    }
    if (replyBytes == 0) state.SkipWithError("no reply");
    state.SetBytesProcessed(replyBytes);
}
BENCHMARK_CAPTURE(BM_RemoteGetRoundTrip, Scene, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_RemoteGetRoundTrip, QueueOf100, true)->Unit(benchmark::kMicrosecond);

}  // namespace
