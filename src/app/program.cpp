#include "app/program.h"

#include "app/frm_main_dj.h"
#include "app/frm_splash.h"
#include "app/show_timer.h"
#include "app/startup.h"
#include "app/window_helpers.h"
#include "console/frm_console1.h"
#include "controller/frm_controller.h"
#include "dialog/modal_dialog.h"
#include "dialog/frm_modal.h"
#include "playback/deck.h"
#include "playback/frm_player.h"
#include "selection/install_selection.h"
#include "settings/settings_store.h"
#include "show/frm_marquee.h"

Program::Program(std::unique_ptr<SettingsStore> store, HostFactory& hosts, Platform platform,
                 QString appPath, QString commandLine)
    : m_store(std::move(store)),
      m_engine(std::make_unique<Engine>(*m_store, platform, std::move(appPath))) {
    const ScreenMetrics& screen = *platform.screen;
    m_engine->commandLine = std::move(commandLine);
    m_splash = std::make_unique<FrmSplash>(screen, hosts);
    m_mainDJ = std::make_unique<FrmMainDJ>(screen, hosts);
    m_controller = std::make_unique<FrmController>(screen, hosts);
    m_player = std::make_unique<FrmPlayer>(screen, hosts, 1);
    m_player2 = std::make_unique<FrmPlayer>(screen, hosts, 2);
    m_marquee = std::make_unique<FrmMarquee>(screen, hosts);
    m_modal = std::make_unique<FrmModal>(screen, hosts);
    m_console = std::make_unique<FrmConsole1>(screen, hosts);
    m_sounds = std::make_unique<FrmHidden>(screen, QStringLiteral("frmSounds"));
    m_photos = std::make_unique<FrmHidden>(screen, QStringLiteral("frmPhotos"));
    m_zoomMenu = std::make_unique<FrmHidden>(screen, QStringLiteral("frmZoomMenu"));
    wireEngine();
}

Program::~Program() { m_engine->DJTimer.stop(); }

void Program::wireEngine() {
    Engine& dj = *m_engine;
    dj.windows = Windows{m_splash.get(),  m_mainDJ.get(),  m_controller.get(), m_player.get(),
                         m_player2.get(), m_marquee.get(), m_modal.get(),      m_console.get(),
                         m_sounds.get(),  m_photos.get(),  m_zoomMenu.get()};
    Movies& m = dj.movies;
    m.swfSplash = m_splash->swfSplash.get();
    m.swfNewGrooza = m_mainDJ->swfNewGrooza.get();
    m.swfBottom = m_mainDJ->swfBottom.get();
    m.swfAnimationsRight = m_mainDJ->swfAnimationsRight.get();
    m.swfAnimationsLeft = m_mainDJ->swfAnimationsLeft.get();
    m.swfPulse = m_mainDJ->swfPulse.get();
    m.swfController = m_controller->swfController.get();
    m.swfPlayer = m_player->overlay.get();
    m.swfPlayer2 = m_player2->overlay.get();
    m.swfMarquee = m_marquee->swfMarquee.get();
    m.swfModal = m_modal->swfModal.get();
    m.swfConsole = m_console->swfSplash.get();
    m.swfDJPreview = m_console->swfDJPreview.get();
    dj.players =
        Players{m_player->player.get(), m_player2->player.get(), m_mainDJ->ctlPlayer3.get()};
    Controls& c = dj.controls;
    c.lstPickList = m_controller->lstPickList.get();
    c.lstPlayList = m_controller->lstPlayList.get();
    c.lstWords = m_controller->lstWords.get();
    c.lstSounds = m_controller->lstSounds.get();
    c.cboGenres = m_controller->cboGenres.get();
    c.cboAge = m_controller->cboAge.get();
    c.txtSearchMusic = m_controller->txtSearchMusic.get();
    c.chkAllFolders = m_controller->chkAllFolders.get();
    c.lstMusicLocations = m_console->lstMusicLocations.get();
    c.lstDJValues = m_console->lstDJValues.get();
    c.lstPagerValues = m_console->lstPagerValues.get();
    c.cboSection = m_console->cboSection.get();
    c.txtTempo = m_console->txtTempo.get();
    c.txtPagerMessage = m_console->txtPagerMessage.get();
    c.txtSaveText = m_modal->txtSaveText.get();

    installSelection(dj);
    installPlayback(dj);
    dj.tick = [&dj] { DJTimer_Timer(dj); };
    dj.unloadWindows = [this] { unloadWindows(); };
    m_mainDJ->onMouseDown = [&dj] { frmMainDJ_MouseDown(dj); };
    m_controller->onUnload = [&dj] { frmController_Unload(dj); };
    QObject::connect(m.swfModal, &MovieHost::FSCommand,
                     [&dj](const QString& command, const QString&) {
                         swfModal_FSCommand(dj, command);
                     });
    QObject::connect(m.swfSplash, &MovieHost::FSCommand,
                     [this](const QString& command, const QString&) {
                         if (swfSplash_FSCommand(*m_engine, command)) loadStage();
                     });
}

void Program::start() {
    frmSplash_Load(*m_engine);
    m_splash->show();
}

void Program::loadStage() {
    if (m_stageLoaded) return;
    m_stageLoaded = true;
    frmMainDJ_Load(*m_engine);
    m_engine->DJTimer.start();
}

void Program::unloadWindows() {
    for (FormWindow* form : std::initializer_list<FormWindow*>{
             m_mainDJ.get(), m_splash.get(), m_controller.get(), m_marquee.get(), m_photos.get(),
             m_console.get(), m_sounds.get(), m_player.get(), m_player2.get(), m_modal.get()})
        form->hide();
    if (m_onExit) m_onExit();
}
