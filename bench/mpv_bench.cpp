#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include "hosts/mpv/mpv_player.h"

namespace {

QString benchMedia(const char* name) {
    return QStringLiteral(DJ_TEST_DATA_DIR "/") + QString::fromUtf8(name);
}

std::unique_ptr<MpvPlayer> makeSilentPlayer() {
    if (!qEnvironmentVariableIsSet("DJGROOZA_AO")) qputenv("DJGROOZA_AO", "null");
    return std::make_unique<MpvPlayer>(nullptr, QStringLiteral("ctlPlayer"));
}

// Opening a local MP3 until its duration is known, as the next track is loaded.
void BM_SetFileNameLocalMp3(benchmark::State& state) {
    auto player = makeSilentPlayer();
    const QString songs[] = {benchMedia("tagged.mp3"), benchMedia("untagged.mp3")};
    int next = 0;
    for (auto _ : state) {
        player->setFileName(songs[next]);
        next = 1 - next;
        state.PauseTiming();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SetFileNameLocalMp3)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(50)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// Volume writes while the file plays, as every show-timer tick does for each player. The event
// loop reads mpv's replies between batches, as it does between ticks; `per_write` is one write.
void BM_SetVolume(benchmark::State& state) {
    constexpr int kBatch = 100;
    auto player = makeSilentPlayer();
    player->setFileName(benchMedia("tagged.mp3"));
    int volume = -600;
    for (auto _ : state) {
        for (int i = 0; i < kBatch; ++i) {
            player->setVolume(volume);
            volume = volume == -600 ? -610 : -600;
        }
        state.PauseTiming();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["per_write"] = benchmark::Counter(
        kBatch, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_SetVolume)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
