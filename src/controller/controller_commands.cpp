/*
 * Maps each command name sent by the controller movie to one row of a table and runs that row's
 * function on the engine. After the command, even an unknown one, the slider's volume is applied
 * again and the play state goes back to the movie. A failure on the way skips the remaining steps
 * and ends in commandFailed. Volume lives in three values: strControllerVolume is the slider's
 * text, intCurrentVolume the level that the step commands test and move, and strTrackVolume the
 * song's own level.
 */
#include "controller/controller_commands.h"

#include <algorithm>
#include <utility>

#include "controller/controller_docking.h"
#include "controller/controller_log.h"
#include "controller/genre_browser.h"
#include "controller/options_console.h"
#include "core/convert.h"
#include "core/engine.h"
#include "core/failure.h"
#include "core/file_kinds.h"
#include "core/platform.h"
#include "core/settings_keys.h"
#include "core/window_helpers.h"
#include "library/genres.h"
#include "library/mix_file.h"
#include "library/music_search.h"
#include "library/track_identity.h"
#include "playback/deck.h"
#include "playback/fade.h"
#include "selection/request_queue.h"
#include "settings/settings_store.h"

namespace {

// The texts stored for a song's explicit mark; toggleExplicit compares with them exactly.
const QString kYes = QStringLiteral("Yes");
const QString kNo = QStringLiteral("No");

/// Before the stage has given the deck its players, a command that needs them cannot run.
void requireDeck(const Engine& dj) {
    // Both players are checked, since setVolume mutes the other one after asking only for the
    // current one.
    if (!dj.objCurrentPlayer || !dj.objOtherPlayer)
        throw Failure(kObjectMissing, QStringLiteral("the deck has no players yet"));
}

MediaPlayer& currentPlayer(Engine& dj) {
    requireDeck(dj);
    return *dj.objCurrentPlayer;
}

/// Stores a value of the current track's song information. Without a current track there is
/// no song to store it for.
void storeSongInfo(Engine& dj, const QString& key, const QString& value) {
    if (dj.sv.strCurrentTrackPath.isEmpty()) return;
    dj.store.WriteSetting(songInfoSection(dj.sv.strCurrentTrackPath), key, value);
}

void setControllerVariable(Engine& dj, const QString& name, const QString& value) {
    dj.movies.swfController->SetVariable(name, value);
}

// A step up is 200 and may not pass 0: -200 still goes to 0, while -199 stays. A step down is
// allowed from -8000, so -8200 is the lowest level that stepping from there reaches.
bool canStepUp(const sharedVariables& sv) { return sv.intCurrentVolume < -199; }
bool canStepDown(const sharedVariables& sv) { return sv.intCurrentVolume >= -8000; }

// The song keeps its own level, stepped with the press: the next play maps that level to a
// player volume, so storing the player's volume would map it a second time.
void storeTrackLevel(Engine& dj) {
    storeSongInfo(dj, kVolumeKey, volumeLevelText(toNumber(dj.sv.strTrackVolume)));
}

// The limit is tested on intCurrentVolume alone. Both values move by the same 200, so the gap
// between the song's level and the current volume stays as it was.
void volumeUp(Engine& dj) {
    auto& sv = dj.sv;
    if (!canStepUp(sv)) return;
    sv.strTrackVolume = toText(toNumber(sv.strTrackVolume) + 200);
    sv.intCurrentVolume += 200;
    storeTrackLevel(dj);
}

void volumeDown(Engine& dj) {
    auto& sv = dj.sv;
    if (!canStepDown(sv)) return;
    sv.intCurrentVolume -= 200;
    sv.strTrackVolume = toText(toNumber(sv.strTrackVolume) - 200);
    storeTrackLevel(dj);
}

void setVolume(Engine& dj, const QString& args) {
    auto& sv = dj.sv;
    // The argument "undefined" switches the mute. The new state is read from the current player
    // and given to both, so that they agree even if they differed before.
    if (args == QLatin1String("undefined")) {
        const bool mute = !currentPlayer(dj).Mute();
        dj.objCurrentPlayer->setMute(mute);
        dj.objOtherPlayer->setMute(mute);
        return;
    }
    // The slider's value is kept only once it reads as a number, so that a stray text cannot
    // stop every later command and fade at the volume step; a value past either end of the
    // slider is its end.
    const QString slider = toText(std::clamp(toNumber(args), 0.0, 100.0));
    // The volume goes to the deck before the fields are written, so a failure here leaves the
    // previous slider value in force.
    const int volume = SetCurrentVolume(dj, slider);
    // Must be compared before strControllerVolume is overwritten. Repeating the same value raises
    // no volumeChanged and so sends nothing back to the movie.
    const bool moved = slider != sv.strControllerVolume;
    sv.strControllerVolume = slider;
    sv.intCurrentVolume = volume;
    if (moved) Q_EMIT dj.events.volumeChanged();
}

// The stored values are overwritten with empty texts, and the explicit mark with "No". Without a
// current track only the store is left alone; the fields in memory are still reset.
void clearSongInfo(Engine& dj) {
    auto& sv = dj.sv;
    for (const QString& key :
         {kSongStartKey, kSongEndKey, kRestartStartKey, kRestartEndKey, kVolumeKey})
        storeSongInfo(dj, key, QString());
    storeSongInfo(dj, kExplicitKey, kNo);
    sv.strCurrentExplicit = kNo;
    sv.strSongStart.clear();
    showTrackOnController(dj);
}

void toggleExplicit(Engine& dj) {
    auto& sv = dj.sv;
    // Any value other than "Yes", an empty one included, counts as not explicit and turns into
    // "Yes".
    const QString value = sv.strCurrentExplicit != kYes ? kYes : kNo;
    storeSongInfo(dj, kExplicitKey, value);
    sv.strCurrentExplicit = value;
    showLyricsOnController(dj);
}

/// Moves the selected playlist row to `target(row)` and selects it there.
template <class Target>
void movePlaylistRow(Engine& dj, Target target) {
    ListBox& box = *dj.controls.lstPlayList;
    const int row = box.ListIndex();
    if (row < 0) return;
    const int to = target(row);
    SwitchSong(dj, row, to);
    // The target can lie outside the list: moving row 0 up gives -1, and then no row is selected
    // here.
    if (to >= 0 && to < box.ListCount()) {
        box.setListIndex(to);
        box.setSelected(to, true);
    }
    RefreshPlaylist(dj);
}

void removePlaylist(Engine& dj) {
    const ListBox& pick = *dj.controls.lstPickList;
    const int row = pick.ListIndex();
    if (row < 0) return;
    const QString shown = pick.List(row);
    // The pick list also holds songs and videos; this test keeps the command from deleting
    // anything but a mix.
    if (!shown.startsWith(QLatin1String("(mix)"), Qt::CaseInsensitive)) return;
    const QString name = withoutPrefix(shown, FileKind::Mix);
    // The file is looked for in the genre now chosen in the box. The name is joined on directly,
    // so the path from ConvertToPath has to end with its separator.
    RemoveFile(dj, ConvertToPath(dj, dj.controls.cboGenres->Text()) + name +
                       dottedExtension(FileKind::Mix));
    RefreshPlaylist(dj);
    // Lists the genre again so that the deleted mix leaves the pick list.
    cboGenres_Click(dj);
}

// The search fields are hidden whichever way the board turns. Each list flips its own visibility,
// so the two appear together only if they started alike.
void toggleSoundBoard(Engine& dj) {
    Controls& c = dj.controls;
    c.chkAllFolders->setVisible(false);
    c.txtSearchMusic->setVisible(false);
    c.cboAge->setVisible(false);
    c.lstSounds->setVisible(!c.lstSounds->Visible());
    c.lstWords->setVisible(!c.lstWords->Visible());
}

void openBuilder(Engine& dj) {
    auto& sv = dj.sv;
    dj.movies.swfNewGrooza->SetVariable(QStringLiteral("_level0.sceneIndex"), QStringLiteral("-1"));
    sv.blnControllerSlideIn = false;
    sv.blnControllerSlideDone = false;
    MakeNormal(*dj.windows.frmController);
    sv.blnBuilderOpen = true;
    setCurrentVideoVisible(dj, false);
}

using Command = void (*)(Engine& dj, const QString& args);

// The function is a plain pointer, so a row's lambda cannot capture anything and reaches all state
// through dj. Names are matched with their case, and not all of them start with "swf".
struct CommandRow {
    const char* name;
    Command run;
};

// Only "swfScrubberPos" and "swfVolume" read their arguments.
const CommandRow kCommands[] = {
    {"swfPlay",
     [](Engine& dj, const QString&) {
         requireDeck(dj);
         PlayTrack(dj);
     }},
    {"swfPause",
     [](Engine& dj, const QString&) {
         // The same call as for swfPlay; nothing at this level tells the two presses apart.
         requireDeck(dj);
         PlayTrack(dj);
     }},
    {"swfStop",
     [](Engine& dj, const QString&) {
         requireDeck(dj);
         PlayStop(dj);
     }},
    {"swfSkip",
     [](Engine& dj, const QString&) {
         requireDeck(dj);
         PlayNext(dj);
     }},
    {"swfRewind",
     [](Engine& dj, const QString&) {
         requireDeck(dj);
         Rewind(dj);
     }},
    {"swfScrubberMove", [](Engine& dj, const QString&) { dj.sv.blnScrubbing = true; }},
    {"swfScrubberPos",
     [](Engine& dj, const QString& args) {
         // The argument is a percentage of the fade point, not of the whole song: 50 with a fade
         // point of 200 seeks to 100. The flag raised by swfScrubberMove falls once the position
         // is set.
         currentPlayer(dj).setCurrentPosition(toNumber(args) / 100 * dj.sv.lngFadePoint);
         dj.sv.blnScrubbing = false;
     }},
    {"swfVolume", setVolume},
    {"swfVolumeUp", [](Engine& dj, const QString&) { volumeUp(dj); }},
    {"swfVolumeDown", [](Engine& dj, const QString&) { volumeDown(dj); }},
    {"VolumeUp2",
     [](Engine& dj, const QString&) {
         // Unlike swfVolumeUp, this leaves the song's own level alone and stores nothing.
         if (canStepUp(dj.sv)) dj.sv.intCurrentVolume += 200;
     }},
    {"VolumeDown2",
     [](Engine& dj, const QString&) {
         if (canStepDown(dj.sv)) dj.sv.intCurrentVolume -= 200;
     }},
    {"swfBegin",
     [](Engine& dj, const QString&) {
         // The position is read once, so the store and strSongStart hold the same start even while
         // the song plays on.
         const QString start = toText(currentPlayer(dj).CurrentPosition());
         storeSongInfo(dj, kSongStartKey, start);
         dj.sv.strSongStart = start;
     }},
    {"swfEnd",
     [](Engine& dj, const QString&) {
         storeSongInfo(dj, kSongEndKey, toText(currentPlayer(dj).CurrentPosition()));
     }},
    {"swfClear", [](Engine& dj, const QString&) { clearSongInfo(dj); }},
    {"swfExplicit", [](Engine& dj, const QString&) { toggleExplicit(dj); }},
    {"swfRequest",
     [](Engine& dj, const QString&) {
         if (dj.controls.lstPickList->ListIndex() >= 0) lstPickList_DblClick(dj);
     }},
    {"swfPlaySongNext",
     [](Engine& dj, const QString&) { movePlaylistRow(dj, [](int) { return 0; }); }},
    {"swfMoveUp",
     [](Engine& dj, const QString&) { movePlaylistRow(dj, [](int row) { return row - 1; }); }},
    {"swfMoveDown",
     [](Engine& dj, const QString&) {
         // With five rows last is 4: row 3 moves to 4 and row 4 stays. Without a selection the
         // index -1 can pass this test, but movePlaylistRow then stops.
         const int last = dj.controls.lstPlayList->ListCount() - 1;
         if (dj.controls.lstPlayList->ListIndex() < last)
             movePlaylistRow(dj, [](int row) { return row + 1; });
     }},
    {"swfRemoveSong",
     [](Engine& dj, const QString&) {
         if (dj.controls.lstPlayList->ListIndex() >= 0) removeSelectedEntries(dj);
     }},
    {"swfPlaylist",
     [](Engine& dj, const QString&) {
         dj.procedures.AskForName(
             QStringLiteral("Save Playlist"),
             QStringLiteral("Type in the name that you would like to save the playlist as."));
     }},
    {"swfRemovePlaylist", [](Engine& dj, const QString&) { removePlaylist(dj); }},
    {"SongList",
     [](Engine& dj, const QString&) {
         dj.controls.lstPlayList->setVisible(true);
         dj.controls.lstPlayList->ZOrder();
     }},
    {"swfSearch", [](Engine& dj, const QString&) { SearchMusic(dj); }},
    {"swfFX", [](Engine& dj, const QString&) { toggleSoundBoard(dj); }},
    {"swfOptions", [](Engine& dj, const QString&) { openOptions(dj); }},
    {"swfConsole", [](Engine& dj, const QString&) { toggleStage(dj); }},
    {"swfBuilder", [](Engine& dj, const QString&) { openBuilder(dj); }},
    {"swfHide", [](Engine& dj, const QString&) { hideController(dj); }},
    {"swfDrag", [](Engine& dj, const QString&) { dragController(dj); }},
    {"swfMinimize", [](Engine& dj, const QString&) { minimizeController(dj); }},
    {"swfClose", [](Engine& dj, const QString&) { dj.sv.blnQuitRequested = true; }},
};

void commandFailed(Engine& dj, const Failure& failure) {
    logPassedOver(lcController(), failure);
    const auto& sv = dj.sv;
    // The message blames missing music folders, so it is shown only when no folder is counted and
    // the playlist is empty. A deck without players is a different cause and is only logged.
    if (failure.number() == kObjectMissing || sv.intFolderCount != 0 || sv.intPlaylistCount() != 0)
        return;
    dj.platform.messageBox->ask(QLatin1String(kSetMusicFoldersText), QStringLiteral("DJ Grooza"),
                                MessageBoxService::kOkOnly);
    showOptionsConsole(dj);
}

}  // namespace

void swfController_FSCommand(Engine& dj, const QString& command, const QString& args) {
    attempt(
        [&] {
            for (const CommandRow& row : kCommands) {
                if (command == QLatin1String(row.name)) {
                    row.run(dj, args);
                    break;
                }
            }
            // The returned volume is not stored here, unlike in setVolume, so this line does not
            // overwrite a step just made in intCurrentVolume.
            SetCurrentVolume(dj, dj.sv.strControllerVolume);
            // Without players this throws even after a command that needs none, such as swfFX.
            // That command has already taken effect, and commandFailed only logs the failure.
            reportPlayState(dj);
        },
        [&](const Failure& failure) { commandFailed(dj, failure); });
}

// Throws when the deck has no players, so callers outside the command path need their own attempt.
void reportPlayState(Engine& dj) {
    const QString state = [&] {
        switch (currentPlayer(dj).PlayState()) {
            case MediaPlayer::kPlaying:
                return QStringLiteral("Playing");
            case MediaPlayer::kPaused:
                return QStringLiteral("Paused");
            case MediaPlayer::kStopped:
                return QStringLiteral("Stopped");
            default:
                return QString();
        }
    }();
    // In any other player state nothing is sent, and the movie keeps the last state it was given.
    if (!state.isEmpty()) setControllerVariable(dj, QStringLiteral("stateVar"), state);
}

// Sends the slider's text, which the step commands do not change, rather than intCurrentVolume.
void reportVolume(Engine& dj) {
    setControllerVariable(dj, QStringLiteral("volumeVar"), dj.sv.strControllerVolume);
}
