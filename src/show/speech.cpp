/*
 * Makes the DJ speak a clip or, when no .wav is named, play an idle animation drawn from the
 * enabled ones. The clip path borrows the effect player, lowers the music and shows the Talk
 * scene; the idle path can come back through SaySomething when the pick is a shout-out. Failures
 * on either path end in the fallback, which may itself start another clip. A separate check, run
 * during cross-fades, switches a video over and brings up the marquee.
 */
#include "show/speech.h"

#include "core/convert.h"
#include "core/engine.h"
#include "core/failure.h"
#include "core/file_kinds.h"
#include "core/logging.h"
#include "core/settings_keys.h"
#include "playback/clips.h"
#include "playback/video_windows.h"
#include "settings/settings_store.h"
#include "show/camera.h"
#include "show/marquee.h"
#include "show/stage.h"

namespace {

// Entry Int(Rnd × count) of a pack's listing; an empty pack has none.
const QString& drawClip(Engine& dj, const SettingList& pack, int count) {
    // The count is held apart from the list, so the drawn index is checked against the real size:
    // 0.5 with a count of 8 gives 4, which throws for a list of 3.
    const int index = static_cast<int>(dj.random().Rnd() * count);
    if (index >= pack.size()) throw Failure(kSubscriptOutOfRange);
    return pack.at(index).first;
}

bool anyMusicPlaying(const Engine& dj) {
    return dj.objCurrentPlayer->PlayState() == MediaPlayer::kPlaying ||
           dj.objOtherPlayer->PlayState() == MediaPlayer::kPlaying;
}

// Declared ahead since the failure callback in speakClip needs it, while the fallback can itself
// lead back to speakClip through SaySomething.
void fallback(Engine& dj);

void speakClip(Engine& dj, const QString& strFile) {
    auto& sv = dj.sv;
    if (anyMusicPlaying(dj)) {
        // Clips and stage effects share ctlPlayer3, so a running effect is ended before the player
        // gets a new volume and clip.
        KillEffect(dj);
        dj.players.ctlPlayer3->setVolume(sv.intVoicePlayerVolume);
        PlayClip(
            dj, sv.strWordsPath + strFile,
            [&dj] {
                // When the clip really starts; the show timer puts the level back at its
                // next tick: a dip of one tick.
                if (dj.players.ctlPlayer3->PlayState() == MediaPlayer::kPlaying)
                    dj.objCurrentPlayer->setVolume(dj.sv.intCurrentVolume - 1500);
            },
            [&dj](const Failure& failure) {
                logPassedOver(lcShow(), failure);
                attempt(lcShow, [&] { fallback(dj); });
            });
        sv.blnDJTalking = true;
    }
    const int shown = sv.intActivePlayer == 1 ? 1 : 2;
    // A video in its small frame beside the DJ stays in it: cut, its window would open up
    // around the frame.
    if (!PlayerFramed(dj, shown)) RandomVideoCut(dj, playerWindow(dj, shown), 4);
    playerWindow(dj, 3 - shown).setVisible(false);
    SetAnimation(dj, Scene::Talk, QString());
}

// The key of an enabled animation, each equally likely.
QString pickAnimation(Engine& dj) {
    const SettingList& animations = dj.sv.arrAnimations;
    const bool anyEnabled = std::any_of(animations.begin(), animations.end(), [](const auto& row) {
        return row.second == QLatin1String("1");
    });
    // Without an enabled row the loop below would never end. Drawing again until an enabled row
    // comes up keeps the odds equal: of four rows with two enabled, each of the two gets one half.
    if (!anyEnabled) throw Failure(kSubscriptOutOfRange);
    for (;;) {
        const auto r = static_cast<qsizetype>(dj.random().Rnd() * animations.size());
        if (animations.at(r).second == QLatin1String("1")) return animations.at(r).first;
    }
}

void perform(Engine& dj, const QString& pick) {
    auto& sv = dj.sv;
    if (pick == kZibShoutOutsKey) {
        SetNewFlashCoordinates(dj, 400, 25, 115);
        // Drawn before blnDJTalking is set, so an empty pack throws with the flag untouched and
        // the fallback takes over.
        const QString& clip = drawClip(dj, sv.arrVoiceClips, sv.intVoiceCount);
        sv.blnDJTalking = true;
        SaySomething(dj, clip);
    } else if (pick == kZibEatChipsKey) {
        SetAnimation(dj, Scene::EatChips, QString());
    } else if (pick == kZibGrabRecordKey) {
        SetAnimation(dj, Scene::GrabRecord, QString());
    } else if (pick == kZibDrinkSodaKey) {
        SetAnimation(dj, Scene::DrinkSoda, QString());
    } else if (pick == kZibTakeShotKey) {
        SetAnimation(dj, Scene::TakeShot, QString());
    } else if (pick == kZibWaveKey) {
        SetNewFlashCoordinates(dj, 600, 145, 90);
        SetAnimation(dj, Scene::Wave, QString());
    } else if (pick == kZibScratchKey) {
        SetNewFlashCoordinates(dj, 480, 80, 275);
        SetAnimation(dj, Scene::Scratch, QString());
    } else if (pick == kZibPagerKey) {
        SetNewFlashCoordinates(dj, 460, 45, 210);
        SetAnimation(dj, Scene::Pager, QString());
    } else if (pick == kZibEffectKey) {
        // LaunchEffect called while an effect is entering would advance that effect instead of
        // starting one, hence the test of both flags.
        if (!sv.blnVideoMode && !sv.blnEffectEntering && !sv.blnEffectShowing) LaunchEffect(dj);
    } else {
        SetAnimation(dj, Scene::Default, QString());
    }
}

void say(Engine& dj, const QString& strFile) {
    auto& sv = dj.sv;
    dj.random().Randomize();
    dj.players.ctlPlayer3->setVolume(-1000);
    if (!strFile.isEmpty() && strFile.endsWith(QLatin1String(".wav"), Qt::CaseInsensitive)) {
        speakClip(dj, strFile);
        return;
    }
    // A DJ busy with another scene is left alone; this counts as success, so no fallback runs.
    if (!sv.blnDJIdle) return;
    perform(dj, pickAnimation(dj));
    dj.objCurrentPlayer->setVolume(sv.intCurrentVolume);
}

// A sound effect's key may already carry its ".wav".
QString effectClip(const QString& key) {
    return key.endsWith(QLatin1String(".wav"), Qt::CaseInsensitive) ? key
                                                                    : key + QStringLiteral(".wav");
}

// Something went wrong: a shrug, now and then with a clip when the user wants more words.
void fallback(Engine& dj) {
    auto& sv = dj.sv;
    const int c = toInt16(dj.random().Rnd() * 1);
    if (dj.store.ReadSetting(kCharacterWordsSection, kShoutOutsKey, QStringLiteral("0")) ==
            QLatin1String("1") &&
        c == 1) {
        const int d = static_cast<int>(dj.random().Rnd() * 2) + 1;
        if (d == 1) {
            const int e = static_cast<int>(dj.random().Rnd() * sv.intFXCount);
            // The scene is set before the range check, so an empty effect list still gets the
            // shrug, without sound.
            SetAnimation(dj, Scene::Error, QString());
            if (e >= sv.arrFXClips.size()) return;
            PlayClip(dj, sv.strWordsPath + effectClip(sv.arrFXClips.at(e).first));
        } else {
            SaySomething(dj, drawClip(dj, sv.arrVoiceClips, sv.intVoiceCount));
        }
        return;
    }
    sv.blnDJTalking = false;
    SetAnimation(dj, Scene::Error, QString());
}

}  // namespace

// The fallback can throw as well, for instance on an empty voice pack, so it runs in an attempt of
// its own.
void SaySomething(Engine& dj, const QString& strFile) {
    if (attempt(lcShow, [&] { say(dj, strFile); })) return;
    attempt(lcShow, [&] { fallback(dj); });
}

void TalkCheck(Engine& dj) {
    auto& sv = dj.sv;
    if (sv.strSongStart.isEmpty()) sv.strSongStart = QStringLiteral("0");
    MediaPlayer& current = *dj.objCurrentPlayer;
    const MediaPlayer& other = *dj.objOtherPlayer;
    const bool isVideo = fileKind(current.FileName(), LetterCase::Any) == FileKind::Video;
    if (sv.blnVideoSwitched || !isVideo) return;
    // With a start of 30 the switch waits until the position passes 45, unless the other player
    // has reached its end; a position and duration that are both 0 count as that end.
    if (!(current.CurrentPosition() > toNumber(sv.strSongStart) + 15 ||
          other.CurrentPosition() >= other.Duration()))
        return;
    VideoSwitch(dj);
    ShowMarquee(dj);
}
