#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <vector>

#include "core/playlist_queue.h"
#include "core/setting_list.h"

/// A row of a music-location table: the folder's full path and its name (the genre).
struct FolderRow {
    QString path;
    QString name;
    bool operator==(const FolderRow&) const = default;
};
using FolderTable = std::vector<FolderRow>;

/// A row of the CD drive table: root path and display name.
struct CdDriveRow {
    QString rootPath;
    QString name;
};

/// The program-wide shared state. Whole numbers are held as `int` (the 16-bit ones too, so that
/// twips of large screens fit); tables have the sizes the procedures index them by.
struct sharedVariables {
    // Start-up and shared state
    int intTwipsPerPixelX = 0;
    int intTwipsPerPixelY = 0;
    QString strAppPath;
    QString strOSName;
    int intIdlePeriodTicks = 0;
    bool blnShowDJ = false;
    bool blnQuitRequested = false;
    int intStageLeft = 0;
    int intControllerTop = 0;
    int intControllerHiddenLeft = 0;
    int intControllerShownLeft = 0;
    int intControllerStartTop = 0;
    bool blnControllerSlideIn = false;
    bool blnControllerSlideDone = false;
    bool blnControllerFloating = false;
    bool blnControllerRedocked = false;
    bool blnZoomEnabled = false;
    bool blnRandomBackgrounds = false;
    bool blnRestoreRandomBG = false;
    QString strAutoStart;
    QString strCommandLine;
    std::array<CdDriveRow, 6> arrCDDrives{};

    // Show timer
    int intIdleTickCount = 0;
    int intIdleCycleCount = 0;
    bool blnSkipIdleRemark = false;
    int intAnimationRepeats = 0;
    int intMaxAnimationRepeats = 0;
    bool blnSideShowPlaying = false;

    // Music library
    FolderTable varMusicFolders;
    FolderTable varAvailableFolders;
    FolderTable varGenreFolders;
    std::array<QString, 101> arrLocationPaths{};
    std::array<QString, 2001> arrGenreNames{};
    std::array<QString, 2001> arrSearchNames{};
    std::array<QString, 3001> arrSearchPaths{};
    int intFolderCount = 0;
    /// The music tab was shown: applying the console rewrites "Folders" from its list.
    bool blnFoldersChanged = false;
    /// The console's Load ran in this run; later showings keep its controls as they were.
    bool blnConsoleLoaded = false;
    bool blnFilterExplicit = false;
    int intDefaultVolume = 0;
    QString strNewestSongDate;

    // Next-track record
    QString strNextTrackPath;
    QString strNextSongStart;
    QString strNextSongEnd;
    QString strNextArtist;
    QString strNextTitle;
    QString strNextVolume;
    QString strNextExplicit;
    QString strNextGenre;
    QString strNextBPM;

    // Current-track record
    QString strCurrentTrackPath;
    QString strSongStart;
    QString strSongEnd;
    QString strCurrentArtist;
    QString strSongTitle;
    QString strTrackVolume;
    QString strCurrentExplicit;
    QString strCurrentGenre;
    QString strCurrentBPM;

    // Automatic choice
    int intMinimumPopularity = 0;
    int intMaximumPopularity = 0;
    std::array<QString, 1001> arrRecentSongs{};
    int intRecentIndex = 0;
    int intChooseRestarts = 0;
    /// Artists of the tracks that became current, as a ring; empty text for a track without one.
    std::array<QString, 100> arrPlayedArtists{};
    int intPlayedArtistIndex = 0;

    // Request queue and pick list
    PlaylistQueue arrPlaylist;
    int intPlaylistCount() const { return arrPlaylist.count(); }
    bool blnScrollPickItem = false;
    int intScrollIndex = 0;
    int intScrollOffset = 0;
    int intScrollLimit = 0;
    int intScrollTicks = 0;
    int intScrollDelay = 0;
    QString strScrollText;

    // Deck, fades and video windows
    int intActivePlayer = 0;
    int intCurrentVolume = 0;
    int intOtherVolume = 0;
    int intVoicePlayerVolume = 0;
    QString strControllerVolume;
    QString strUserPaused;
    QString strBaseRate;
    QString strTempoRatio;
    QString strTempoOffset;
    QString strLoadedTrack;
    int lngFadePoint = 0;
    int intGrabRecordSecond = 0;
    bool blnAutoMix = false;
    bool blnFading = false;
    bool blnTransitionPlayed = false;
    bool blnRecordGrabbed = false;
    bool blnVideoSwitched = false;
    bool blnVideoMode = false;
    bool blnScreenChangePending = false;
    bool blnScrubbing = false;

    // Stage, camera and effects
    QString strGraphicsPath;
    QString strWordsPath;
    QString strBackgroundFolder;
    QString strCurrentDJ;
    QString strLogoPack;
    QString strBackgroundList;
    QString strBackgroundIndex;
    QString strLastPagerMsg;
    int lngRandomIndex = 0;
    SettingList arrFXClips;
    int intFXCount = 0;
    SettingList arrVoiceClips;
    int intVoiceCount = 0;
    /// The party-effect videos, 1-based (entry 0 is not used).
    QStringList arrEffects{QString()};
    int intEffectCount = 0;
    int intSceneIndex = 0;
    bool blnBuilderOpen = false;
    bool blnSaveRequested = false;
    SettingList arrPagerMessages;
    SettingList arrBannerMessages;
    SettingList arrAnimations;
    SettingList arrTransitionClips;
    int intTransitionCount = 0;
    bool blnDJIdle = false;
    bool blnDJTalking = false;
    bool blnEffectEntering = false;
    bool blnEffectShowing = false;
    int intEffectTicks = 0;
    int intPulseTicks = 0;
    bool blnPanelOpen = false;
    bool blnZoomFrozen = false;
    int intZoomWidth = 0;
    int intZoomLeft = 0;
    int intZoomTop = 0;
    int intZoomTargetWidth = 0;
    int intZoomTargetLeft = 0;
    int intZoomTargetTop = 0;
    int intZoomStepWidth = 0;
    int intZoomStepLeft = 0;
    int intZoomStepTop = 0;
    bool blnZoomingWidth = false;
    bool blnZoomingLeft = false;
    bool blnZoomingTop = false;
};
