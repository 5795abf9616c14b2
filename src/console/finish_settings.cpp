/*
 * Applies the console's state when it closes: writes it to the store, then rebuilds what the
 * running show derives from it. The order matters, because later steps read back what earlier ones
 * wrote: animations after their flags, the explicit filter and song info after the settings, and
 * genres after the folders. Failures are contained step by step, so one that fails does not stop
 * the rest. Stage position and controller visibility are settled near the end.
 */
#include "console/finish_settings.h"

#include "console/console_flags.h"
#include "core/engine.h"
#include "core/failure.h"
#include "core/logging.h"
#include "core/settings_keys.h"
#include "library/genres.h"
#include "library/music_locations.h"
#include "library/popularity.h"
#include "settings/settings_store.h"
#include "show/marquee.h"
#include "show/window_order.h"

namespace {

// The flags of a section share one commit: a commit each made closing the console wait on
// the disk seventeen times.
void writeFlags(Engine& dj, const QString& section) {
    // Two levels of attempt: the inner one lets a missing box or a failed write pass so the other
    // flags are still written, and the outer one covers opening and committing the batch.
    attempt(lcConsole, [&] {
        SettingsStore::Batch batch(dj.store);
        for (const ConsoleFlag& flag : consoleFlags()) {
            if (*flag.section != section) continue;
            attempt(lcConsole, [&] {
                const CheckBox* box = dj.controls.*flag.box;
                if (!box) throw Failure(kObjectMissing);
                dj.store.WriteSetting(section, *flag.key,
                                      box->Value() ? QStringLiteral("1") : QStringLiteral("0"));
            });
        }
        batch.commit();
    });
}

/// The folder's own name: the last piece of its path.
QString folderName(const QString& path) { return path.mid(path.lastIndexOf(u'/') + 1); }

// The old list goes in the same commit as the new one: a failed commit keeps the old list
// rather than none.
void rewriteFolders(Engine& dj) {
    ListBox& list = *dj.controls.lstMusicLocations;
    attempt(lcConsole, [&] {
        SettingsStore::Batch batch(dj.store);
        attempt(lcConsole, [&] { dj.store.RemoveSection(kFoldersSection); });
        // Row i of the list belongs to path i, so the walk ends at the shorter of the two.
        for (int i = 0; i < list.ListCount() && i < static_cast<int>(dj.sv.arrLocationPaths.size());
             ++i) {
            // The section was emptied above, so leaving out an unchecked folder is what removes it
            // from the store.
            if (!list.Checked(i)) continue;
            const QString& path = dj.sv.arrLocationPaths[static_cast<size_t>(i)];
            attempt(lcConsole, [&] {
                // The path is the key and its last piece the value: "/music/house" is stored with
                // "house". A path without a slash is its own name.
                dj.store.WriteSetting(kFoldersSection, path, folderName(path));
                dj.movies.swfController->SetVariable(QStringLiteral("frontEndPause"),
                                                     QStringLiteral("0"));
            });
        }
        attempt(lcConsole, [&] { writeMixFolderKey(dj); });
        batch.commit();
    });
}

}  // namespace

void FinishSettings(Engine& dj) {
    Controls& c = dj.controls;
    sharedVariables& sv = dj.sv;
    attempt(lcConsole, [&] { dj.windows.frmConsole1->setVisible(false); });
    writeFlags(dj, kCharacterAnimationsSection);
    // Read back after the write, so the list holds the new flags.
    attempt(lcConsole,
            [&] { sv.arrAnimations = dj.store.ListSettings(kCharacterAnimationsSection); });
    writeFlags(dj, kSettingsSection);
    // The controller shows the coming transition's kind anew.
    dj.beatMix.dueCurrent.clear();
    // Set before the read, so a failing read leaves the filter on.
    sv.blnFilterExplicit = true;
    attempt(lcConsole, [&] {
        sv.blnFilterExplicit =
            dj.store.ReadSetting(kSettingsSection, kSetExplicitKey) == QLatin1String("1");
    });
    attempt(lcConsole, [&] {
        const QString songInfo =
            dj.store.ReadSetting(kSettingsSection, kSetSongInfoKey, QStringLiteral("1"));
        // Only "0" hides the movie; a missing value counts as "1".
        dj.movies.swfBottom->setVisible(songInfo != QLatin1String("0"));
    });
    if (sv.blnFoldersChanged) rewriteFolders(dj);
    attempt(lcConsole, [&] { SetValidFolders(dj); });
    attempt(lcConsole, [&] { PopulateGenres(dj, sv.varMusicFolders); });
    sv.varGenreFolders = sv.varMusicFolders;
    attempt(lcConsole, [&] { sv.strNewestSongDate = GetNewestSongDate(dj, QString()); });
    // Zoom stays enabled unless the box exists and is unticked. The `return` below leaves only the
    // lambda, not FinishSettings.
    sv.blnZoomEnabled = true;
    attempt(lcConsole, [&] {
        if (!c.chkZoom) throw Failure(kObjectMissing);
        if (c.chkZoom->Value()) return;
        sv.blnZoomEnabled = false;
        dj.movies.swfNewGrooza->Zoom(0);
    });
    attempt(lcConsole, [&] {
        const int screenWidth = dj.screen().widthTwips();
        // With the extended desktop ticked, the stage starts where the screen ends: a width of
        // 28800 twips gives a left edge of 28800, otherwise 0. It is stored before marqueeLeft is
        // called.
        sv.intStageLeft = c.chkExtended->Value() ? screenWidth : 0;
        dj.windows.frmMainDJ->setLeft(sv.intStageLeft);
        dj.windows.frmMarquee->setLeft(marqueeLeft(dj));
    });
    attempt(lcConsole, [&] { sv.arrPagerMessages = dj.store.ListSettings(kPagerSection); });
    attempt(lcConsole, [&] {
        Window& controller = *dj.windows.frmController;
        // A hidden controller is docked before it is shown, the stage comes up with it, and a
        // pending request to quit is withdrawn.
        if (!controller.Visible()) {
            DockController(dj);
            controller.setVisible(true);
            dj.windows.frmMainDJ->setVisible(true);
            sv.blnQuitRequested = false;
        }
        controller.setVisible(true);
    });
    attempt(lcConsole, [&] { dj.procedures.RefreshGenreBrowser(); });
    attempt(lcConsole, [&] { MakeControllerTop(dj); });
}

void cmdSave_Click(Engine& dj) {
    FinishSettings(dj);
    attempt(lcConsole, [&] { MakeControllerTop(dj); });
}
