/*
 * Times DJTimer_Timer under a load kept up for the whole run. The setup starts a song on one
 * player and speech on another; the loop then sends the camera to a new position whenever it has
 * come to rest, advances the fake hosts and runs the tick. Each repetition builds its own engine.
 */
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>

#include "app/show_timer.h"
#include "core/start_values.h"
#include "show/camera.h"
#include "show/speech.h"
#include "support/test_engine.h"

namespace {

// One show-timer tick while the camera glides and the DJ speaks over a playing track, on the
// fake hosts and the virtual clock.
void BM_TickWhileTheCameraGlidesAndTheDJSpeaks(benchmark::State& state) {
    TestEngine t;
    Engine& dj = t.dj();
    sharedVariables& sv = dj.sv;
    sv.intTwipsPerPixelX = sv.intTwipsPerPixelY = 15;
    applyStartValues(dj);
    sv.intIdlePeriodTicks = 200;
    sv.blnZoomEnabled = true;
    sv.intZoomWidth = sv.intZoomTargetWidth = 1024;
    dj.objCurrentPlayer = dj.players.ctlPlayer;
    dj.objOtherPlayer = dj.players.ctlPlayer2;
    sv.intActivePlayer = 1;

    const QString song = t.musicRoot() + QStringLiteral("/song.mp3");
    // The temporary QFile leaves an empty file behind; the length comes from the fake player, as
    // for the words below.
    QFile(song).open(QIODevice::WriteOnly);
    t.player(QStringLiteral("ctlPlayer")).setDurationFor(song, 36000);
    dj.players.ctlPlayer->setFileName(song);
    QDir(t.appPath()).mkpath(QStringLiteral("DJWords"));
    const QString words = sv.strWordsPath + QStringLiteral("Hello.wav");
    QFile(words).open(QIODevice::WriteOnly);
    t.player(QStringLiteral("ctlPlayer3")).setDurationFor(words, 36000);
    SaySomething(dj, QStringLiteral("Hello.wav"));

    bool wide = false;
    for (auto _ : state) {
        if (!sv.blnZoomingWidth && !sv.blnZoomingLeft && !sv.blnZoomingTop) {
            wide = !wide;
            // The first pass takes 1070, 0, -18, the next 480, 80, 275, so each glide has a
            // distance to cover.
            wide ? SetNewFlashCoordinates(dj, 1070, 0, -18)
                 : SetNewFlashCoordinates(dj, 480, 80, 275);
        }
        t.hosts().advance();
        DJTimer_Timer(dj);
    }
    // Checked once after the loop, so that a run whose speech ended early gives an error instead
    // of a time.
    if (!t.fakes().errorLog.entries().isEmpty() || !sv.blnDJTalking)
        state.SkipWithError("the DJ stopped talking or the tick failed");
}
BENCHMARK(BM_TickWhileTheCameraGlidesAndTheDJSpeaks)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
