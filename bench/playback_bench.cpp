#include <benchmark/benchmark.h>

#include "cross_fade_deck.h"

namespace {

// One show-timer tick while two tracks cross-fade, on the fake hosts and the virtual clock.
void BM_ShowTickDuringCrossFade(benchmark::State& state) {
    CrossFadeDeck deck(true);
    for (auto _ : state) deck.tick();
    if (!deck.t.fakes().errorLog.entries().isEmpty() || !deck.fading())
        state.SkipWithError("the cross-fade did not run");
}
BENCHMARK(BM_ShowTickDuringCrossFade)->Repetitions(5)->ReportAggregatesOnly(true);

// The show clock woken 100 ms late, as after a slow frame of the stage: it runs the ten steps it
// missed at once. Against ten times the tick above, what the catching up itself costs.
void BM_ShowClockCatchingUpTenMissedSteps(benchmark::State& state) {
    CrossFadeDeck deck(true);
    Engine& dj = deck.t.dj();
    dj.tick = [&deck] { deck.tick(); };
    qint64 now = 0;
    dj.DJTimer.setClock([&now] { return now; });
    dj.DJTimer.start();
    for (auto _ : state) {
        now += 10 * ShowClock::kStepMs * 1000 * 1000;
        dj.DJTimer.catchUp();
    }
    dj.DJTimer.stop();
    if (dj.DJTimer.steps() != 10 * qint64(state.iterations()) || !deck.fading())
        state.SkipWithError("the clock did not run every missed step of the cross-fade");
}
BENCHMARK(BM_ShowClockCatchingUpTenMissedSteps)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
