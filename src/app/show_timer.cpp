#include "app/show_timer.h"

#include "app/unload_all.h"
#include "app/window_events.h"
#include "controller/pick_list_scroll.h"
#include "core/convert.h"
#include "core/engine.h"
#include "core/failure.h"
#include "core/logging.h"
#include "core/window_helpers.h"
#include "playback/clips.h"
#include "playback/deck.h"
#include "playback/fade.h"
#include "playback/video_windows.h"
#include "show/camera.h"
#include "show/speech.h"
#include "show/stage.h"
#include "show/stage_setup.h"

namespace {

// The side movie's frames the show steers by. The side show repeats from kSideShowRestart once
// past kSideShowEnded, and is ready to repeat again once between kSideShowRearmAfter and
// kSideShowRearmBefore; the screen movies (opening and closing over a video) have covered the
// stage past kScreenMovieCovered and end on kScreenMovieEnd.
constexpr int kSideShowRestart = 20;
constexpr int kSideShowEnded = 100;
constexpr int kSideShowRearmAfter = 106;
constexpr int kSideShowRearmBefore = 110;
constexpr int kScreenMovieCovered = 18;
constexpr int kScreenMovieEnd = 21;

// The error scene has a guard of its own: showing it may fail too, and the original failure must
// still reach the log.
void logFailure(Engine& dj, const Failure& failure) {
    attempt(lcShow, [&] { SetAnimation(dj, Scene::Error, QString()); });
    if (dj.platform.errorLog)
        dj.platform.errorLog->append(failure.description() + QStringLiteral(" - ") +
                                     QString::number(failure.number()));
}

// Runs one statement of the tick; a failure is logged and the tick goes on.
template <class Statement>
bool run(Engine& dj, Statement&& statement) {
    return attempt(std::forward<Statement>(statement),
                   [&dj](const Failure& failure) { logFailure(dj, failure); });
}

// A conditional step. A test that fails is logged and its body skipped, since the values it
// would act on are the ones that just failed.
template <class Test, class Body>
void when(Engine& dj, Test&& test, Body&& body) {
    bool holds = false;
    if (run(dj, [&] { holds = test(); }) && holds) run(dj, std::forward<Body>(body));
}

// Docks a floating controller that was moved far enough right and down: with a shown position of
// 1000 and a top of 0 it must be past 1375 and past 900. Clearing the slide-in and slide-done
// flags together makes slideController push it out to its hidden place.
void redockController(Engine& dj) {
    auto& sv = dj.sv;
    Window& controller = *dj.windows.frmController;
    if (sv.blnControllerFloating && controller.Left() > sv.intControllerShownLeft + 375 &&
        controller.Top() > sv.intControllerTop + 900) {
        controller.setTop(sv.intControllerTop);
        sv.blnControllerFloating = sv.blnControllerSlideIn = sv.blnControllerSlideDone = false;
        sv.blnControllerRedocked = true;
        MakeControllerTop(dj);
    }
}

// Moves 500 a tick and then sets the exact place, so a step may overshoot for one tick: from 2200
// towards 1000 the window goes 1700, 1200, 700, then 1000 and done. A floating or finished window
// is left alone, which is what lets the user drag it.
void slideController(Engine& dj) {
    auto& sv = dj.sv;
    if (sv.blnControllerFloating || sv.blnControllerSlideDone) return;
    Window& controller = *dj.windows.frmController;
    controller.setTop(sv.intControllerTop);
    if (sv.blnControllerSlideIn) {
        if (controller.Left() > sv.intControllerShownLeft) {
            controller.setLeft(controller.Left() - 500);
        } else {
            controller.setLeft(sv.intControllerShownLeft);
            sv.blnControllerSlideDone = true;
            sv.blnControllerRedocked = false;
        }
    } else if (controller.Left() < sv.intControllerHiddenLeft) {
        controller.setLeft(controller.Left() + 500);
    } else {
        controller.setLeft(sv.intControllerHiddenLeft);
        sv.blnControllerSlideDone = true;
    }
}

void idleActions(Engine& dj) {
    auto& sv = dj.sv;
    ++sv.intIdleTickCount;
    // Acts on the tick after the period is full: with 200 ticks, on the 201st.
    if (sv.intIdleTickCount <= sv.intIdlePeriodTicks) return;
    run(dj, [&] {
        sv.intIdleTickCount = 0;
        ++sv.intIdleCycleCount;
        // The background changes on every third idle period. While random backgrounds are off the
        // count goes on, so turning them on later brings a change at the next period.
        if (sv.intIdleCycleCount > 2 && sv.blnRandomBackgrounds) {
            sv.intIdleCycleCount = 0;
            SetRandomBackground(dj);
        }
    });
    run(dj, [&] {
        // Skips a single remark; the next idle period speaks again unless the flag is set anew.
        if (sv.blnSkipIdleRemark) {
            sv.blnSkipIdleRemark = false;
            return;
        }
        SetNewFlashCoordinates(dj, 0, 0, 0);
        SaySomething(dj, QString());
    });
}

// The video of a track that followed an audio track: its window 4 s after the song start.
void showVideoWindow(Engine& dj) {
    auto& sv = dj.sv;
    // The flag is cleared after the frame is set: if setting it fails, the change stays pending
    // and the next tick tries again. The three parts are guarded apart, so the video still plays
    // when its window cannot be shaped.
    run(dj, [&] {
        dj.movies.swfAnimationsRight->setFrameNum(kScreenMovieEnd);
        sv.blnScreenChangePending = false;
    });
    run(dj, [&] {
        // With 1 or 2 active, 3 - shown is the other window; another value leaves both as they
        // are.
        const int shown = sv.intActivePlayer;
        if (shown != 1 && shown != 2) return;
        ShapePlayers(dj);
        MakeFormVisible(dj, playerWindow(dj, shown));
        playerWindow(dj, 3 - shown).setVisible(false);
    });
    run(dj, [&] { dj.objCurrentPlayer->Play(); });
}

// Moves the effect 1000 to the right on every 25th call.
void slideEffectOnce(Engine& dj, MediaPlayer& effect) {
    if (++dj.sv.intEffectTicks >= 25) {
        dj.sv.intEffectTicks = 0;
        effect.setLeft(effect.Left() + 1000);
    }
}

// An entering effect slides in from the left: from -3000 it goes -2000, -1000, 0, and is then held
// over the full screen until less than 10 seconds of its clip remain. A showing effect that is no
// longer entering slides on until it has left the screen on the right, where it is killed.
void moveEffect(Engine& dj) {
    auto& sv = dj.sv;
    MediaPlayer& effect = *dj.players.ctlPlayer3;
    const ScreenMetrics& screen = dj.screen();
    if (sv.blnEffectEntering) {
        if (effect.Left() < -999) {
            slideEffectOnce(dj, effect);
        } else {
            effect.Move(0, 0, screen.widthTwips(), screen.heightTwips());
            if (effect.CurrentPosition() > effect.Duration() - 10) LaunchEffect(dj);
        }
    } else if (sv.blnEffectShowing) {
        if (effect.Left() < screen.widthTwips())
            slideEffectOnce(dj, effect);
        else
            KillEffect(dj);
    }
}

double songStart(const QString& strSongStart) {
    return strSongStart.isEmpty() ? 0 : toNumber(strSongStart);
}

}  // namespace

void DJTimer_Timer(Engine& dj) {
    auto& sv = dj.sv;
    MovieHost& side = *dj.movies.swfAnimationsRight;

    run(dj, [&] { CameraStep(dj); });
    when(
        dj, [&] { return sv.blnScrollPickItem; }, [&] { ScrollPickList(dj); });
    when(
        dj,
        [&] {
            const MediaPlayer& voice = *dj.players.ctlPlayer3;
            // A player without a clip (none given, or it failed to open) has no position; one
            // still opening has none yet either, and the DJ talks on.
            const double position = voice.CurrentPosition();
            return sv.blnDJTalking && !ClipOpening(dj) &&
                   (position == -1 || voice.Duration() == position);
        },
        [&] {
            sv.blnDJTalking = false;
            SetAnimation(dj, Scene::Scratch, QString());
            // The whole screen again for a video the talk cut; a framed one was left as it was.
            if (!PlayerFramed(dj, sv.intActivePlayer == 1 ? 1 : 2)) UnShapePlayers(dj);
        });
    when(
        dj, [&] { return sv.lngFadePoint > 0; }, [&] { ConvertTime(dj); });

    run(dj, [&] { dj.objCurrentPlayer->setVolume(sv.intCurrentVolume); });
    run(dj, [&] { dj.objOtherPlayer->setVolume(sv.intOtherVolume); });
    run(dj, [&] { dj.players.ctlPlayer3->setVolume(sv.intVoicePlayerVolume); });
    // After the levels are put back, so that the dip a starting clip makes lasts a tick.
    run(dj, [&] { ClipCheck(dj); });

    if (sv.blnQuitRequested) {
        run(dj, [&] { UnloadAll(dj); });
        return;
    }

    run(dj, [&] { redockController(dj); });
    run(dj, [&] { slideController(dj); });
    run(dj, [&] { idleActions(dj); });

    when(
        dj,
        [&] {
            return !sv.blnSideShowPlaying && side.FrameNum() > kSideShowEnded &&
                   sv.intAnimationRepeats < sv.intMaxAnimationRepeats && !sv.blnVideoMode;
        },
        [&] {
            side.setFrameNum(kSideShowRestart);
            side.Play();
            sv.blnSideShowPlaying = true;
            ++sv.intAnimationRepeats;
        });
    when(
        dj,
        [&] {
            const int frame = side.FrameNum();
            return frame > kSideShowRearmAfter && frame < kSideShowRearmBefore && !sv.blnVideoMode;
        },
        [&] { sv.blnSideShowPlaying = false; });

    when(
        dj,
        [&] {
            return sv.blnScreenChangePending && sv.blnVideoMode &&
                   dj.objCurrentPlayer->CurrentPosition() >
                       roundHalfEven(songStart(sv.strSongStart) + 4);
        },
        [&] { showVideoWindow(dj); });

    run(dj, [&] { moveEffect(dj); });

    when(
        dj,
        [&] {
            return side.FrameNum() > kScreenMovieCovered && !sv.blnVideoMode &&
                   sv.blnScreenChangePending;
        },
        [&] {
            side.setFrameNum(kScreenMovieEnd);
            sv.blnScreenChangePending = false;
            dj.windows.frmPlayer->setVisible(false);
            dj.windows.frmPlayer2->setVisible(false);
        });

    run(dj, [&] { dj.objCurrentPlayer->setRate(deckRate(dj)); });

    run(dj, [&] {
        if (++sv.intPulseTicks > 250) {
            sv.intPulseTicks = 250;
            dj.movies.swfPulse->setMovie(sv.strGraphicsPath + QStringLiteral("pulse.swf"));
        }
    });

    when(
        dj, [&] { return sv.blnAutoMix; }, [&] { CrossFade(dj); });

    run(dj, [&] { CoverStage(dj); });
}
