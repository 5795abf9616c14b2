/*
 * Advances playback by one track: the prepared next-track fields are copied into the current ones,
 * then the track after is prepared in their place. GetTrack wraps this in the failure handling
 * that GetNextTrackInfo leaves to its caller. The state lives in the engine's shared variables,
 * including the tempo ratio, which one call stores and the next one reads.
 */
#include "selection/next_track.h"

#include <cmath>

#include "core/convert.h"
#include "core/engine.h"
#include "core/failure.h"
#include "core/logging.h"
#include "library/track_identity.h"
#include "selection/choose_song.h"
#include "selection/request_queue.h"
#include "selection/track_info.h"

namespace {

double numberOr(const QString& text, double fallback) {
    double value = fallback;
    attempt(lcSelection, [&] { value = toNumber(text); });
    return value;
}

void matchTempo(Engine& dj) {
    auto& sv = dj.sv;
    double oldTempo = 0;
    double newTempo = 0;
    const bool numbers = attempt(lcSelection, [&] {
        oldTempo = toNumber(sv.strCurrentBPM);
        newTempo = toNumber(sv.strNextBPM);
    });
    // A tempo below 1 has no whole beats to divide by: no match.
    if (numbers && Int(oldTempo) >= 1 && Int(newTempo) >= 1 &&
        std::fabs(newTempo - oldTempo * numberOr(sv.strTempoRatio, 1)) < kTempoMatchRange) {
        // Scales the new track to the old one's tempo: 120 followed by 124 at ratio 1 differs by
        // 4, so 120 / 124, about 0.968, is stored.
        sv.strTempoRatio = toText(Int(oldTempo) / Int(newTempo));
        dj.procedures.SetNewFlashCoordinates(1070, 0, -18);
        return;
    }
    sv.strTempoRatio = QStringLiteral("1");
}

}  // namespace

QString GetTrack(Engine& dj, const QString&) {
    const bool prepared = attempt(
        [&] {
            dj.random().Randomize();
            GetNextTrackInfo(dj, QString());
        },
        [&](const Failure& failure) {
            if (failure.number() != kInvalidArgument && failure.number() != kTypeMismatch) {
                logPassedOver(lcSelection(), failure);
                return;
            }
            dj.procedures.ShowMusicLocationsMessage();
            dj.procedures.PlayStop();
        });
    // A failure after the current path was set still returns empty text.
    return prepared ? dj.sv.strCurrentTrackPath : QString();
}

void GetNextTrackInfo(Engine& dj, const QString&) {
    auto& sv = dj.sv;
    const int rows = dj.controls.lstPlayList->ListCount();
    // With a filled queue but no current track, the head is prepared before anything is copied.
    if ((rows == 0 && sv.strNextTrackPath.isEmpty()) ||
        (rows > 0 && sv.strCurrentTrackPath.isEmpty())) {
        QString head = sv.arrPlaylist.pathAt(0);
        GetTrackInfo(dj, head);
    }

    sv.strCurrentTrackPath = sv.strNextTrackPath;
    rememberPlayedArtist(sv, sv.strCurrentTrackPath);
    sv.strSongStart = sv.strNextSongStart;
    sv.strSongEnd = sv.strNextSongEnd;
    sv.strCurrentArtist = sv.strNextArtist;
    sv.strSongTitle = sv.strNextTitle;
    sv.strTrackVolume = sv.strNextVolume;
    sv.strCurrentExplicit = sv.strNextExplicit;
    sv.strCurrentGenre = sv.strNextGenre;

    // Must run while the current BPM is still the old track's; the next line overwrites it.
    matchTempo(dj);
    sv.strCurrentBPM = sv.strNextBPM;
    if (sv.strTrackVolume.isEmpty()) sv.strTrackVolume = toText(sv.intDefaultVolume);

    // Comes last because it prepares the following track, replacing the next-track fields copied
    // above.
    removeHead(dj);
}
