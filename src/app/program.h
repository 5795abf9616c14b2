#pragma once

#include <functional>
#include <memory>

#include "core/engine.h"
#include "show/stage_beat.h"

class HostFactory;
class SettingsStore;
class FrmSplash;
class FrmMainDJ;
class FrmController;
class FrmPlayer;
class FrmMarquee;
class FrmModal;
class FrmConsole1;
class FrmHidden;
class BackgroundAnalysis;

/// The whole program: it owns the settings store, the engine with its shared state, and every
/// window; the hosts come from the factory and the platform services from the caller.
class Program {
public:
    /// `dataPath` is where the program writes; empty means the program folder.
    Program(std::unique_ptr<SettingsStore> store, HostFactory& hosts, Platform platform,
            QString appPath, QString commandLine = {}, QString dataPath = {});
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    /// Shows the splash and starts its movie; its start command loads the stage.
    void start();
    /// Loads the stage window: the start-up sequence, then the show timer.
    void loadStage();
    bool stageLoaded() const { return m_stageLoaded; }

    /// Called once every window has been unloaded.
    void setOnExit(std::function<void()> onExit) { m_onExit = std::move(onExit); }

    Engine& engine() { return *m_engine; }
    SettingsStore& store() { return *m_store; }
    FrmSplash& frmSplash() { return *m_splash; }
    FrmMainDJ& frmMainDJ() { return *m_mainDJ; }
    FrmController& frmController() { return *m_controller; }
    FrmPlayer& frmPlayer() { return *m_player; }
    FrmPlayer& frmPlayer2() { return *m_player2; }
    FrmMarquee& frmMarquee() { return *m_marquee; }
    FrmModal& frmModal() { return *m_modal; }
    FrmConsole1& frmConsole1() { return *m_console; }
    BackgroundAnalysis& backgroundAnalysis() { return *m_analysis; }
    StageBeat& stageBeat() { return m_stageBeat; }

private:
    void wireEngine();
    /// Connects the controller window's movie and controls to their procedures.
    void wireController();
    void unloadWindows();

    std::unique_ptr<SettingsStore> m_store;
    std::unique_ptr<Engine> m_engine;
    std::unique_ptr<FrmSplash> m_splash;
    std::unique_ptr<FrmMainDJ> m_mainDJ;
    std::unique_ptr<FrmController> m_controller;
    std::unique_ptr<FrmPlayer> m_player;
    std::unique_ptr<FrmPlayer> m_player2;
    std::unique_ptr<FrmMarquee> m_marquee;
    std::unique_ptr<FrmModal> m_modal;
    std::unique_ptr<FrmConsole1> m_console;
    std::unique_ptr<FrmHidden> m_sounds;
    std::unique_ptr<FrmHidden> m_photos;
    std::unique_ptr<FrmHidden> m_zoomMenu;
    // Last, so that its workers stop before the windows and the store go.
    std::unique_ptr<BackgroundAnalysis> m_analysis;
    StageBeat m_stageBeat;
    std::function<void()> m_onExit;
    bool m_stageLoaded = false;
};
