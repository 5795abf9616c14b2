/*
 * Fills the engine's shared values with fixed starting settings, then works out the controller's
 * dock positions from the main screen's size and the content folders from the program's path, so
 * the engine must already know its screen and path.
 */
#include "core/start_values.h"

#include "core/controller_dock.h"
#include "core/engine.h"
#include "core/folders.h"
#include "core/stage_screen.h"

void applyStartValues(Engine& dj) {
    auto& sv = dj.sv;
    sv.blnRestoreRandomBG = sv.blnScreenChangePending = sv.blnVideoMode = false;
    sv.blnQuitRequested = sv.blnShowDJ = sv.blnControllerSlideIn = false;
    sv.blnControllerRedocked = false;
    sv.blnControllerFloating = true;
    sv.strBaseRate = QStringLiteral("1");
    sv.strTempoOffset = QStringLiteral("0");
    sv.strTempoRatio = QStringLiteral("1");
    sv.strControllerVolume = QStringLiteral("48.6");

    sv.strSongStart = QStringLiteral("0");
    sv.intControllerStartTop = 4625;
    sv.intDefaultVolume = -200;
    // Both volumes copy the default, which therefore has to be set first.
    sv.intCurrentVolume = sv.intOtherVolume = sv.intDefaultVolume;
    sv.intFolderCount = 0;
    sv.intMaxAnimationRepeats = 8;
    sv.intMinimumPopularity = 50;
    sv.intMaximumPopularity = 100;
    sv.intScrollIndex = -1;
    sv.intScrollOffset = 0;
    sv.intScrollLimit = 0;
    sv.intScrollTicks = 0;
    sv.intScrollDelay = 15;

    // The docked controller: 260 pixels above the screen's bottom edge, its hidden left 15
    // pixels inside the right edge (at 15 twips each); slid in, the whole window is on the screen.
    const ScreenMetrics& screen = mainScreenOf(dj.screen());
    // On a main screen 1080 pixels high at 15 twips each, 16200 - 3900 gives 12300 twips, which is
    // pixel 820.
    sv.intControllerTop = screen.heightTwips() - 3900;
    sv.intControllerHiddenLeft = screen.widthTwips() - 225;
    sv.intControllerShownLeft = screen.widthTwips() - kControllerWidth;

    sv.strAppPath = dj.appPath();
    sv.strGraphicsPath = folderAnyCase(sv.strAppPath, QStringLiteral("DJGraphics")) + u'/';
    sv.strWordsPath = folderAnyCase(sv.strAppPath, QStringLiteral("DJWords")) + u'/';
    // Needs `strGraphicsPath` set already; the slash added to it there is cut off again before the
    // subfolder is looked up.
    sv.strBackgroundFolder =
        folderAnyCase(sv.strGraphicsPath.chopped(1), QStringLiteral("backgrounds")) + u'/';
}
