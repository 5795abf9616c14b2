#include <benchmark/benchmark.h>

#include "controller/controller_commands.h"
#include "deck_song.h"

namespace {

// One controller command from the movie's FSCommand to the variables written back into it
// ("stateVar", and "lyricsVar" for the explicit toggle), on the fake hosts with the settings
// store on disk: the volume slider, and the explicit toggle, which stores the song's mark.
void BM_ControllerCommandRoundTrip(benchmark::State& state, bool explicitToggle) {
    TestEngine t;
    Engine& dj = t.dj();
    sharedVariables& sv = dj.sv;
    sv.intTwipsPerPixelX = sv.intTwipsPerPixelY = 15;
    startWithSongOnDeck(t, QStringLiteral("Artist - Song.mp3"), 3600);
    sv.strCurrentExplicit = QStringLiteral("No");

    FakeMovieHost& movie = t.movie(QStringLiteral("swfController"));
    QObject::connect(&movie, &MovieHost::FSCommand,
                     [&dj](const QString& command, const QString& args) {
                         swfController_FSCommand(dj, command, args);
                     });
    const QString command =
        explicitToggle ? QStringLiteral("swfExplicit") : QStringLiteral("swfVolume");
    int step = 0;
    for (auto _ : state) {
        movie.raise(command, QString::number(step++ % 100));
        movie.clearLog();
    }
    if (movie.GetVariable(QStringLiteral("stateVar")) != QLatin1String("Playing"))
        state.SkipWithError("the play state was not reported");
}
BENCHMARK_CAPTURE(BM_ControllerCommandRoundTrip, VolumeSlider, false)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ControllerCommandRoundTrip, ExplicitToggleStoresTheMark, true)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
