/*
 * Starts the next track on the idle player and makes that player the current one. FadeTheTracks
 * runs startTrack, which picks the track, loads it quietly, works out its fade point and then
 * swaps the players. Until swapPlayers runs, objOtherPlayer is the incoming player; afterwards it
 * is the outgoing one, and announceStart and setUpVideo depend on that. The deck phase, both
 * volumes and the video flags are left ready for the steps that carry on the mix.
 */
#include "playback/fade.h"

#include "core/convert.h"
#include "core/engine.h"
#include "core/failure.h"
#include "core/file_kinds.h"
#include "core/logging.h"
#include "core/settings_keys.h"
#include "core/window_helpers.h"
#include "playback/beat_mix.h"
#include "playback/deck.h"
#include "playback/deck_phase.h"
#include "playback/video_windows.h"
#include "settings/settings_store.h"

namespace {

// The stored end wins over the player's duration, so with no stored end the file must already be
// set on `incoming`. Values that round to 20 or less are stretched: 10 becomes 29, while 200 stays
// 200.
double songEnd(const QString& strSongEnd, const MediaPlayer& incoming) {
    if (strSongEnd.isEmpty()) {
        const double duration = incoming.Duration();
        return roundHalfEven(duration) <= 20 ? duration * 0.9 + 20 : duration;
    }
    const double stored = toNumber(strSongEnd);
    return roundHalfEven(stored) <= 20 ? stored * 0.9 + 20 : stored;
}

// The two pointers and intActivePlayer change together, because the video window code finds the
// current window by that number.
void swapPlayers(Engine& dj) {
    auto& sv = dj.sv;
    if (sv.intActivePlayer == 2) {
        dj.objCurrentPlayer = dj.players.ctlPlayer;
        dj.objOtherPlayer = dj.players.ctlPlayer2;
        sv.intActivePlayer = 1;
    } else {
        dj.objCurrentPlayer = dj.players.ctlPlayer2;
        dj.objOtherPlayer = dj.players.ctlPlayer;
        sv.intActivePlayer = 2;
    }
}

// The file name is appended directly, so strGraphicsPath has to end with its separator.
void playSideMovie(Engine& dj, const char* movie) {
    MovieHost& side = *dj.movies.swfAnimationsRight;
    side.setMovie(dj.sv.strGraphicsPath + QLatin1String(movie));
    side.setLoop(false);
    side.Play();
}

// The new video plays above the old one, cut out at random, until the switch.
void videoAfterVideo(Engine& dj) {
    auto& sv = dj.sv;
    sv.blnVideoMode = true;
    sv.blnScreenChangePending = false;
    dj.movies.swfPlayer->setVisible(false);
    dj.movies.swfPlayer2->setVisible(false);
    UnShapePlayers(dj);
    const ScreenMetrics& screen = dj.screen();
    for (int number : {1, 2}) {
        Window& window = playerWindow(dj, number);
        window.Move(sv.intStageLeft, 0, screen.widthTwips(), screen.heightTwips());
        windowPlayer(dj, number).Move(0, 0, window.Width(), window.Height());
    }
    // The players are already swapped, so this is the new video's window and 3 minus its number is
    // the old one's.
    Window& current = playerWindow(dj, sv.intActivePlayer);
    MakeFormVisible(dj, current);
    RandomVideoCut(dj, current, 0);
    MakeFormVisible(dj, playerWindow(dj, 3 - sv.intActivePlayer));
    // Raised last, after both windows are shown, so that the new video ends up on top.
    current.ZOrder();
}

// Compares the file kinds of the outgoing and incoming tracks. Two videos cut directly between
// windows, a change in either direction plays a side movie and leaves a screen change pending, and
// two tracks without video change nothing.
void setUpVideo(Engine& dj) {
    auto& sv = dj.sv;
    const bool outgoingVideo =
        fileKind(dj.objOtherPlayer->FileName(), LetterCase::Any) == FileKind::Video;
    const bool incomingVideo = fileKind(sv.strCurrentTrackPath, LetterCase::Any) == FileKind::Video;
    if (outgoingVideo && incomingVideo) {
        videoAfterVideo(dj);
    } else if (incomingVideo) {
        sv.blnVideoMode = true;
        sv.blnScreenChangePending = true;
        sv.intIdleTickCount = 0;
        dj.procedures.SetNewFlashCoordinates(1070, 0, -18);
        sv.blnDJIdle = false;
        dj.procedures.SetAnimation(Scene::VideoStart, QString());
        sv.blnSkipIdleRemark = true;
        playSideMovie(dj, "ScreenOpen.swf");
    } else if (outgoingVideo) {
        sv.blnVideoMode = false;
        sv.blnScreenChangePending = true;
        playSideMovie(dj, "ScreenClose.swf");
    }
}

// The cross-fade event is sent only if a different track is still sounding and no beat mix is
// under way; its false and 0 mean no beat match and no phase error.
void announceStart(Engine& dj, const QString& before) {
    const QString& track = dj.sv.strCurrentTrackPath;
    Q_EMIT dj.events.trackStarted();
    const MediaPlayer& outgoing = *dj.objOtherPlayer;
    if (!before.isEmpty() && outgoing.PlayState() == MediaPlayer::kPlaying &&
        !outgoing.FileName().isEmpty() && outgoing.FileName() != track &&
        dj.beatMix.phase == BeatMixState::Phase::Idle)
        Q_EMIT dj.events.crossFadeStarted(before, track, false, 0);
}

// Everything from asking for the track to the video set-up; empty result: nothing to start.
void startTrack(Engine& dj) {
    auto& sv = dj.sv;
    // Copied before GetTrack, since strCurrentTrackPath names the new track by the time it is
    // announced.
    const QString before = sv.strCurrentTrackPath;
    sv.strLoadedTrack = dj.procedures.GetTrack(QString());
    if (sv.strLoadedTrack.isEmpty()) {
        // Idle can be reached from every phase, and leaving here keeps the players unswapped.
        changeDeckPhase(dj, DeckPhase::Idle);
        return;
    }
    showTrackOnController(dj);
    dj.movies.swfController->SetVariable(QStringLiteral("positionVar"), sv.strCurrentArtist);
    dj.procedures.RefreshPlaylist();

    MediaPlayer& incoming = *dj.objOtherPlayer;
    // The incoming track starts 6 dB under its target. Set before the file plays, so that its
    // first sample is heard at that level and not at whatever the player had before.
    const int incomingVolume = toInt16(SetCurrentVolume(dj, sv.strControllerVolume) - 600);
    incoming.setVolume(incomingVolume);
    // A beat mix starts the track itself, on the bar, from its downbeat.
    const bool beatMixed = StartBeatMix(dj, incoming, before);
    if (!beatMixed) {
        // At its tempo from its first sample: a rate changed while a track plays breaks its sound.
        attempt(lcPlayback, [&] { incoming.setRate(deckRate(dj)); });
        incoming.setFileName(sv.strLoadedTrack);
    }
    const double end = songEnd(sv.strSongEnd, incoming);
    const bool fadeEarly =
        dj.store.ReadSetting(kSettingsSection, kSetFadeKey) == QLatin1String("1");
    // With the early fade on, an end of 200 gives 180. An end of 0 is first stretched to 20, then
    // drops to 0 and is raised to 10 below.
    sv.lngFadePoint = toInt32(fadeEarly ? end - 20 : end);
    if (sv.lngFadePoint < 1) sv.lngFadePoint = 10;
    // Used up here, so that this end cannot carry over to the next track.
    sv.strSongEnd.clear();
    if (!beatMixed && !sv.strSongStart.isEmpty())
        incoming.setCurrentPosition(toInt32(sv.strSongStart));

    // The volumes change roles just as the players do, so the old value has to move before it is
    // overwritten.
    sv.intOtherVolume = sv.intCurrentVolume;
    sv.intCurrentVolume = incomingVolume;
    // Every phase may go to Fading, so the result needs no check.
    changeDeckPhase(dj, DeckPhase::Fading);
    sv.intGrabRecordSecond = toInt16(sv.lngFadePoint) - 20;

    swapPlayers(dj);
    announceStart(dj, before);
    dj.procedures.ShowTitle();
    setUpVideo(dj);
}

}  // namespace

void showLyricsOnController(Engine& dj) {
    dj.movies.swfController->SetVariable(
        QStringLiteral("lyricsVar"),
        QStringLiteral("Explicit lyrics: ") + dj.sv.strCurrentExplicit);
}

void showTrackOnController(Engine& dj) {
    const auto& sv = dj.sv;
    MovieHost& controller = *dj.movies.swfController;
    controller.SetVariable(QStringLiteral("songVar"), sv.strSongTitle);
    controller.SetVariable(QStringLiteral("genreVar"), sv.strCurrentGenre);
    showLyricsOnController(dj);
    controller.SetVariable(QStringLiteral("artistVar"), sv.strCurrentArtist);
}

// A start that finds no track returns normally and is not retried; only a failure leads to the
// second try.
void FadeTheTracks(Engine& dj) {
    auto& sv = dj.sv;
    // VideoSwitch sets this flag, so each new track begins with its switch still to come.
    sv.blnVideoSwitched = false;
    if (attempt(lcPlayback, [&] { startTrack(dj); })) return;
    sv.arrRecentSongs.fill(QString());
    sv.intRecentIndex = 0;
    startTrack(dj);
}
