/*
 * Brings the program from its splash screen to a running show and lays the stage out on its
 * screen. Loading the splash stores the twips-per-pixel factors, which the later layout code
 * divides by, so it has to run before the stage is loaded or placed. The splash movie's commands
 * then decide when the stage load runs. That load is one ordered sequence of guarded steps working
 * on the state in `dj.sv`, where settings, folders and players are prepared before the genres, the
 * windows and a track from the command line use them. The layout functions also stand on their
 * own, so the stage can be laid out again after start-up.
 */
#include "app/startup.h"

#include <QSysInfo>

#include "app/window_events.h"
#include "controller/controller_commands.h"
#include "controller/genre_browser.h"
#include "core/convert.h"
#include "core/engine.h"
#include "core/failure.h"
#include "core/logging.h"
#include "core/settings_keys.h"
#include "core/shape/create_polygon.h"
#include "core/shape/outlines.h"
#include "core/stage_screen.h"
#include "core/start_values.h"
#include "dialog/modal_dialog.h"
#include "library/genres.h"
#include "library/music_locations.h"
#include "library/popularity.h"
#include "selection/request_queue.h"
#include "settings/initialize_dj.h"
#include "settings/settings_store.h"
#include "show/marquee.h"
#include "show/stage.h"
#include "show/stage_setup.h"
#include "show/window_order.h"

namespace {

int twips(double value) { return toInt32(value); }

}  // namespace

// The window starts 75 twips above the screen and is 75 taller, so its bottom edge still meets the
// screen's. The movie is 150 pixels wider than the screen and shifted left by half of that, so 75
// pixels hang over on each side: at 15 twips per pixel and 1280 pixels, the width is 19200 + 2250
// = 21450 and the left edge -1125.
void frmSplash_Load(Engine& dj) {
    auto& sv = dj.sv;
    const ScreenMetrics& screen = dj.screen();
    sv.intTwipsPerPixelX = screen.twipsPerPixelX();
    sv.intTwipsPerPixelY = screen.twipsPerPixelY();
    dj.windows.frmSplash->Move(sv.intStageLeft, -75, screen.widthTwips(),
                               screen.heightTwips() + 75);
    const int width = screen.widthTwips() + 150 * sv.intTwipsPerPixelX;
    dj.movies.swfSplash->Move(-(width - screen.widthTwips()) / 2, 0, width, screen.heightTwips());
    dj.movies.swfSplash->setMovie(dj.programFile(QStringLiteral("DJGraphics/Splash-Startup.swf")));
}

// "swfStart" asks for the stage but leaves the splash movie loaded, while "Start" and "StartNow"
// clear the movie first. Any other command changes nothing and returns false.
bool swfSplash_FSCommand(Engine& dj, const QString& command) {
    if (command == QLatin1String("swfStart")) return true;
    if (command == QLatin1String("Start") || command == QLatin1String("StartNow")) {
        dj.movies.swfSplash->setMovie(QString());
        return true;
    }
    return false;
}

QString getVersion() { return QSysInfo::prettyProductName(); }

void CreatePolygonMainDJ(Engine& dj) {
    dj.sv.strOSName = getVersion();
    // Only the exact name "Windows XP" gives 400 ticks; every other system name gets 200.
    dj.sv.intIdlePeriodTicks = dj.sv.strOSName == QLatin1String("Windows XP") ? 400 : 200;
    dj.movies.swfAnimationsLeft->setMenu(false);
    const ScreenMetrics& screen = dj.screen();
    // The outline is measured in pixels, so the twips sizes are divided as doubles, which keeps
    // any fraction. Both twips-per-pixel factors must be set and nonzero by now.
    CreatePolygon(
        dj, *dj.windows.frmMainDJ,
        fullScreenOutline(static_cast<double>(screen.widthTwips()) / dj.sv.intTwipsPerPixelX,
                          static_cast<double>(screen.heightTwips()) / dj.sv.intTwipsPerPixelY),
        5, 0, false);
    CreatePolygon(dj, *dj.windows.frmMarquee, marqueeOutline(), -25, -4, false);
}

void placeStageWindow(Engine& dj) {
    const ScreenMetrics& screen = dj.screen();
    const int screenWidth = screen.widthTwips();
    const int screenHeight = screen.heightTwips();
    dj.windows.frmMainDJ->Move(dj.sv.intStageLeft, -75, screenWidth, screenHeight + 75);
    MovieHost& stage = *dj.movies.swfNewGrooza;
    // The movie's height is 0.53 of the screen's width, centred vertically. On 19200 x 15360 twips
    // that is 10176 high with its top at 7680 - 5088 = 2592. Starting at -900 with 900 added to
    // the width keeps the right edge on the screen's edge.
    const int stageHeight = twips(screenWidth * 0.53);
    stage.Move(-900, screenHeight / 2 - stageHeight / 2, screenWidth + 900, stageHeight);
    // The strip ends where the docked controller begins when the two share a screen. It takes
    // the song-title movie's own shape, 16 times as wide as high and at most 100 pixels high,
    // so that the movie fills it without bands.
    const bool besideDock = stageOnMainScreen(screen) && dj.sv.intStageLeft == 0;
    // The controller's left edge is clamped to the screen, so the room is never negative or wider
    // than the screen.
    const int room =
        (besideDock ? qBound(0, dj.sv.intControllerShownLeft, screenWidth) : screenWidth) /
        dj.sv.intTwipsPerPixelX;
    // Integer division rounds down, so the strip never exceeds the room. At 15 twips per pixel, a
    // controller docked at 15000 leaves 1000 pixels, which gives a strip 62 high and 992 wide;
    // from 1600 pixels of room upwards the height stays at 100.
    const int stripHeight = qMin(100, room / 16);
    // Reads back the stage movie's position, so that movie has to be moved first. The strip
    // overlaps its bottom 27 pixels.
    dj.movies.swfBottom->Move(0, stage.Top() + stage.Height() - 27 * dj.sv.intTwipsPerPixelY,
                              stripHeight * 16 * dj.sv.intTwipsPerPixelX,
                              stripHeight * dj.sv.intTwipsPerPixelY);
}

void placeStage(Engine& dj) {
    placeStageWindow(dj);
    CreatePolygonMainDJ(dj);
    PlaceMarquee(dj);
}

// Row 0 is never written. The bound is tested before `n` advances, so a table of 6 entries takes
// drives in rows 1 to 5 and ignores further ones. Rows beyond the drives found keep what they
// held.
void FillCdDrives(Engine& dj) {
    int n = 0;
    for (const CdDrive& drive : dj.platform.drives->cdDrives()) {
        if (n + 1 >= static_cast<int>(dj.sv.arrCDDrives.size())) break;
        ++n;
        dj.sv.arrCDDrives[n] = {drive.rootPath,
                                QStringLiteral("CD Drive %1 (%2:)").arg(n).arg(drive.letter)};
    }
}

// Each `step` is its own unit of failure: a passed-over failure abandons the rest of that step
// only, so statements that depend on each other share one. A `return` inside a step likewise
// leaves just that step.
void frmMainDJ_Load(Engine& dj) {
    auto& sv = dj.sv;
    SettingsStore& store = dj.store;
    StartupSequence step;

    step([&] { dj.random().Randomize(); });
    step([&] { InitializeDJ(dj); });
    step([&] { WriteStartDefaults(dj); });
    step([&] {
        sv.arrPagerMessages = store.ListSettings(kPagerSection);
        sv.arrBannerMessages = store.ListSettings(kBannerSection);
        sv.arrAnimations = store.ListSettings(kCharacterAnimationsSection);
    });
    step([&] {
        // Set before the read so that a passed-over failure leaves the filter on. A missing value
        // also counts as on; any stored text other than "1" turns it off.
        sv.blnFilterExplicit = true;
        sv.blnFilterExplicit = store.ReadSetting(kSettingsSection, kSetExplicitKey,
                                                 QStringLiteral("1")) == QLatin1String("1");
    });
    step([&] {
        sv.blnZoomEnabled = true;
        sv.blnZoomEnabled = store.ReadSetting(kCharacterAnimationsSection, kZibZoomKey,
                                              QStringLiteral("1")) == QLatin1String("1");
    });
    step([&] {
        sv.blnRandomBackgrounds = store.ReadSetting(kSettingsSection, kRandomBackgroundsKey,
                                                    QStringLiteral("1")) == QLatin1String("1");
        if (sv.blnRandomBackgrounds) SetRandomBackground(dj);
    });
    step([&] {
        if (store.ReadSetting(kOperatingSystemSection, kVersionKey).isEmpty())
            store.WriteSetting(kOperatingSystemSection, kVersionKey, getVersion());
    });
    step([&] { applyStartValues(dj); });
    step([&] { sv.strNewestSongDate = GetNewestSongDate(dj, QString()); });
    step([&] { placeStageWindow(dj); });
    step([&] {
        // Here only "0" hides the strip; any other stored text shows it, unlike the settings above
        // that need exactly "1".
        dj.movies.swfBottom->setVisible(
            store.ReadSetting(kSettingsSection, kSetSongInfoKey, QStringLiteral("1")) !=
            QLatin1String("0"));
    });
    step([&] { LoadMusicFolders(dj); });
    step([&] { GetFX(dj, QStringLiteral("Default")); });
    step([&] { GetVoice(dj, QStringLiteral("Default")); });
    step([&] { GetTransition(dj, QStringLiteral("Default")); });
    step([&] { GetEffects(dj); });
    step([&] { PopulateSoundLists(dj); });
    step([&] { DJScreenSetup(dj); });
    step([&] { CreatePolygonMainDJ(dj); });
    step([&] {
        dj.windows.frmPlayer->setVisible(false);
        dj.windows.frmPlayer2->setVisible(false);
    });
    step([&] { frmController_Load(dj); });
    step([&] {
        MovieHost& controller = *dj.movies.swfController;
        controller.setMovie(sv.strGraphicsPath + QStringLiteral("largeplayer.swf"));
        controller.SetVariable(QStringLiteral("upcomingMusicVar"), QString());
        reportVolume(dj);
        controller.setBackgroundColor(toInt32(QStringLiteral("606060")));
        dj.windows.frmController->Refresh();
    });
    step([&] {
        dj.movies.swfPlayer->setMovie(sv.strGraphicsPath + QStringLiteral("player.swf"));
        dj.movies.swfPlayer2->setMovie(sv.strGraphicsPath + QStringLiteral("player.swf"));
        dj.movies.swfBottom->setMovie(sv.strGraphicsPath + QStringLiteral("songtitle.swf"));
    });
    step([&] { dj.players.ctlPlayer3->setVolume(sv.intDefaultVolume - 1500); });
    step([&] {
        // The players' roles are pointers, and both players start at the same volume.
        dj.objCurrentPlayer = dj.players.ctlPlayer;
        dj.objOtherPlayer = dj.players.ctlPlayer2;
        dj.objCurrentPlayer->setVolume(sv.intDefaultVolume);
        dj.objOtherPlayer->setVolume(sv.intDefaultVolume);
    });
    step([&] { SetAnimation(dj, Scene::Default, QString()); });
    step([&] { FillCdDrives(dj); });
    step([&] { PopulateGenres(dj, sv.varMusicFolders); });
    step([&] { cboGenres_Click(dj); });
    step([&] { sv.intFolderCount = static_cast<int>(sv.varMusicFolders.size()); });
    step([&] {
        // The stage is shown when either the start option or the stored value asks for it; with
        // neither, it stays hidden and the controller is not docked here.
        if (!dj.stageAtStart && store.ReadSetting(kSettingsSection, kShowDJKey,
                                                  QStringLiteral("0")) != QLatin1String("1"))
            return;
        DockController(dj);
        dj.windows.frmMainDJ->setVisible(true);
        // Comes after the stage is made visible, so that the controller ends up in front of it.
        dj.windows.frmController->ZOrder();
    });
    step([&] { ShowMarquee(dj); });
    step([&] {
        if (dj.commandLine.isEmpty()) return;
        sv.strAutoStart = QStringLiteral("AutoStart");
        sv.strCommandLine = dj.commandLine;
        // A name that is no track (too short) skips the auto-start, not the rest of the start.
        if (!attempt(lcStartup, [&] { lstPickList_DblClick(dj); })) return;
        // Runs outside the inner `attempt`, so a failure here reaches the sequence: anything but
        // 13 or 53 ends it before the splash is hidden and the controller shown.
        dj.procedures.PlayTrack();
    });
    step([&] { dj.windows.frmSplash->setVisible(false); });
    step([&] {
        // A folder list of one entry still counts as having no music locations. In that case the
        // message is shown and this step does not show the controller.
        if (sv.intFolderCount < 2) {
            ShowModal(dj, ModalFace::Message, QStringLiteral("Music Locations"),
                      QLatin1String(kNoMusicLocationsText));
        } else {
            dj.movies.swfController->SetVariable(QStringLiteral("frontEndPause"),
                                                 QStringLiteral("0"));
            dj.windows.frmController->setVisible(true);
        }
    });
}
