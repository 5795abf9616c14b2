#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include "analysis/analysis_queue.h"
#include "analysis/song_analysis.h"
#include "cross_fade_deck.h"
#include "support/test_audio.h"

namespace {

constexpr double kSongSeconds = 60;

// Minute-long stereo drum loops at four tempos, as MP3 the way a library holds them; made once.
const QStringList& songs() {
    static QTemporaryDir dir;
    static QStringList paths;
    if (paths.isEmpty()) {
        for (double bpm : {96.0, 118.0, 128.0, 150.0}) {
            const QString wav = dir.filePath(QStringLiteral("loop.wav"));
            const int bars = int(kSongSeconds * bpm / 240);
            TestSound().beats(bpm, bars, true).writeWav(wav);
            paths.append(dir.filePath(QStringLiteral("loop %1.mp3").arg(bpm)));
            if (!encodeWithFfmpeg(wav, paths.last())) paths.removeLast();
        }
    }
    return paths;
}

double totalSeconds(const QStringList& paths) {
    double seconds = 0;
    for (const QString& path : paths) seconds += analyseSong(path).seconds;
    return seconds;
}

// The whole analysis (decode, loudness and sample peak, onsets and tempo, audible span) of each
// song, against FFmpeg's loudness pass alone on the same files in the same run.
void BM_AnalyseSongs(benchmark::State& state) {
    const QStringList& paths = songs();
    if (paths.isEmpty()) return state.SkipWithError("ffmpeg could not make the songs");
    const double audio = totalSeconds(paths);
    for (auto _ : state)
        for (const QString& path : paths) benchmark::DoNotOptimize(analyseSong(path).tempo);
    state.counters["songs_per_s"] =
        benchmark::Counter(double(paths.size()), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["x_real_time"] =
        benchmark::Counter(audio, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_AnalyseSongs)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);

void BM_FfmpegLoudnessPass(benchmark::State& state) {
    const QStringList& paths = songs();
    if (paths.isEmpty()) return state.SkipWithError("ffmpeg could not make the songs");
    const double audio = totalSeconds(paths);
    for (auto _ : state)
        for (const QString& path : paths) benchmark::DoNotOptimize(ffmpegLoudness(path));
    state.counters["songs_per_s"] =
        benchmark::Counter(double(paths.size()), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["x_real_time"] =
        benchmark::Counter(audio, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_FfmpegLoudnessPass)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);

// One show-timer tick during a cross-fade (fake players, virtual clock), alone and while
// background workers analyse songs as the program runs them.
void BM_TickDuringCrossFade(benchmark::State& state, bool analysing) {
    CrossFadeDeck deck(false);

    // Copies, so the queue keeps its workers busy for the whole measurement.
    QTemporaryDir copies;
    QStringList work;
    for (int i = 0; i < 40; ++i) {
        work.append(copies.filePath(QStringLiteral("song %1.mp3").arg(i)));
        QFile::copy(songs().value(i % songs().size()), work.last());
    }
    AnalysisQueue queue;
    if (analysing)
        queue.add(work, std::max(1, QThread::idealThreadCount() - 1),
                  AnalysisQueue::Priority::Background);

    for (auto _ : state) deck.tick();
    queue.stop();
    if (!deck.fading()) state.SkipWithError("the cross-fade did not run");
}
BENCHMARK_CAPTURE(BM_TickDuringCrossFade, NoAnalysis, false)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(BM_TickDuringCrossFade, WhileAnalysing, true)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
