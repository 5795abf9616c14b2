/*
 * Turns the transport commands into calls on the two deck players and works out the volume, rate
 * and time display the rest of the show reads. Starting from a stopped deck and skipping both go
 * through FadeTheTracks, while pause and stop act on the players directly. The commands and the
 * play-state handler share strUserPaused: the handler undoes a pause or a start that disagrees
 * with it.
 */
#include "playback/deck.h"

#include <algorithm>

#include "core/convert.h"
#include "core/engine.h"
#include "core/file_kinds.h"
#include "playback/fade.h"
#include "playback/video_windows.h"

namespace {

const QString kStopMusic = QStringLiteral("Stop Music");
const QString kYes = QStringLiteral("Yes");
const QString kNo = QStringLiteral("No");

void refreshPlaylist(Engine& dj) { dj.procedures.RefreshPlaylist(); }

QString twoDigits(int value) {
    const QString text = QString::number(value);
    return text.size() == 1 ? QStringLiteral("0") + text : text;
}

}  // namespace

void PlayTrack(Engine& dj) {
    auto& sv = dj.sv;
    sv.blnEffectEntering = false;
    MediaPlayer& current = *dj.objCurrentPlayer;
    switch (current.PlayState()) {
        case MediaPlayer::kPaused:
            // Set before the player changes state, since the handler stops a player that starts
            // while this still says Yes, and restarts one that pauses while it does not.
            sv.strUserPaused = kNo;
            current.Play();
            break;
        case MediaPlayer::kPlaying:
            sv.strUserPaused = kYes;
            current.Pause();
            dj.objOtherPlayer->Stop();
            break;
        default:
            if (sv.strSongTitle != kStopMusic) FadeTheTracks(dj);
            break;
    }
    refreshPlaylist(dj);
}

void PlayNext(Engine& dj) {
    dj.sv.blnEffectEntering = false;
    // A paused or stopped deck stays as it is. With the stop title current this is the way on,
    // because PlayTrack does not fade from it.
    if (dj.objCurrentPlayer->PlayState() == MediaPlayer::kPlaying ||
        dj.sv.strSongTitle == kStopMusic)
        FadeTheTracks(dj);
    refreshPlaylist(dj);
}

void PlayStop(Engine& dj) {
    dj.objCurrentPlayer->Stop();
    dj.objOtherPlayer->Stop();
    dj.sv.strUserPaused = kNo;
}

void Rewind(Engine& dj) {
    if (dj.objCurrentPlayer->PlayState() == MediaPlayer::kPlaying)
        dj.objCurrentPlayer->setCurrentPosition(zeroPrefixed(dj.sv.strSongStart));
}

// Besides returning the music volume this stores the voice player's, 200 lower. Track volume 0
// gives level 1, so slider 50 yields 1245 - 2500 = -1255 and a voice volume of -1455.
int SetCurrentVolume(Engine& dj, const QString& strFlashVolume) {
    auto& sv = dj.sv;
    if (sv.strTrackVolume.isEmpty()) sv.strTrackVolume = QStringLiteral("-7000");
    const double level = (Int(toNumber(sv.strTrackVolume)) + 2499) / 2499.0;
    const double slider = toNumber(strFlashVolume);
    int result = toInt16(level * (Int(slider) * 24.9) - 2500);
    int voice = result - 200;
    // Slider 0 would otherwise leave -2500, which is still audible.
    if (slider == 0) result = voice = -7500;
    // A track level raised above 0 could ask for more than full volume, which no player takes.
    sv.intVoicePlayerVolume = std::min(voice, 0);
    return std::min(result, 0);
}

// setTempoRatio in the beat mix solves this formula for the ratio, so the two must change
// together. The beat mix's factor multiplies last and leaves the stored tempo alone.
double deckRate(const Engine& dj) {
    const auto& sv = dj.sv;
    return (toNumber(sv.strBaseRate) * toNumber(sv.strTempoRatio) + toNumber(sv.strTempoOffset)) *
           dj.beatMix.rateFactor();
}

QString ConvertTime(Engine& dj) {
    auto& sv = dj.sv;
    const double position = dj.objCurrentPlayer->CurrentPosition();
    const double fadePoint = sv.lngFadePoint;
    // With the fade point at 200 and the position at 75.5, 124.5 s are left: the text is 02:04 and
    // the scrubber stands at 37.
    const double left = fadePoint - position;
    // The remainder keeps the sign of the time left, so times past the fade point read "-1:-4".
    const int seconds = static_cast<int>(Int(left)) % 60;
    const int minutes = static_cast<int>(Int(left / 60)) % 60;
    const int percent = static_cast<int>(Int(Int(position * 100) / fadePoint));
    const QString text = twoDigits(minutes) + QLatin1Char(':') + twoDigits(seconds);

    MovieHost& controller = *dj.movies.swfController;
    // The movie is touched only when the shown second changes.
    if (controller.GetVariable(QStringLiteral("timeVar")) == text) return text;
    const bool known = position != -1;
    controller.SetVariable(QStringLiteral("timeVar"), known ? text : QStringLiteral("00:00"));
    if (!sv.blnScrubbing) {
        controller.SetVariable(QStringLiteral("scrubber_mc.scrubButton_mc._x"),
                               known ? QString::number(percent) : QStringLiteral("0"));
        controller.SetVariable(QStringLiteral("scrubber_mc.scrubberBar_mc._x"),
                               known ? QString::number(percent - 97) : QStringLiteral("-97"));
    }
    return text;
}

void frmPlayer_PlayStateChange(Engine& dj, int number) {
    auto& sv = dj.sv;
    MediaPlayer& player = windowPlayer(dj, number);
    const FileKind kind = fileKind(player.FileName(), LetterCase::Any);
    if (kind == FileKind::Video)
        dj.MusicType[number] = QStringLiteral("VIDEO");
    else if (kind == FileKind::Audio)
        dj.MusicType[number] = QStringLiteral("AUDIO");

    // Play or Stop here raises another state change, which then agrees with strUserPaused and ends
    // at the return below.
    const int state = player.PlayState();
    if (state == MediaPlayer::kPaused && sv.strUserPaused != kYes) {
        player.Play();
    } else if (state == MediaPlayer::kPlaying && sv.strUserPaused == kYes) {
        player.Stop();
    } else {
        return;
    }
    dj.windows.frmController->ZOrder();
    dj.windows.frmMarquee->ZOrder();
}

void installPlayback(Engine& dj) {
    dj.procedures.PlayStop = [&dj] { PlayStop(dj); };
    dj.procedures.PlayTrack = [&dj] { PlayTrack(dj); };
    // The players must exist by now, and a second call would connect each handler twice. The
    // correction runs before playStateChanged is announced.
    for (int number : {1, 2})
        QObject::connect(&windowPlayer(dj, number), &MediaPlayer::PlayStateChange,
                         [&dj, number](int, int) {
                             frmPlayer_PlayStateChange(dj, number);
                             Q_EMIT dj.events.playStateChanged();
                         });
}
