#pragma once

#include <QString>

// The sections and keys of the settings store, spelled once. Section paths are "\"-separated;
// the per-song and pack sections are prefixes followed by a path or a pack name.

// Sections
inline const QString kSettingsSection = QStringLiteral("Settings");
inline const QString kCharacterAnimationsSection = QStringLiteral("Character Animations");
inline const QString kCharacterWordsSection = QStringLiteral("Character Words");
inline const QString kDJProfilesSection = QStringLiteral("DJProfiles");
inline const QString kPagerSection = QStringLiteral("Pager");
inline const QString kBannerSection = QStringLiteral("Banner");
inline const QString kFoldersSection = QStringLiteral("Folders");
inline const QString kAvailableFoldersSection = QStringLiteral("AvailableFolders");
inline const QString kOperatingSystemSection = QStringLiteral("Operating System");
/// Hand picks: key = a track's full path, value = how often it was picked from the pick list.
inline const QString kMostPickedSection = QStringLiteral("Trends\\MostPicked");
/// Followed by a track's full path.
inline const QString kSongInfoSectionPrefix = QStringLiteral("SongInfo\\");
/// Followed by a pack name; the keys are file names.
inline const QString kScenePackSectionPrefix = QStringLiteral("Packs\\Scene\\");
inline const QString kLogoPackSectionPrefix = QStringLiteral("Packs\\Gear\\Logo\\");
inline const QString kSoundPackSectionPrefix = QStringLiteral("Packs\\Sound\\FX\\");
inline const QString kVoicePackSectionPrefix = QStringLiteral("Packs\\Voice\\");
inline const QString kTransitionPackSectionPrefix = QStringLiteral("Packs\\Sound\\Transition\\");
inline const QString kPacksSection = QStringLiteral("Packs");

// "Settings"
inline const QString kSetExplicitKey = QStringLiteral("SetExplicit");
inline const QString kSetExtendedKey = QStringLiteral("SetExtended");
inline const QString kSetFadeKey = QStringLiteral("SetFade");
inline const QString kSetSongInfoKey = QStringLiteral("SetSongInfo");
inline const QString kSetTopKey = QStringLiteral("SetTop");
inline const QString kSetTransitionsKey = QStringLiteral("SetTransitions");
inline const QString kRandomBackgroundsKey = QStringLiteral("RandomBackgrounds");
inline const QString kDefaultDJKey = QStringLiteral("DefaultDJ");
inline const QString kShowDJKey = QStringLiteral("ShowDJ");
/// "No" keeps the program from analysing new songs in the background.
inline const QString kBackgroundAnalysisKey = QStringLiteral("BackgroundAnalysis");
/// How many of the last played and queued tracks' artists the automatic choice refuses; 0 = off.
inline const QString kArtistSeparationKey = QStringLiteral("ArtistSeparation");
/// How often a second the movies' animations and the camera's zoom move at most (default 30).
inline const QString kFrameRateKey = QStringLiteral("FrameRate");

// "Character Animations"
inline const QString kZibBannerKey = QStringLiteral("ZibBanner");
inline const QString kZibDefaultKey = QStringLiteral("ZibDefault");
inline const QString kZibDrinkSodaKey = QStringLiteral("ZibDrinkSoda");
inline const QString kZibEatChipsKey = QStringLiteral("ZibEatChips");
inline const QString kZibEffectKey = QStringLiteral("ZibEffect");
inline const QString kZibGrabRecordKey = QStringLiteral("ZibGrabRecord");
inline const QString kZibPagerKey = QStringLiteral("ZibPager");
inline const QString kZibRemoteKey = QStringLiteral("ZibRemote");
inline const QString kZibScratchKey = QStringLiteral("ZibScratch");
inline const QString kZibShoutOutsKey = QStringLiteral("ZibShoutOuts");
inline const QString kZibTakeShotKey = QStringLiteral("ZibTakeShot");
inline const QString kZibWaveKey = QStringLiteral("ZibWave");
inline const QString kZibZoomKey = QStringLiteral("ZibZoom");

// "Character Words"
inline const QString kShoutOutsKey = QStringLiteral("Shout Outs");

// "Operating System"
inline const QString kVersionKey = QStringLiteral("Version");

// "SongInfo\" + path
inline const QString kSongStartKey = QStringLiteral("SongStart");
inline const QString kSongEndKey = QStringLiteral("SongEnd");
inline const QString kRestartStartKey = QStringLiteral("RestartStart");
inline const QString kRestartEndKey = QStringLiteral("RestartEnd");
inline const QString kVolumeKey = QStringLiteral("Volume");
inline const QString kExplicitKey = QStringLiteral("Explicit");
inline const QString kBPMKey = QStringLiteral("BPM");
/// Seconds of the first downbeat (of the first beat when the bars cannot be told): the beats
/// fall at FirstBeat + k × 60 / BPM.
inline const QString kFirstBeatKey = QStringLiteral("FirstBeat");
/// Seconds where the last phrase before the audible end starts: the mix-out point.
inline const QString kOutroStartKey = QStringLiteral("OutroStart");
/// Seconds where the intro's phrase ends: the mix-in point.
inline const QString kIntroEndKey = QStringLiteral("IntroEnd");
/// The song's level every tenth of a second, a base-36 digit each: "z" its loudest tenth, a
/// step less for every dB below it, "0" at 35 dB below or quieter.
inline const QString kLevelsKey = QStringLiteral("Levels");
inline constexpr int kLevelsPerSecond = 10;
inline const QString kTeaseStartKey = QStringLiteral("TeaseStart");
inline const QString kTeaseEndKey = QStringLiteral("TeaseEnd");
inline const QString kTeasePointKey = QStringLiteral("TeasePoint");
/// The version of the analyser that measured the song; a song with it is not analysed again.
inline const QString kAnalyzedKey = QStringLiteral("Analyzed");
/// What the analyser wrote ("BPM=120.0;Volume=-640"): a value still equal to it is the
/// analyser's own, any other was set by a person.
inline const QString kAnalyzedValuesKey = QStringLiteral("AnalyzedValues");

// "Folders": the program's mix folder is always a music location under this genre name.
inline const QString kMixesFolderName = QStringLiteral("Mixes");

// "Settings": mixing on the beat
/// "0" switches the beat-matched transition off (on when missing).
inline const QString kBeatMixKey = QStringLiteral("BeatMix");
/// The beat-matched fade's length in bars (8 when missing).
inline const QString kBeatMixBarsKey = QStringLiteral("BeatMixBars");
/// "1": after a beat-matched fade the incoming track glides back to its own tempo.
inline const QString kBeatMixGlideKey = QStringLiteral("BeatMixGlide");

// "Settings": the guest page
/// "1" switches the guest page on at start.
inline const QString kGuestPageKey = QStringLiteral("GuestPage");
/// The guest page's port (8088 when missing).
inline const QString kGuestPortKey = QStringLiteral("GuestPort");
/// A fixed party code for the guest page's address; a new random one each start when missing.
inline const QString kPartyCodeKey = QStringLiteral("PartyCode");
