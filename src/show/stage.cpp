/*
 * Drives the DJ stage: sends scenes and their texts to the stage movie as variables and acts on
 * the commands the movie sends back. The scene reports keep the idle flag that speech consults
 * before an idle animation, while the panel commands leave their choices in shared flags until
 * StoreXML makes the built DJ the current one. Effects run as a two-step state held in
 * blnEffectEntering and blnEffectShowing, which KillEffect resets. The stage movies are also told
 * when a player window hides them.
 */
#include "show/stage.h"

#include "core/engine.h"
#include "core/failure.h"
#include "core/folders.h"
#include "core/logging.h"
#include "core/settings_keys.h"
#include "core/shape/create_polygon.h"
#include "core/twips.h"
#include "core/window_helpers.h"
#include "playback/clips.h"
#include "playback/video_windows.h"
#include "settings/presets.h"
#include "settings/settings_store.h"
#include "show/camera.h"
#include "show/stage_setup.h"
#include "show/window_order.h"

namespace {

const QString kSceneIndex = QStringLiteral("_level0.sceneIndex");

// Contains its own failure, so a text that cannot be set does not keep the scene index from being
// sent.
void setStageVariable(Engine& dj, const QString& name, const QString& value) {
    attempt(lcShow, [&] { dj.movies.swfNewGrooza->SetVariable(name, value); });
}

QString recordText(const sharedVariables& sv) {
    return sv.strNextArtist + QLatin1Char('\r') + QLatin1Char('"') + sv.strNextTitle +
           QLatin1Char('"');
}

void storeBuiltDJ(Engine& dj, const QString& record) {
    auto& sv = dj.sv;
    sv.blnZoomFrozen = sv.blnPanelOpen = sv.blnBuilderOpen = false;
    MakeControllerTop(dj);
    sv.strCurrentDJ = withPackSuffix(record);
    // swfOpenPanel saves the random-background choice in blnRestoreRandomBG and swfBGChange clears
    // it. A user who had random backgrounds and picked none in the panel therefore gets them back;
    // picking one turns them off, unless the record holds index 0.
    if (sv.strCurrentDJ.contains(QLatin1String("<backgroundIndex>0</backgroundIndex>")) ||
        sv.blnRestoreRandomBG) {
        sv.blnRandomBackgrounds = true;
        dj.store.WriteSetting(kSettingsSection, kRandomBackgroundsKey, QStringLiteral("1"));
        SetRandomBackground(dj);
        SetAnimation(dj, Scene::Wave, QString());
    } else {
        dj.store.WriteSetting(kSettingsSection, kRandomBackgroundsKey, QStringLiteral("0"));
        sv.blnRandomBackgrounds = false;
    }
    if (sv.blnSaveRequested) {
        sv.blnSaveRequested = false;
        dj.procedures.AskForName(
            QStringLiteral("Save DJ"),
            QStringLiteral("If you would like to store this DJ, type a name and click OK."));
    }
    for (int number : {1, 2})
        if (dj.MusicType[number] == QLatin1String("VIDEO") && sv.intActivePlayer == number)
            MakeFormVisible(dj, number == 1 ? *dj.windows.frmPlayer : *dj.windows.frmPlayer2);
}

}  // namespace

void SetAnimation(Engine& dj, Scene intAnimation, const QString& strPagerText) {
    auto& sv = dj.sv;
    switch (intAnimation) {
        case Scene::GrabRecord:
            setStageVariable(dj, QStringLiteral("_level0.recordText"), recordText(sv));
            break;
        case Scene::Pager:
            // An empty message list throws inside this attempt, so the scene still plays, with
            // whatever pager text the movie already had.
            attempt(lcShow, [&] {
                QString text = strPagerText;
                if (text.isEmpty()) {
                    const auto r = static_cast<qsizetype>(
                        dj.random().Rnd() * static_cast<double>(sv.arrPagerMessages.size()));
                    if (r >= sv.arrPagerMessages.size()) throw Failure(kSubscriptOutOfRange);
                    text = sv.arrPagerMessages.at(r).first;
                }
                dj.movies.swfNewGrooza->SetVariable(QStringLiteral("_level0.pagerText"), text);
            });
            break;
        case Scene::Default:
        case Scene::Talk:
        case Scene::Scratch:
        case Scene::Wave:
        case Scene::Error:
        case Scene::DrinkSoda:
        case Scene::TakeShot:
        case Scene::VideoStart:
        case Scene::Dance:
        case Scene::EatChips:
            break;
        default:
            return;
    }
    // Sent last, so that the record or pager text is in place when the scene starts.
    setStageVariable(dj, kSceneIndex, QString::number(static_cast<int>(intAnimation)));
}

void swfNewGrooza_FSCommand(Engine& dj, const QString& command, const QString& args) {
    auto& sv = dj.sv;
    // Raising the marquee, handling the command and setting the scale are separate attempts: a
    // failure in one does not stop the next.
    attempt(lcShow, [&] { dj.windows.frmMarquee->ZOrder(); });
    attempt(lcShow, [&] {
        if (command == QLatin1String("swfDefaultScene")) {
            sv.blnDJIdle = true;
        } else if (command == QLatin1String("swfSceneIndex")) {
            bool isNumber = false;
            const int scene = args.trimmed().toInt(&isNumber);
            if (!isNumber) return;
            // Judged against the previous scene, so it must run before intSceneIndex is updated.
            // Default straight after GrabRecord does not count as idle; a further Default report,
            // now following Default, does, and so does swfDefaultScene.
            sv.blnDJIdle = sv.intSceneIndex != static_cast<int>(Scene::GrabRecord) &&
                           scene == static_cast<int>(Scene::Default);
            if (scene != sv.intSceneIndex) {
                sv.intSceneIndex = scene;
                Q_EMIT dj.events.sceneChanged(scene);
            }
        } else if (command == QLatin1String("swfBGChange")) {
            sv.strBackgroundIndex = args;
            sv.blnRestoreRandomBG = false;
        } else if (command == QLatin1String("swfOpenPanel")) {
            // Saved before the next line clears it; storeBuiltDJ reads the saved value.
            sv.blnRestoreRandomBG = sv.blnRandomBackgrounds;
            sv.blnRandomBackgrounds = false;
            sv.blnPanelOpen = true;
            SetNewFlashCoordinates(dj, 1070, 0, -18);
        } else if (command == QLatin1String("Save")) {
            sv.blnSaveRequested = true;
        } else if (command == QLatin1String("Close")) {
            dj.windows.frmController->ZOrder();
        } else if (command == QLatin1String("StoreXML")) {
            storeBuiltDJ(dj, args);
        }
    });
    attempt(lcShow, [&] { dj.movies.swfNewGrooza->setScale(QStringLiteral("NoBorder")); });
}

void swfNewGrooza_GotFocus(Engine& dj) {
    if (dj.sv.blnBuilderOpen) return;
    dj.windows.frmMarquee->ZOrder();
    dj.windows.frmController->ZOrder();
}

void LaunchEffect(Engine& dj) {
    auto& sv = dj.sv;
    MediaPlayer& effect = *dj.players.ctlPlayer3;
    // The first call starts an effect, the next one turns entering into showing, and further calls
    // do nothing until KillEffect clears both flags.
    if (!sv.blnEffectEntering && !sv.blnEffectShowing) {
        sv.intEffectTicks = 0;
        // The draw runs from 1 to intEffectCount and skips entry 0, so a count of 5 needs a list
        // of at least 6. A throw here leaves both flags clear, and the next call starts afresh.
        const int k = static_cast<int>(dj.random().Rnd() * sv.intEffectCount) + 1;
        sv.lngRandomIndex = k;
        if (k >= sv.arrEffects.size()) throw Failure(kSubscriptOutOfRange);
        PlayClip(dj,
                 folderAnyCase(sv.strAppPath, QStringLiteral("Effects")) + QLatin1Char('/') +
                     sv.arrEffects.at(k),
                 {}, [&dj](const Failure& failure) {
                     logPassedOver(lcShow(), failure);
                     KillEffect(dj);
                 });
        const ScreenMetrics& screen = dj.screen();
        // Parked one screen width to the left: on a screen 15360 twips wide it spans -15360 to 0.
        effect.Move(-screen.widthTwips(), 0, screen.widthTwips(), screen.heightTwips());
        effect.setFullScreen(true);
        effect.setVisible(true);
        effect.ZOrder();
        sv.blnEffectEntering = true;
        sv.blnEffectShowing = false;
    } else if (sv.blnEffectEntering && !sv.blnEffectShowing) {
        effect.setFullScreen(true);
        effect.ZOrder();
        sv.blnEffectEntering = false;
        sv.blnEffectShowing = true;
    }
}

// Ends an effect in either step; clearing both flags is what lets LaunchEffect start a new one.
void KillEffect(Engine& dj) {
    MediaPlayer& effect = *dj.players.ctlPlayer3;
    effect.setLeft(dj.screen().widthTwips());
    effect.setVisible(false);
    effect.Pause();
    effect.setFullScreen(false);
    dj.sv.blnEffectEntering = dj.sv.blnEffectShowing = false;
}

namespace {

// The stage window reaches a few pixels above the screen, and the video windows' outline starts
// a few pixels down: a strip that thin at an edge is not the stage seen.
constexpr int kStripPixels = 8;

QRect onScreen(const Engine& dj, const Control& control) {
    return pixelRect(control.Left(), control.Top(), control.Width(), control.Height(),
                     dj.sv.intTwipsPerPixelX, dj.sv.intTwipsPerPixelY);
}

}  // namespace

void CoverStage(Engine& dj) {
    const QRect screen =
        pixelRect(dj.sv.intStageLeft, 0, dj.screen().widthTwips(), dj.screen().heightTwips(),
                  dj.sv.intTwipsPerPixelX, dj.sv.intTwipsPerPixelY);
    // Only the part of the stage on its own screen counts, less 8 pixels on each side: a stage
    // filling 1920 by 1080 leaves 1904 by 1064 to be hidden.
    const QRect seen = (onScreen(dj, *dj.windows.frmMainDJ) & screen)
                           .adjusted(kStripPixels, kStripPixels, -kStripPixels, -kStripPixels);
    bool covered = false;
    for (int number : {1, 2}) {
        const Window& window = playerWindow(dj, number);
        if (!window.Visible()) continue;
        const QRect placed = onScreen(dj, window);
        // One window must hide the whole area by itself; two that hide half each do not count. The
        // outer rectangle is tested first, which spares the region work for a window that cannot
        // cover it.
        if (!placed.contains(seen)) continue;
        // The region is relative to the window, so it is moved to the window's place on the screen
        // before the comparison.
        const QRect shown = shownRectangle(window.Region(), placed.width(), placed.height())
                                .translated(placed.topLeft());
        covered = covered || shown.contains(seen);
    }
    const Movies& m = dj.movies;
    for (MovieHost* movie :
         {m.swfNewGrooza, m.swfBottom, m.swfAnimationsRight, m.swfAnimationsLeft})
        movie->setCovered(covered);
}

void swfPulse_FSCommand(Engine& dj, const QString& command) {
    auto& sv = dj.sv;
    if (command == QLatin1String("swfBannerControls")) {
        dj.movies.swfPulse->setMovie(sv.strGraphicsPath + QStringLiteral("pulseopen.swf"));
        sv.intPulseTicks = 0;
    } else if (command == QLatin1String("Close")) {
        // Just a request: no window is closed while the movie's own command is being handled.
        sv.blnQuitRequested = true;
    } else if (command == QLatin1String("Minimize")) {
        dj.windows.frmController->setMinimized(true);
        dj.windows.frmMainDJ->setVisible(false);
        dj.windows.frmMarquee->setVisible(false);
    }
}
