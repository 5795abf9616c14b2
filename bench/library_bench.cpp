#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <chrono>

#include "library/folder_scan.h"
#include "library/genre_listing.h"
#include "library/music_search.h"
#include "library/popularity.h"
#include "support/test_engine.h"

// Generated trees live outside the repository and are made once, then reused.
namespace {

const QString kTreeRoot = QStringLiteral("/tmp/djgrooza-bench");

void touch(const QString& path) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_CREAT | O_WRONLY, 0644);
    if (fd >= 0) ::close(fd);
}

// Builds `root` with `make` unless a previous run completed it.
QString generatedTree(const QString& name, const std::function<void(const QString&)>& make) {
    const QString root = kTreeRoot + u'/' + name;
    const QString done = root + QStringLiteral("/.complete");
    if (!QFile::exists(done)) {
        QDir(root).removeRecursively();
        QDir().mkpath(root);
        make(root);
        touch(done);
    }
    return root;
}

// 20 collections of 1,000 album folders of 20 files: 20,021 folders, 400,000 files. Three
// albums in four hold a cover and MP3 files; the fourth holds only text files.
QString scanTree() {
    return generatedTree(QStringLiteral("scan"), [](const QString& root) {
        for (int c = 0; c < 20; ++c) {
            for (int a = 0; a < 1000; ++a) {
                const QString album =
                    QStringLiteral("%1/Collection %2/Album %3").arg(root).arg(c).arg(a);
                QDir().mkpath(album);
                for (int f = 0; f < 20; ++f) {
                    const bool music = a % 4 != 0 && f > 0;
                    touch(QStringLiteral("%1/%2 track %3.%4")
                              .arg(album)
                              .arg(f, 2, 10, QChar(u'0'))
                              .arg(a)
                              .arg(music ? QStringLiteral("mp3") : QStringLiteral("txt")));
                }
            }
        }
    });
}

// One genre folder of 3,000 songs.
QString genreTree() {
    return generatedTree(QStringLiteral("genre"), [](const QString& root) {
        for (int i = 0; i < 3000; ++i)
            touch(QStringLiteral("%1/Artist %2 - Title %3.mp3").arg(root).arg(i % 97).arg(i));
    });
}

// 25 folders of 2,000 files: 50,000 files.
QString searchTree() {
    return generatedTree(QStringLiteral("search"), [](const QString& root) {
        for (int d = 0; d < 25; ++d) {
            const QString folder = QStringLiteral("%1/Genre %2").arg(root).arg(d);
            QDir().mkpath(folder);
            for (int i = 0; i < 2000; ++i)
                touch(QStringLiteral("%1/Artist %2 - Song %3.%4")
                          .arg(folder)
                          .arg(i % 211)
                          .arg(i)
                          .arg(i % 10 == 0 ? QStringLiteral("mpg") : QStringLiteral("mp3")));
        }
    });
}

double seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// The scan of the whole tree against `find -type d` on the same tree, both warm. The store
// starts empty in every iteration, so every music folder is a fresh write.
void BM_FolderScanOf400000FilesAgainstFind(benchmark::State& state) {
    const QString root = scanTree();
    double findTotal = 0, scanTotal = 0;
    ScanOutcome outcome;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        QProcess::execute(
            QStringLiteral("sh"),
            {QStringLiteral("-c"), QStringLiteral("find \"$0\" -type d > /dev/null"), root});
        findTotal += seconds(start);
        TestEngine t;
        start = std::chrono::steady_clock::now();
        outcome = Search(t.dj(), root, [](int) { return true; });
        const double scan = seconds(start);
        scanTotal += scan;
        state.SetIterationTime(scan);
    }
    state.counters["folders"] = outcome.foldersVisited;
    state.counters["registered"] = outcome.foldersRegistered;
    state.counters["find_ms"] = 1000 * findTotal / static_cast<double>(state.iterations());
    state.counters["scan_ms"] = 1000 * scanTotal / static_cast<double>(state.iterations());
    state.counters["scan_per_find"] = scanTotal / findTotal;
}
BENCHMARK(BM_FolderScanOf400000FilesAgainstFind)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

// The genre browser's listing of a 3,000-file folder with the explicit filter on.
void BM_GenreListingOf3000SongsExplicitFilterOn(benchmark::State& state) {
    const QString folder = genreTree() + u'/';
    TestEngine t;
    t.sv().blnFilterExplicit = true;
    const QStringList names = QDir(folder).entryList(QDir::Files);
    for (int i = 0; i < names.size(); i += 10)
        t.store().WriteSetting(QStringLiteral("SongInfo\\") + folder + names[i],
                               QStringLiteral("Explicit"), QStringLiteral("Yes"));
    qsizetype rows = 0;
    for (auto _ : state) {
        rows = listGenreSongs(t.dj(), folder).size();
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_GenreListingOf3000SongsExplicitFilterOn)->Unit(benchmark::kMillisecond);

// A search over 50,000 files, warm, explicit filter on, age box on "Within 1 Year" (every
// file has its date read): a needle matching 1 file in 211, and an empty needle, which stops
// at 2,000 results.
void BM_SearchOf50000Files(benchmark::State& state, const char* needle) {
    const QString root = searchTree();
    TestEngine t;
    t.sv().blnFilterExplicit = true;
    fillAgeBox(t.cboAge);
    t.cboAge.setListIndex(5);
    t.fakes().clock.set(QDateTime::currentDateTime());
    for (int d = 0; d < 25; ++d) {
        const QString folder = QStringLiteral("%1/Genre %2").arg(root).arg(d);
        t.sv().varMusicFolders.push_back({folder, QStringLiteral("Genre %1").arg(d)});
    }
    t.txtSearchMusic.setText(QString::fromUtf8(needle));
    for (auto _ : state) SearchMusic(t.dj());
    state.counters["results"] = t.lstPickList.ListCount();
}
BENCHMARK_CAPTURE(BM_SearchOf50000Files, NeedleMatching1In211, "Artist 7 -")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SearchOf50000Files, EmptyNeedleStopsAt2000, "")->Unit(benchmark::kMillisecond);

}  // namespace
