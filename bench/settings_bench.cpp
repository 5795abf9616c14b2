/*
 * Times reads, writes and listings of a SettingsStore on a file in a temporary directory. The
 * benchmarks on a warm store share one instance, filled on first use and before their timed loops;
 * the writes go to a section that no other benchmark reads. The benchmark on a store just opened
 * keeps its own file and opens it again in each iteration.
 */
#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>
#include <memory>

#include "settings/settings_store.h"

namespace {

// A store the size of a real one: a few thousand songs with their information.
struct BenchStore {
    BenchStore() : store(dir.filePath(QStringLiteral("bench.sqlite3"))) {
        for (int i = 0; i < 3000; ++i) {
            const QString section = songSection(i);
            // Songs 0, 7, 14 up to 2996 are marked Yes, 429 of the 3,000. The BPM runs from 90 to
            // 149: song 1234 gets 90 + 34 = 124.
            store.WriteSetting(section, QStringLiteral("Explicit"),
                               i % 7 == 0 ? QStringLiteral("Yes") : QStringLiteral("No"));
            store.WriteSetting(section, QStringLiteral("BPM"), QString::number(90 + i % 60));
        }
        for (int i = 0; i < 1000; ++i)
            store.WriteSetting(QStringLiteral("Packs\\Scene\\Default"),
                               QStringLiteral("background%1.swf").arg(i), QString());
    }
    // The artist number is the index itself, so no two songs share a section: 1234 gives Genre 14,
    // Artist 1234, Title 8638. The benchmarks build their names here too, and so ask for sections
    // that were written.
    static QString songSection(int i) {
        return QStringLiteral("SongInfo\\/home/ann/Music/Genre %1/Artist %2 - Title %3.mp3")
            .arg(i % 20)
            .arg(i)
            .arg(i * 7);
    }
    // Declared before the store, so that the directory exists when the store opens its file and is
    // removed only after the store is destroyed.
    QTemporaryDir dir;
    SettingsStore store;
};

BenchStore& benchStore() {
    static BenchStore instance;
    return instance;
}

void BM_ReadSettingFromCachedSection(benchmark::State& state) {
    SettingsStore& store = benchStore().store;
    const QString section = BenchStore::songSection(1234);
    for (auto _ : state)
        benchmark::DoNotOptimize(
            store.ReadSetting(section, QStringLiteral("BPM"), QStringLiteral("NULL")));
}
BENCHMARK(BM_ReadSettingFromCachedSection);

void BM_WriteSetting(benchmark::State& state) {
    SettingsStore& store = benchStore().store;
    int i = 0;
    for (auto _ : state) {
        ++i;
        // The keys repeat after 500 writes, so the section stops growing and a later write gives a
        // known key a new value: song1 gets 1, then 501.
        store.WriteSetting(QStringLiteral("Trends\\MostPicked"),
                           QStringLiteral("/home/ann/Music/song%1.mp3").arg(i % 500),
                           QString::number(i));
    }
}
BENCHMARK(BM_WriteSetting);

void BM_ListSectionOf1000Keys(benchmark::State& state) {
    SettingsStore& store = benchStore().store;
    for (auto _ : state)
        benchmark::DoNotOptimize(store.ListSettings(QStringLiteral("Packs\\Scene\\Default")));
}
BENCHMARK(BM_ListSectionOf1000Keys)->Unit(benchmark::kMicrosecond);

// What the genre browser does for a 3,000-song folder with the explicit filter on.
void BM_ExplicitReadsOf3000SongsWarm(benchmark::State& state) {
    SettingsStore& store = benchStore().store;
    QStringList sections;
    // The names are built ahead of the loop, so that formatting them is not timed.
    for (int i = 0; i < 3000; ++i) sections.append(BenchStore::songSection(i));
    for (auto _ : state) {
        int explicitSongs = 0;
        for (const QString& section : sections)
            explicitSongs +=
                store.ReadSetting(section, QStringLiteral("Explicit")) == QLatin1String("Yes");
        benchmark::DoNotOptimize(explicitSongs);
    }
}
BENCHMARK(BM_ExplicitReadsOf3000SongsWarm)->Unit(benchmark::kMillisecond);

// The same on a store just opened, so that every section is read from the file.
void BM_ExplicitReadsOf3000SongsOnAJustOpenedStore(benchmark::State& state) {
    // A file of its own: the store holds its file for itself while it is open.
    static QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("cold.sqlite3"));
    // The library may call this function several times to settle the iteration count; the file is
    // filled only the first time. The batch and then the writer are destroyed at the closing
    // brace, before the loop opens the same file.
    if (!QFile::exists(path)) {
        SettingsStore writer(path);
        SettingsStore::Batch batch(writer);
        for (int i = 0; i < 3000; ++i)
            writer.WriteSetting(BenchStore::songSection(i), QStringLiteral("Explicit"),
                                i % 7 == 0 ? QStringLiteral("Yes") : QStringLiteral("No"));
    }
    QStringList sections;
    for (int i = 0; i < 3000; ++i) sections.append(BenchStore::songSection(i));
    for (auto _ : state) {
        state.PauseTiming();
        auto store = std::make_unique<SettingsStore>(path);
        state.ResumeTiming();
        int explicitSongs = 0;
        for (const QString& section : sections)
            explicitSongs +=
                store->ReadSetting(section, QStringLiteral("Explicit")) == QLatin1String("Yes");
        benchmark::DoNotOptimize(explicitSongs);
        state.PauseTiming();
        // Closed by hand while the timer is paused; left to the end of the scope, the closing
        // would be timed. The timer must run again before the iteration ends, since the next pause
        // expects it running.
        store.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ExplicitReadsOf3000SongsOnAJustOpenedStore)->Unit(benchmark::kMillisecond);

}  // namespace
