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

}  // namespace
