#pragma once

#include <QString>
#include <array>
#include <functional>
#include <memory>
#include <optional>

#include "core/beat_mix_state.h"
#include "core/controls.h"
#include "core/deck_phase.h"
#include "core/media_player.h"
#include "core/movie_host.h"
#include "core/platform.h"
#include "core/procedures.h"
#include "core/shared_variables.h"
#include "core/show_clock.h"
#include "core/show_events.h"
#include "core/window.h"

class Failure;
class FolderListings;
class SettingsStore;

/// The movie hosts, by their control names (the console's `swfSplash` is `swfConsole`).
struct Movies {
    MovieHost* swfSplash = nullptr;
    MovieHost* swfNewGrooza = nullptr;
    MovieHost* swfBottom = nullptr;
    MovieHost* swfAnimationsRight = nullptr;
    MovieHost* swfAnimationsLeft = nullptr;
    MovieHost* swfPulse = nullptr;
    MovieHost* swfController = nullptr;
    MovieHost* swfPlayer = nullptr;
    MovieHost* swfPlayer2 = nullptr;
    MovieHost* swfMarquee = nullptr;
    MovieHost* swfModal = nullptr;
    MovieHost* swfConsole = nullptr;
    MovieHost* swfDJPreview = nullptr;
};

/// The three media players.
struct Players {
    MediaPlayer* ctlPlayer = nullptr;
    MediaPlayer* ctlPlayer2 = nullptr;
    MediaPlayer* ctlPlayer3 = nullptr;
};

/// The program's windows.
struct Windows {
    Window* frmSplash = nullptr;
    Window* frmMainDJ = nullptr;
    Window* frmController = nullptr;
    Window* frmPlayer = nullptr;
    Window* frmPlayer2 = nullptr;
    Window* frmMarquee = nullptr;
    Window* frmModal = nullptr;
    Window* frmConsole1 = nullptr;
    Window* frmSounds = nullptr;
    Window* frmPhotos = nullptr;
    Window* frmZoomMenu = nullptr;
};

/// The native controls that the procedures drive, by their names.
struct Controls {
    ListBox* lstPickList = nullptr;
    ListBox* lstPlayList = nullptr;
    ListBox* lstWords = nullptr;
    ListBox* lstSounds = nullptr;
    ListBox* lstMusicLocations = nullptr;
    ListBox* lstDJValues = nullptr;
    ListBox* lstPagerValues = nullptr;
    ComboBox* cboGenres = nullptr;
    ComboBox* cboAge = nullptr;
    ComboBox* cboSection = nullptr;
    TextBox* txtSearchMusic = nullptr;
    TextBox* txtSaveText = nullptr;
    TextBox* txtTempo = nullptr;
    TextBox* txtPagerMessage = nullptr;
    CheckBox* chkAllFolders = nullptr;

    // The options console's buttons and check boxes, tab by tab.
    Button* cmdSelectDJ = nullptr;
    Button* cmdStoreDJ = nullptr;
    Button* cmdRemoveDJ = nullptr;
    Button* cmdDefaultDJ = nullptr;
    Button* cmdAddPager = nullptr;
    Button* cmdRemovePager = nullptr;
    CheckBox* chkPager = nullptr;
    Button* cmdAddLocation = nullptr;
    Button* cmdRemoveMusic = nullptr;
    Button* cmdMakeList = nullptr;
    CheckBox* chkFade = nullptr;
    /// "Mix on the beat": the "BeatMix" setting.
    CheckBox* chkBeatMix = nullptr;
    CheckBox* chkTransitions = nullptr;
    CheckBox* chkExplicit = nullptr;
    CheckBox* chkSongInfo = nullptr;
    CheckBox* chkTop = nullptr;
    CheckBox* chkExtended = nullptr;
    CheckBox* chkWave = nullptr;
    CheckBox* chkDrinkSoda = nullptr;
    CheckBox* chkTakeShot = nullptr;
    CheckBox* chkScratch = nullptr;
    CheckBox* chkZoom = nullptr;
    CheckBox* chkGrabRecord = nullptr;
    CheckBox* chkEatChips = nullptr;
    CheckBox* chkRemote = nullptr;
    CheckBox* chkShoutOuts = nullptr;
    /// Never shown; carries the "ZibBanner" flag.
    CheckBox* chkBanner = nullptr;
    /// "Done", outside the console's shape: reached from the keyboard.
    Button* cmdSave = nullptr;
};

/// A clip of the voice-and-effects player that is still opening, and what follows its open.
struct OpeningClip {
    QString path;
    std::function<void()> started;
    std::function<void(const Failure&)> failed;
};

/// The program as the QtCore layers see it: shared state, store, platform services, and the
/// hosts, windows and controls by name. The procedures are free functions taking an Engine&.
/// The Program (with real forms) and the test fixtures (with in-memory ones) fill it in.
class Engine {
public:
    /// `dataPath` is where the program writes (mixes, error log, printable playlist); empty
    /// means the program folder.
    Engine(SettingsStore& store, Platform platform, QString appPath, QString dataPath = {});
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    sharedVariables sv;
    /// The changes of the show that others follow.
    ShowEvents events;
    SettingsStore& store;
    Platform platform;
    Movies movies;
    Players players;
    Windows windows;
    Controls controls;

    Procedures procedures;

    /// Members of the stage window: the deck players in their current roles.
    MediaPlayer* objCurrentPlayer = nullptr;
    MediaPlayer* objOtherPlayer = nullptr;

    /// The automatic choice's folder listings (selection/folder_listings.h), kept for the run.
    std::shared_ptr<FolderListings> folderListings;

    /// The deck's mix (changed only through playback/deck_phase.h).
    DeckPhase deckPhase = DeckPhase::Idle;

    /// The clip that ctlPlayer3 is opening (playback/clips.h).
    std::optional<OpeningClip> openingClip;

    /// The beat-matched transition, when one runs (playback/beat_mix.h).
    BeatMixState beatMix;

    /// `MusicType` of frmPlayer (1) and frmPlayer2 (2): "VIDEO", "AUDIO" or empty.
    std::array<QString, 3> MusicType;

    /// The message dialog's title, which its OK acts on.
    QString modalTitle;

    /// The show timer: a step every 10 ms of real time; each step calls `tick`.
    ShowClock DJTimer{[this] {
        if (tick) tick();
    }};
    std::function<void()> tick;

    /// Closes the program's windows in the exit order and ends the event loop.
    std::function<void()> unloadWindows;
    /// The command line as the program was given it (one text, may be empty).
    QString commandLine;
    /// The stage shows at start even when the last show ended with it hidden.
    bool stageAtStart = false;

    /// The folder of the program, without a trailing separator.
    const QString& appPath() const { return m_appPath; }
    /// The program folder's path joined with `relative` ("DJGraphics/base.swf").
    QString programFile(const QString& relative) const;
    /// The folder the program writes its mixes, error log and printable playlist into: the
    /// program folder, or a folder of the user's when an installed copy cannot write there.
    const QString& dataPath() const { return m_dataPath; }
    QString dataFile(const QString& relative) const;

    ScreenMetrics& screen() const { return *platform.screen; }
    RandomSource& random() const { return *platform.random; }

private:
    QString m_appPath;
    QString m_dataPath;
};
