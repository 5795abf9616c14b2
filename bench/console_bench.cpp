#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>

#include "console/console_window.h"
#include "console/finish_settings.h"
#include "core/settings_keys.h"
#include "core/start_values.h"
#include "settings/settings_store.h"
#include "support/test_engine.h"

namespace {

// Closing the console after the music tab was shown, with 100 ticked music locations of five
// songs each: every flag, the whole "Folders" section, the genres and the newest song date.
void BM_FinishSettingsWith100MusicLocations(benchmark::State& state) {
    TestEngine t;
    Engine& dj = t.dj();
    dj.sv.intTwipsPerPixelX = dj.sv.intTwipsPerPixelY = 15;
    applyStartValues(dj);
    for (int i = 0; i < 100; ++i) {
        const QString folder =
            t.musicRoot() + QStringLiteral("/Genre%1").arg(i, 3, 10, QChar(u'0'));
        QDir().mkpath(folder);
        for (int song = 0; song < 5; ++song)
            QFile(folder + QStringLiteral("/song%1.mp3").arg(song)).open(QIODevice::WriteOnly);
        t.store().WriteSetting(kAvailableFoldersSection, folder, QDir(folder).dirName());
        t.store().WriteSetting(kFoldersSection, folder, QDir(folder).dirName());
    }
    LoadConsole(dj);
    swfConsole_FSCommand(dj, QStringLiteral("_level0.clothesTab"));
    for (auto _ : state) {
        FinishSettings(dj);
        benchmark::DoNotOptimize(dj.sv.strNewestSongDate);
    }
    if (dj.sv.varGenreFolders.size() != 101 || t.cboGenres.ListCount() != 102)
        state.SkipWithError("the locations did not all become genres");
}
BENCHMARK(BM_FinishSettingsWith100MusicLocations)->Unit(benchmark::kMillisecond);

}  // namespace
