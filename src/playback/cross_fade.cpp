#include <algorithm>

#include "core/convert.h"
#include "core/engine.h"
#include "core/file_kinds.h"
#include "core/settings_keys.h"
#include "playback/beat_mix.h"
#include "playback/clips.h"
#include "playback/deck.h"
#include "playback/deck_phase.h"
#include "playback/fade.h"
#include "playback/video_windows.h"
#include "settings/settings_store.h"

namespace {

const QString kStopMusic = QStringLiteral("Stop Music");

// The outgoing track has ended or faded out: show the right windows, then park the player
// stopped and silent on the next track, which it opens in the background.
void retireOutgoing(Engine& dj) {
    auto& sv = dj.sv;
    const bool currentIsVideo =
        fileKind(dj.objCurrentPlayer->FileName(), LetterCase::Any) == FileKind::Video;
    if (!sv.blnVideoSwitched && currentIsVideo) {
        VideoSwitch(dj);
    } else if (!currentIsVideo) {
        dj.windows.frmPlayer->setVisible(false);
        dj.windows.frmPlayer2->setVisible(false);
    }
    MediaPlayer& other = *dj.objOtherPlayer;
    other.setCurrentPosition(0);
    other.setVolume(-7000);
    // Opened at the rate it will enter at, since changing a waiting track's rate moves its sound.
    other.setRate(BeatMixOpeningRate(dj));
    other.preload(sv.strNextTrackPath);
}

// A free idle player follows the next track when the queue changes under it, so that the fade
// point finds the track open instead of opening it inside a tick.
void keepNextTrackOpen(Engine& dj) {
    MediaPlayer& idle = *dj.objOtherPlayer;
    if (idle.PlayState() == MediaPlayer::kStopped && idle.FileName() != dj.sv.strNextTrackPath) {
        idle.setRate(BeatMixOpeningRate(dj));
        idle.preload(dj.sv.strNextTrackPath);
    }
}

// The fade waits, tick by tick, while the next track is still opening; the player gives up on
// a file that takes too long, so the wait is bounded.
bool nextTrackOpening(Engine& dj) { return dj.objOtherPlayer->preloading(); }

void rampVolumes(Engine& dj) {
    auto& sv = dj.sv;
    const int target = SetCurrentVolume(dj, sv.strControllerVolume);
    if (sv.intCurrentVolume < target) {
        sv.intCurrentVolume += 10;
        sv.intOtherVolume -= 2;
    } else {
        sv.intCurrentVolume = SetCurrentVolume(dj, sv.strControllerVolume);
        sv.intOtherVolume -= 6;
        sv.intCurrentVolume += 2;
    }
}

void playTransition(Engine& dj) {
    auto& sv = dj.sv;
    // Marked first: a clip that cannot be opened is reported once, not on every tick.
    sv.blnTransitionPlayed = true;
    if (sv.intTransitionCount > 0 && !sv.arrTransitionClips.isEmpty()) {
        const int count = std::min<int>(sv.intTransitionCount, sv.arrTransitionClips.size());
        const int i = static_cast<int>(Int(dj.random().Rnd() * count));
        PlayClip(dj, sv.strWordsPath + sv.arrTransitionClips[i].first);
    }
    dj.procedures.SetNewFlashCoordinates(480, 80, 275);
    dj.procedures.SetAnimation(Scene::Scratch, QString());
}

void grabRecord(Engine& dj) {
    auto& sv = dj.sv;
    sv.blnRecordGrabbed = true;
    dj.procedures.SetNewFlashCoordinates(500, 50, 165);
    sv.blnDJIdle = true;
    sv.intIdleTickCount = 0;
    dj.procedures.SetAnimation(Scene::GrabRecord, QString());
    sv.blnDJIdle = false;
}

}  // namespace

void CrossFade(Engine& dj) {
    auto& sv = dj.sv;
    dj.procedures.TalkCheck();

    const MediaPlayer& other = *dj.objOtherPlayer;
    if (other.PlayState() == MediaPlayer::kPlaying &&
        (other.CurrentPosition() == other.Duration() || other.Volume() < -6998))
        retireOutgoing(dj);
    keepNextTrackOpen(dj);

    const bool beatMixVolumes = BeatMixStep(dj);
    if (sv.blnFading && !beatMixVolumes) rampVolumes(dj);
    if (sv.intOtherVolume < -7000) {
        sv.intOtherVolume = -7000;
        changeDeckPhase(dj, DeckPhase::Playing);
    }

    const double exactPosition = dj.objCurrentPlayer->CurrentPosition();
    const double position = roundHalfEven(exactPosition);
    const int fadePoint = toInt16(sv.lngFadePoint);
    if (!sv.blnTransitionPlayed && position >= fadePoint - 2 &&
        dj.store.ReadSetting(kSettingsSection, kSetTransitionsKey) == QLatin1String("1"))
        playTransition(dj);

    if (position >= sv.intGrabRecordSecond && !sv.blnRecordGrabbed) grabRecord(dj);

    if (sv.strSongTitle == kStopMusic) return;
    const bool fadePointReached = position >= fadePoint || BeatMixDue(dj, exactPosition);
    if (!fadePointReached && position != -1) {
        // A rewind or the scrubber took the track back before its fade point.
        if (dj.deckPhase == DeckPhase::WaitingForPreload) changeDeckPhase(dj, DeckPhase::Playing);
        return;
    }
    if (nextTrackOpening(dj)) {
        // A ramp still running goes on while the deck waits.
        if (dj.deckPhase == DeckPhase::Playing) changeDeckPhase(dj, DeckPhase::WaitingForPreload);
        return;
    }
    dj.beatMix.armed = true;
    FadeTheTracks(dj);
    if (fadePointReached) {
        sv.blnTransitionPlayed = false;
        sv.blnRecordGrabbed = false;
    }
}
