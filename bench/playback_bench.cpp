#include <benchmark/benchmark.h>

#include <QFile>

#include "app/show_timer.h"
#include "core/start_values.h"
#include "playback/deck.h"
#include "support/test_engine.h"

namespace {

// One show-timer tick while two tracks cross-fade, on the fake hosts and the virtual clock.
void BM_ShowTickDuringCrossFade(benchmark::State& state) {
    TestEngine t;
    Engine& dj = t.dj();
    sharedVariables& sv = dj.sv;
    sv.intTwipsPerPixelX = sv.intTwipsPerPixelY = 15;
    applyStartValues(dj);
    sv.intIdlePeriodTicks = 200;
    dj.objCurrentPlayer = dj.players.ctlPlayer;
    dj.objOtherPlayer = dj.players.ctlPlayer2;
    t.store().WriteSetting(QStringLiteral("Settings"), QStringLiteral("SetFade"),
                           QStringLiteral("1"));
    t.store().WriteSetting(QStringLiteral("Settings"), QStringLiteral("SetTransitions"),
                           QStringLiteral("1"));
    installPlayback(dj);

    QStringList paths;
    for (const char* name : {"a.mp3", "b.mp3"}) {
        paths << t.musicRoot() + QLatin1Char('/') + QLatin1String(name);
        QFile(paths.last()).open(QIODevice::WriteOnly);
    }
    t.player(QStringLiteral("ctlPlayer")).setNextDuration(3000);
    t.player(QStringLiteral("ctlPlayer2")).setNextDuration(3000);
    int next = 0;
    dj.procedures.GetTrack = [&](const QString&) {
        sv.strCurrentTrackPath = paths[next++ % 2];
        sv.strSongTitle = QStringLiteral("Song");
        sv.strSongStart = QStringLiteral("0");
        sv.strTrackVolume = QStringLiteral("-200");
        return sv.strCurrentTrackPath;
    };
    dj.procedures.RefreshPlaylist = [] {};
    PlayTrack(dj);
    PlayNext(dj);

    for (auto _ : state) {
        // Keep both tracks inside the ramp and before the fade point, so that every tick is
        // a fading one.
        if (sv.intOtherVolume < -6000) {
            sv.intOtherVolume = -1400;
            sv.intCurrentVolume = -2000;
            dj.objCurrentPlayer->setCurrentPosition(0);
        }
        t.hosts().advance();
        DJTimer_Timer(dj);
    }
    if (!t.fakes().errorLog.entries().isEmpty() || !sv.blnFading)
        state.SkipWithError("the cross-fade did not run");
}
BENCHMARK(BM_ShowTickDuringCrossFade)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
