#pragma once

#include <QTemporaryDir>
#include <functional>
#include <map>
#include <memory>

#include "core/engine.h"
#include "settings/settings_store.h"
#include "support/fake_hosts.h"
#include "support/fake_platform.h"
#include "support/memory_controls.h"

/// A whole Engine on fakes: a temporary program folder and store, the fake platform, fake
/// hosts and in-memory windows and controls, all wired under their names.
class TestEngine {
public:
    /// Makes a media player for a control name ("ctlPlayer").
    using PlayerMaker = std::function<std::unique_ptr<MediaPlayer>(const QString& name)>;

    /// With `makePlayer`, the three players are real ones made by it (player() then has no
    /// fake to give); otherwise they are fakes.
    explicit TestEngine(const PlayerMaker& makePlayer = {});
    ~TestEngine();

    Engine& dj() { return *m_engine; }
    sharedVariables& sv() { return m_engine->sv; }
    SettingsStore& store() { return *m_store; }
    FakePlatform& fakes() { return m_fakes; }
    FakeHostFactory& hosts() { return m_hosts; }
    FakeMovieHost& movie(const QString& name) { return *m_hosts.movie(name); }
    FakePlayer& player(const QString& name) { return *m_hosts.player(name); }
    MemoryWindow& window(const QString& name);
    /// The temporary program folder (holds Mixes/, DJGraphics/ ...).
    QString appPath() const { return m_appDir.path(); }
    /// A fresh temporary folder for a test's music tree.
    QString musicRoot() const { return m_musicDir.path(); }

    MemoryListBox lstPickList, lstPlayList, lstWords, lstSounds, lstMusicLocations, lstDJValues,
        lstPagerValues;
    MemoryComboBox cboGenres, cboAge, cboSection;
    MemoryTextBox txtSearchMusic, txtSaveText, txtTempo, txtPagerMessage;
    MemoryCheckBox chkAllFolders;
    MemoryButton cmdSelectDJ, cmdStoreDJ, cmdRemoveDJ, cmdDefaultDJ, cmdAddPager{false},
        cmdRemovePager, cmdAddLocation, cmdRemoveMusic, cmdMakeList, cmdSave;
    MemoryCheckBox chkPager, chkFade, chkTransitions, chkExplicit, chkSongInfo, chkTop, chkExtended,
        chkWave, chkDrinkSoda, chkTakeShot, chkScratch, chkZoom, chkGrabRecord, chkEatChips,
        chkRemote, chkShoutOuts, chkBanner, chkBeatMix;

private:
    QTemporaryDir m_appDir;
    QTemporaryDir m_musicDir;
    std::unique_ptr<SettingsStore> m_store;
    FakePlatform m_fakes;
    FakeHostFactory m_hosts;
    std::vector<std::unique_ptr<MovieHost>> m_movieHosts;
    std::vector<std::unique_ptr<MediaPlayer>> m_players;
    std::map<QString, std::unique_ptr<MemoryWindow>> m_windows;
    std::unique_ptr<Engine> m_engine;
};
