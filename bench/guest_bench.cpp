#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTcpSocket>
#include <algorithm>
#include <vector>

#include "app/show_timer.h"
#include "core/start_values.h"
#include "guest/guest_api.h"
#include "guest/guest_server.h"
#include "show/camera.h"
#include "support/test_engine.h"

namespace {

constexpr int kGenres = 20;
constexpr int kSongsPerGenre = 2500;
// What guests type: one word, two words, an artist, a word that finds nothing.
const char* const kSearches[] = {"song 12", "artist 7", "love", "artist 3 song 99", "zzz"};

// 50,000 songs in 20 genre folders, the music locations guests browse.
struct GuestBench {
    GuestBench() {
        Engine& dj = t.dj();
        applyStartValues(dj);
        for (int g = 0; g < kGenres; ++g) {
            const QString folder = t.musicRoot() + QStringLiteral("/Genre %1").arg(g);
            QDir().mkpath(folder);
            for (int s = 0; s < kSongsPerGenre; ++s)
                QFile(folder + QStringLiteral("/Artist %1 - Song %2.mp3").arg(g).arg(s))
                    .open(QIODevice::WriteOnly);
            t.sv().varMusicFolders.push_back({folder, QStringLiteral("Genre %1").arg(g)});
        }
    }
    TestEngine t;
};

GuestBench& bench() {
    static GuestBench instance;
    return instance;
}

QByteArray searchRequest(int i) {
    return "GET /api/search?party=bench&q=" +
           QByteArray(kSearches[i % std::size(kSearches)]).replace(' ', '+') +
           " HTTP/1.1\r\nHost: dj\r\n\r\n";
}

// Sends a search and waits for its answer.
void ask(QTcpSocket& guest, int i) {
    guest.write(searchRequest(i));
    QByteArray answer;
    while (!answer.endsWith('}')) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
        answer += guest.readAll();
    }
}

// A guest's search answered by the API alone (no socket): searches per second.
void BM_GuestSearchOf50000Songs(benchmark::State& state) {
    GuestApi api(bench().t.dj(), QStringLiteral("bench"), "key",
                 GuestLimits{.callsPerSecond = 1 << 30});
    int i = 0;
    const auto search = [&] {
        GuestCall call;
        call.method = "GET";
        call.path = QStringLiteral("/api/search");
        call.client = QStringLiteral("10.0.0.1");
        call.query.addQueryItem(QStringLiteral("party"), QStringLiteral("bench"));
        call.query.addQueryItem(QStringLiteral("q"),
                                QLatin1String(kSearches[i++ % std::size(kSearches)]));
        return api.handle(call);
    };
    // The first search reads the folders; the measured ones use what it prepared.
    search();
    for (auto _ : state) benchmark::DoNotOptimize(search());
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GuestSearchOf50000Songs)->Unit(benchmark::kMillisecond);

// The same through the web server over a real socket on the loopback address, one guest
// asking again as soon as the answer is in: answered searches per second.
void BM_GuestSearchOverHttpOf50000Songs(benchmark::State& state) {
    GuestServer server(bench().t.dj(), QStringLiteral("bench"),
                       GuestLimits{.callsPerSecond = 1 << 30});
    server.listen({QHostAddress(QHostAddress::LocalHost)}, 0, nullptr);
    QTcpSocket guest;
    guest.connectToHost(QHostAddress::LocalHost, server.port());
    guest.waitForConnected(2000);
    ask(guest, 0);
    int i = 0;
    for (auto _ : state) ask(guest, i++);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GuestSearchOverHttpOf50000Songs)->Unit(benchmark::kMillisecond);

// The show's tick (the camera gliding) while 20 guests keep a search each in flight: the
// tick's own time, and how many searches the thread answered between two ticks.
void BM_ShowTickWhile20GuestsSearch(benchmark::State& state) {
    GuestBench& b = bench();
    Engine& dj = b.t.dj();
    auto& sv = dj.sv;
    sv.intTwipsPerPixelX = sv.intTwipsPerPixelY = 15;
    sv.blnZoomEnabled = true;
    sv.intZoomWidth = sv.intZoomTargetWidth = 1024;
    sv.intIdlePeriodTicks = 200;
    dj.objCurrentPlayer = dj.players.ctlPlayer;
    dj.objOtherPlayer = dj.players.ctlPlayer2;
    sv.intActivePlayer = 1;
    GuestServer server(dj, QStringLiteral("bench"), GuestLimits{.callsPerSecond = 1 << 30});
    server.listen({QHostAddress(QHostAddress::LocalHost)}, 0, nullptr);
    std::vector<std::unique_ptr<QTcpSocket>> guests;
    for (int g = 0; g < 20; ++g) {
        // The first guest's first search, answered before the others start, reads the folders.
        guests.push_back(std::make_unique<QTcpSocket>());
        guests.back()->connectToHost(QHostAddress::LocalHost, server.port());
        guests.back()->waitForConnected(2000);
        if (g == 0) ask(*guests.back(), 0);
        guests.back()->write(searchRequest(g));
    }
    int answered = 0, sent = 20;
    std::vector<double> tickMicros;
    bool wide = false;
    for (auto _ : state) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        for (auto& guest : guests) {
            if (!guest->readAll().endsWith('}')) continue;
            ++answered;
            guest->write(searchRequest(sent++));
        }
        if (!sv.blnZoomingWidth && !sv.blnZoomingLeft && !sv.blnZoomingTop) {
            wide = !wide;
            wide ? SetNewFlashCoordinates(dj, 1070, 0, -18)
                 : SetNewFlashCoordinates(dj, 480, 80, 275);
        }
        b.t.hosts().advance();
        QElapsedTimer tick;
        tick.start();
        DJTimer_Timer(dj);
        tickMicros.push_back(static_cast<double>(tick.nsecsElapsed()) / 1e3);
    }
    std::sort(tickMicros.begin(), tickMicros.end());
    state.counters["tick_p50_us"] = tickMicros[tickMicros.size() / 2];
    state.counters["tick_p99_us"] = tickMicros[tickMicros.size() * 99 / 100];
    state.counters["searches_answered"] = answered;
}
BENCHMARK(BM_ShowTickWhile20GuestsSearch)->Iterations(300)->Unit(benchmark::kMillisecond);

}  // namespace
