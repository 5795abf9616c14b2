#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QTimer>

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
void BM_OpenLocalMp3UntilDurationKnown(benchmark::State& state) {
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
BENCHMARK(BM_OpenLocalMp3UntilDurationKnown)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(50)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// A batch of 100 volume writes while the file plays, as every show-timer tick does for each
// player. The event loop reads mpv's replies between batches, as it does between ticks;
// `per_write` is one write.
void BM_100VolumeWritesWhilePlaying(benchmark::State& state) {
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
BENCHMARK(BM_100VolumeWritesWhilePlaying)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

double cpuSeconds(int who) {
    rusage usage{};
    ::getrusage(who, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// The CPU of playing a 10 s MP3 for 8 s to the null output, from making the player to the end:
// our player (the process's own CPU, which holds mpv's threads, while the event loop runs)
// against a bare `mpv` process playing the same file with the same output in the same run (its
// start, library loading included). `cpu_percent` is ours, `mpv_cpu_percent` the bare player's,
// both in percent of one core.
void BM_PlayerCpuAgainstBareMpv(benchmark::State& state) {
    constexpr int kPlayMs = 8000;
    const QString song = benchMedia("tagged.mp3");
    double ours = 0, bare = 0, wall = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        const double before = cpuSeconds(RUSAGE_SELF);
        clock.start();
        auto player = makeSilentPlayer();
        player->setFileName(song);
        player->Play();
        QEventLoop loop;
        QTimer::singleShot(kPlayMs, &loop, &QEventLoop::quit);
        loop.exec();
        ours += cpuSeconds(RUSAGE_SELF) - before;
        wall += static_cast<double>(clock.elapsed()) / 1000.0;
        if (player->PlayState() != MediaPlayer::kPlaying || player->CurrentPosition() < 7) {
            state.SkipWithError("our player did not play the song through");
            return;
        }
        player.reset();

        const double childrenBefore = cpuSeconds(RUSAGE_CHILDREN);
        const int status = QProcess::execute(
            QStringLiteral("mpv"), {QStringLiteral("--no-config"), QStringLiteral("--no-terminal"),
                                    QStringLiteral("--vo=null"), QStringLiteral("--ao=null"),
                                    QStringLiteral("--audio-pitch-correction=yes"),
                                    QStringLiteral("--length=%1").arg(kPlayMs / 1000), song});
        if (status != 0) {
            state.SkipWithError("no bare mpv to compare with");
            return;
        }
        bare += cpuSeconds(RUSAGE_CHILDREN) - childrenBefore;
        state.SetIterationTime(static_cast<double>(kPlayMs) / 1000.0);
    }
    state.counters["cpu_percent"] = 100 * ours / wall;
    state.counters["mpv_cpu_percent"] =
        100 * bare /
        (static_cast<double>(kPlayMs) / 1000.0 * static_cast<double>(state.iterations()));
}
BENCHMARK(BM_PlayerCpuAgainstBareMpv)->UseManualTime()->Iterations(2)->Unit(benchmark::kSecond);

}  // namespace
