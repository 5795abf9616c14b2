#include <benchmark/benchmark.h>
#include <utime.h>

#include <QDir>
#include <QFile>
#include <algorithm>
#include <chrono>
#include <numeric>
#include <vector>

#include "core/settings_keys.h"
#include "core/start_values.h"
#include "library/dir_listing.h"
#include "library/track_identity.h"
#include "selection/choose_song.h"
#include "selection/install_selection.h"
#include "settings/settings_store.h"
#include "support/test_engine.h"

namespace {

constexpr int kGenres = 20;
constexpr int kSongsPerGenre = 2500;

void setDate(const QString& path, time_t seconds) {
    const utimbuf times{seconds, seconds};
    utime(QFile::encodeName(path).constData(), &times);
}

// 50,000 songs in 20 genre folders, all from the folders' own month (popularity 100: about one
// draw in a hundred passes), with song information for every tenth song.
struct BenchLibrary {
    BenchLibrary() {
        Engine& dj = t.dj();
        installSelection(dj);
        applyStartValues(dj);
        auto& sv = t.sv();
        sv.blnFilterExplicit = true;
        const time_t date = QDateTime::currentSecsSinceEpoch() - 3 * 24 * 3600;
        for (int g = 0; g < kGenres; ++g) {
            const QString folder = t.musicRoot() + QStringLiteral("/Genre %1").arg(g);
            QDir().mkpath(folder);
            for (int s = 0; s < kSongsPerGenre; ++s) {
                const QString path =
                    folder + QStringLiteral("/Artist %1 - Song %2.mp3").arg(g).arg(s);
                QFile file(path);
                file.open(QIODevice::WriteOnly);
                file.close();
                setDate(path, date);
                if (s % 10 == 0) {
                    t.store().WriteSetting(songInfoSection(path), QStringLiteral("BPM"),
                                           QString::number(90 + s % 60));
                    t.store().WriteSetting(
                        songInfoSection(path), QStringLiteral("Explicit"),
                        s % 70 == 0 ? QStringLiteral("Yes") : QStringLiteral("No"));
                }
            }
            setDate(folder, date);
            sv.varGenreFolders.push_back({folder, QStringLiteral("Genre %1").arg(g)});
        }
        // The mix folder is the last location, as in a real table.
        sv.varGenreFolders.push_back(
            {t.appPath() + QStringLiteral("/Mixes"), QStringLiteral("Mixes")});
        sv.strNextTrackPath = sv.varGenreFolders[0].path + QStringLiteral("/Artist 0 - Song 0.mp3");
    }
    TestEngine t;
};

BenchLibrary& library() {
    static BenchLibrary instance;
    return instance;
}

double percentile(std::vector<double> values, double p) {
    std::sort(values.begin(), values.end());
    return values[static_cast<size_t>(p * static_cast<double>(values.size() - 1))];
}

// One automatic choice per iteration; the counters give the distribution of the call time and
// of the candidates per call (random draws / 3: genre, file, acceptance). With a separation,
// each chosen song counts as played, so the choice keeps its artist (one per genre folder) and
// the four before it apart.
void measureChoice(benchmark::State& state, int artistSeparation) {
    BenchLibrary& lib = library();
    Engine& dj = lib.t.dj();
    auto& sv = lib.t.sv();
    lib.t.store().WriteSetting(kSettingsSection, kArtistSeparationKey,
                               QString::number(artistSeparation));
    sv.arrPlayedArtists.fill(QString());
    ScriptedRandom& random = lib.t.fakes().random;
    std::vector<double> micros, candidates;
    for (auto _ : state) {
        sv.arrPlaylist.clear();
        lib.t.lstPlayList.Clear();
        const int drawsBefore = random.draws();
        const auto start = std::chrono::steady_clock::now();
        const QString chosen = ChooseSong(dj);
        const auto end = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(chosen);
        if (artistSeparation > 0) rememberPlayedArtist(sv, chosen);
        micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
        candidates.push_back((random.draws() - drawsBefore) / 3.0);
    }
    lib.t.store().WriteSetting(kSettingsSection, kArtistSeparationKey, QStringLiteral("0"));
    state.counters["p50_us"] = percentile(micros, 0.50);
    state.counters["p99_us"] = percentile(micros, 0.99);
    // The first call lists every folder it draws from for the first time.
    state.counters["first_us"] = micros.front();
    state.counters["max_warm_us"] = percentile({micros.begin() + 1, micros.end()}, 1.0);
    state.counters["cand_mean"] =
        std::accumulate(candidates.begin(), candidates.end(), 0.0) / candidates.size();
    state.counters["cand_p50"] = percentile(candidates, 0.50);
    state.counters["cand_p90"] = percentile(candidates, 0.90);
    state.counters["cand_p99"] = percentile(candidates, 0.99);
    state.counters["cand_max"] = percentile(candidates, 1.0);
}

void BM_ChooseSongFrom50000Songs(benchmark::State& state) { measureChoice(state, 0); }
BENCHMARK(BM_ChooseSongFrom50000Songs)->Iterations(3000)->Unit(benchmark::kMicrosecond);

void BM_ChooseSongFrom50000SongsWithArtistSeparation5(benchmark::State& state) {
    measureChoice(state, 5);
}
BENCHMARK(BM_ChooseSongFrom50000SongsWithArtistSeparation5)
    ->Iterations(3000)
    ->Unit(benchmark::kMicrosecond);

// What one draw would cost if it listed its folder afresh.
void BM_ListFolderOf2500Songs(benchmark::State& state) {
    const QString folder = library().t.sv().varGenreFolders[0].path;
    for (auto _ : state) benchmark::DoNotOptimize(listFileNames(folder, false));
}
BENCHMARK(BM_ListFolderOf2500Songs)->Unit(benchmark::kMicrosecond);

}  // namespace
