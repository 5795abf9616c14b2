#include <benchmark/benchmark.h>
#include <dlfcn.h>

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <memory>

#include "app/show_timer.h"
#include "app/startup.h"
#include "hosts/mpv/mpv_player.h"
#include "mpv_test_util.h"
#include "playback/deck.h"
#include "selection/request_queue.h"
#include "settings/settings_store.h"
#include "support/test_engine.h"

namespace {

// The delay of the slow file system when the program runs with it (tests/tools/slow_fs.cpp
// loaded through LD_PRELOAD); 0 without it.
long slowFileSystemDelayMs() {
    using Delay = long (*)();
    const auto delay = reinterpret_cast<Delay>(dlsym(RTLD_DEFAULT, "djgrooza_slow_fs_delay_ms"));
    return delay ? delay() : 0;
}

QString slowFileSystemMarker() {
    const QString marker = qEnvironmentVariable("DJGROOZA_SLOW_FS_MARKER");
    return marker.isEmpty() ? QStringLiteral("slowshare") : marker;
}

// The real show timer on real players (sound to the null output): a local song whose fade point
// comes after 20 s, then a requested song from a share that takes DJGROOZA_SLOW_FS_DELAY_MS to
// answer each open and stat (mpv looks the path up about six times to open it: 12 s at 2 s),
// then the automatic choice. Reports the longest tick from the start until the requested song
// has played a second (or 40 s have passed).
//
//   LD_PRELOAD=build/tests/libdjgrooza_slow_fs.so build/bench/djgrooza_bench
//       --benchmark_filter=LongestTick   (one command line; the marker defaults to "slowshare")
void BM_LongestTickWithTheNextTrackOnASlowShare(benchmark::State& state) {
    useSilentAudioUnlessSet();
    for (auto _ : state) {
        TestEngine t(
            [](const QString& name) { return std::make_unique<MpvPlayer>(nullptr, name); });
        Engine& dj = t.dj();
        const QString genre = t.musicRoot() + QStringLiteral("/Rock");
        const QString share = t.musicRoot() + QLatin1Char('/') + slowFileSystemMarker();
        QDir().mkpath(genre);
        QDir().mkpath(share);
        for (int i = 0; i < 4; ++i)
            writeSineWav(genre + QStringLiteral("/Band - Song %1.mp3").arg(i), 30, 440 + 110 * i,
                         0.5);
        const QString slowSong = share + QStringLiteral("/Remote - Song.mp3");
        writeSineWav(slowSong, 30, 330, 0.5);
        t.store().WriteSetting(QStringLiteral("Folders"), genre, QStringLiteral("Rock"));
        frmMainDJ_Load(dj);
        t.store().WriteSetting(QStringLiteral("Settings"), QStringLiteral("SetFade"),
                               QStringLiteral("1"));
        t.store().WriteSetting(
            QStringLiteral("SongInfo\\") + genre + QStringLiteral("/Band - Song 0.mp3"),
            QStringLiteral("SongEnd"), QStringLiteral("40"));
        AddRequest(dj, QStringLiteral("Band - Song 0"), QStringLiteral("Rock"), QString());
        AddRequest(dj, QStringLiteral("Remote - Song"), QString(), slowSong);
        PlayTrack(dj);

        qint64 longestNs = 0;
        int ticks = 0;
        QElapsedTimer run, tick, onSlowSong;
        run.start();
        QEventLoop loop;
        QTimer timer;
        QObject::connect(&timer, &QTimer::timeout, &loop, [&] {
            tick.start();
            DJTimer_Timer(dj);
            longestNs = std::max(longestNs, tick.nsecsElapsed());
            ++ticks;
            const bool slowSongPlays = dj.sv.strCurrentTrackPath == slowSong &&
                                       dj.objCurrentPlayer->PlayState() == MediaPlayer::kPlaying;
            if (slowSongPlays && !onSlowSong.isValid()) onSlowSong.start();
            if ((onSlowSong.isValid() && onSlowSong.elapsed() > 1000) || run.elapsed() > 40000)
                loop.quit();
        });
        timer.start(10);
        loop.exec();
        timer.stop();

        state.counters["longest_tick_ms"] = static_cast<double>(longestNs) / 1e6;
        state.counters["ticks"] = ticks;
        state.counters["slow_fs_delay_ms"] = static_cast<double>(slowFileSystemDelayMs());
        state.counters["slow_song_played"] = onSlowSong.isValid() ? 1 : 0;
        state.counters["errors_logged"] = static_cast<double>(t.fakes().errorLog.entries().size());
    }
}
BENCHMARK(BM_LongestTickWithTheNextTrackOnASlowShare)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->UseRealTime();

}  // namespace
