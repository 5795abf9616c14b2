#include <benchmark/benchmark.h>

#include "core/settings_keys.h"
#include "cross_fade_deck.h"
#include "library/track_identity.h"
#include "playback/beat_mix.h"

namespace {

void writeGrid(SettingsStore& store, const QString& path, const char* bpm, const char* first) {
    store.WriteSetting(songInfoSection(path), kBPMKey, QLatin1String(bpm));
    store.WriteSetting(songInfoSection(path), kFirstBeatKey, QLatin1String(first));
    store.WriteSetting(songInfoSection(path), kOutroStartKey, QStringLiteral("150.250"));
}

// One show-timer tick while a beat-matched fade runs: the bar-following volumes, the phase
// bookkeeping and the check for the next mix-out point, on the fake deck.
void BM_ShowTickDuringBeatMix(benchmark::State& state) {
    CrossFadeDeck deck(false);
    Engine& dj = deck.t.dj();
    BeatMixState& mix = dj.beatMix;
    mix.phase = BeatMixState::Phase::Fading;
    mix.outAnchor = dj.objOtherPlayer->CurrentPosition();
    mix.outRate = mix.inRate = 1;
    // Long enough never to end while measured.
    mix.fadeSeconds = 1e9;
    for (auto _ : state) deck.tick();
    if (!deck.t.fakes().errorLog.entries().isEmpty() || mix.phase != BeatMixState::Phase::Fading)
        state.SkipWithError("the beat mix did not run");
}
BENCHMARK(BM_ShowTickDuringBeatMix)->Repetitions(5)->ReportAggregatesOnly(true);

// What a transition's start adds to find the entry: both songs' grids from the store and the
// bar the incoming downbeat lands on.
void BM_ComputeBeatEntry(benchmark::State& state) {
    TestEngine t;
    const QString out = t.musicRoot() + QStringLiteral("/House/A - Outgoing.mp3");
    const QString in = t.musicRoot() + QStringLiteral("/House/B - Incoming.mp3");
    writeGrid(t.store(), out, "128.0", "0.250");
    writeGrid(t.store(), in, "125.0", "0.400");
    double position = 140;
    for (auto _ : state) {
        const auto entry = planBeatEntry(beatGridOf(t.store(), out), 1, position,
                                         beatGridOf(t.store(), in), 0, 0.3);
        benchmark::DoNotOptimize(entry);
        position = position < 150 ? position + 0.01 : 140;
    }
}
BENCHMARK(BM_ComputeBeatEntry)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
