#include <benchmark/benchmark.h>

#include "controller/controller_commands.h"
#include "deck_song.h"

namespace {

// One controller command from the movie's FSCommand to the variables written back into it
// ("stateVar", and "lyricsVar" for the explicit toggle), on the fake hosts with the settings
// store on disk. The argument picks the command: 0 the volume slider, 1 the explicit toggle,
// which stores the song's mark.
void BM_ControllerCommandRoundTrip(benchmark::State& state) {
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
    const bool explicitToggle = state.range(0) == 1;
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
BENCHMARK(BM_ControllerCommandRoundTrip)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
