/*
 * Owns the settings store, the engine and the windows, and connects them. The constructor builds
 * every form, then wireEngine gives the engine plain pointers to the forms and their controls,
 * installs the feature groups and routes signals to handler functions that take the engine.
 * Control then runs in stages: start shows the splash, a command from its movie leads to
 * loadStage, and that starts the show timer. Closing goes back through the engine's unloadWindows
 * callback, which hides the windows and calls the exit handler.
 */
#include "app/program.h"

#include <QTimer>

#include "app/background_analysis.h"
#include "app/console_wiring.h"
#include "app/forms/frm_console1.h"
#include "app/forms/frm_controller.h"
#include "app/forms/frm_main_dj.h"
#include "app/forms/frm_marquee.h"
#include "app/forms/frm_modal.h"
#include "app/forms/frm_player.h"
#include "app/forms/frm_splash.h"
#include "app/show_timer.h"
#include "app/startup.h"
#include "app/window_events.h"
#include "console/install_console.h"
#include "controller/controller_commands.h"
#include "controller/genre_browser.h"
#include "controller/install_controller.h"
#include "controller/pick_list_scroll.h"
#include "core/stage_screen.h"
#include "dialog/modal_dialog.h"
#include "playback/deck.h"
#include "selection/install_selection.h"
#include "selection/request_queue.h"
#include "settings/settings_store.h"
#include "show/install_show.h"
#include "show/sound_board.h"
#include "show/stage.h"

namespace {

// Counted from loadStage, not from program start: 20000 ms is 20 seconds after the stage has
// loaded. The timer uses m_analysis as its context, so the call is dropped if that object is
// destroyed first.
constexpr int kStartupAnalysisDelayMs = 20000;

}  // namespace

// The engine is constructed from *m_store, so m_store has to be declared before m_engine in the
// class; members are initialised in declaration order, whatever order is written here.
Program::Program(std::unique_ptr<SettingsStore> store, HostFactory& hosts, Platform platform,
                 QString appPath, QString commandLine, QString dataPath)
    : m_store(std::move(store)),
      m_engine(
          std::make_unique<Engine>(*m_store, platform, std::move(appPath), std::move(dataPath))) {
    // The stage's windows go on the stage's screen; the controller, the console and the dialogs
    // stay on the main one.
    const ScreenMetrics& stage = *platform.screen;
    // Each form below gets one of these two metrics, and that choice decides which screen its
    // position is worked out for.
    const ScreenMetrics& main = mainScreenOf(stage);
    // What main passes here is the absolute path of the file to open, or an empty string when none
    // was given.
    m_engine->commandLine = std::move(commandLine);
    m_splash = std::make_unique<FrmSplash>(stage, hosts);
    m_mainDJ = std::make_unique<FrmMainDJ>(stage, hosts);
    m_controller = std::make_unique<FrmController>(main, hosts);
    m_player = std::make_unique<FrmPlayer>(stage, hosts, 1);
    m_player2 = std::make_unique<FrmPlayer>(stage, hosts, 2);
    m_marquee = std::make_unique<FrmMarquee>(stage, hosts);
    m_modal = std::make_unique<FrmModal>(main, hosts);
    m_console = std::make_unique<FrmConsole1>(main, hosts);
    // Needs the controller to exist already, so the console cannot be created and centred before
    // it.
    m_console->centreOn(m_controller.get());
    m_sounds = std::make_unique<FrmHidden>(stage, QStringLiteral("frmSounds"));
    m_photos = std::make_unique<FrmHidden>(stage, QStringLiteral("frmPhotos"));
    m_zoomMenu = std::make_unique<FrmHidden>(main, QStringLiteral("frmZoomMenu"));
    // Comes last because it takes pointers from all the forms created above.
    wireEngine();
}

// Stops the timer before the members are destroyed, since the tick callback holds a pointer to
// this object and works on its engine.
Program::~Program() { m_engine->DJTimer.stop(); }

// Fills the engine's tables first, then installs the features, then connects signals. The tables
// hold non-owning pointers; the forms remain owned by this class, so a form must not be replaced
// after this has run without filling the tables again.
void Program::wireEngine() {
    Engine& dj = *m_engine;
    // A field left out of these initialisers is not an error but keeps its default, so a new
    // window has to be entered here as well as created. The entries must also follow the struct's
    // field order.
    dj.windows = Windows{
        .frmSplash = m_splash.get(),
        .frmMainDJ = m_mainDJ.get(),
        .frmController = m_controller.get(),
        .frmPlayer = m_player.get(),
        .frmPlayer2 = m_player2.get(),
        .frmMarquee = m_marquee.get(),
        .frmModal = m_modal.get(),
        .frmConsole1 = m_console.get(),
        .frmSounds = m_sounds.get(),
        .frmPhotos = m_photos.get(),
        .frmZoomMenu = m_zoomMenu.get(),
    };
    // The console form's member is itself called swfSplash; it is entered as swfConsole, apart
    // from the start form's movie of the same name. The two player entries are the overlay movies,
    // not the media players.
    dj.movies = Movies{
        .swfSplash = m_splash->swfSplash.get(),
        .swfNewGrooza = m_mainDJ->swfNewGrooza.get(),
        .swfBottom = m_mainDJ->swfBottom.get(),
        .swfAnimationsRight = m_mainDJ->swfAnimationsRight.get(),
        .swfAnimationsLeft = m_mainDJ->swfAnimationsLeft.get(),
        .swfPulse = m_mainDJ->swfPulse.get(),
        .swfController = m_controller->swfController.get(),
        .swfPlayer = m_player->overlay.get(),
        .swfPlayer2 = m_player2->overlay.get(),
        .swfMarquee = m_marquee->swfMarquee.get(),
        .swfModal = m_modal->swfModal.get(),
        .swfConsole = m_console->swfSplash.get(),
        .swfDJPreview = m_console->swfDJPreview.get(),
    };
    // The first two players have windows of their own, while the third belongs to the main form.
    dj.players = Players{
        .ctlPlayer = m_player->player.get(),
        .ctlPlayer2 = m_player2->player.get(),
        .ctlPlayer3 = m_mainDJ->ctlPlayer3.get(),
    };
    dj.controls = Controls{
        .lstPickList = m_controller->lstPickList.get(),
        .lstPlayList = m_controller->lstPlayList.get(),
        .lstWords = m_controller->lstWords.get(),
        .lstSounds = m_controller->lstSounds.get(),
        .lstMusicLocations = m_console->lstMusicLocations.get(),
        .lstDJValues = m_console->lstDJValues.get(),
        .lstPagerValues = m_console->lstPagerValues.get(),
        .cboGenres = m_controller->cboGenres.get(),
        .cboAge = m_controller->cboAge.get(),
        .cboSection = m_console->cboSection.get(),
        .txtSearchMusic = m_controller->txtSearchMusic.get(),
        .txtSaveText = m_modal->txtSaveText.get(),
        .txtTempo = m_console->txtTempo.get(),
        .txtPagerMessage = m_console->txtPagerMessage.get(),
        .chkAllFolders = m_controller->chkAllFolders.get(),
    };
    const Movies& m = dj.movies;
    // Qt calls slots in the order they were connected, so keep this ahead of the cmdAddLocation
    // connection below, which has to follow the location scan.
    wireConsole(dj, *m_console);
    m_analysis =
        std::make_unique<BackgroundAnalysis>(dj, m_console.get(), m_console->cmdMakeList->widget());
    // Runs after the location scan of the same click, which it follows.
    QObject::connect(m_console->cmdAddLocation->widget(), &QPushButton::clicked, m_analysis.get(),
                     [this] { m_analysis->analyseNewSongs(); });

    installSelection(dj);
    installPlayback(dj);
    installShow(dj);
    installDialog(dj);
    installConsole(dj);
    installController(dj);
    requireProcedures(dj);
    // One tick runs the show's timer handler and then the stage beat. The quit flag is read after
    // the handler because the handler itself may set it, and then the beat is skipped for a show
    // that is closing.
    dj.tick = [this, &dj] {
        DJTimer_Timer(dj);
        if (!dj.sv.blnQuitRequested) m_stageBeat.step(dj);
    };
    dj.unloadWindows = [this] { unloadWindows(); };
    m_mainDJ->onMouseDown = [&dj] { frmMainDJ_MouseDown(dj); };
    m_controller->onUnload = [&dj] { frmController_Unload(dj); };
    // The connections made this way have no context object, so they last until the sending movie
    // or widget is destroyed. Capturing dj by reference works because it names the heap-allocated
    // Engine, not the local reference variable.
    QObject::connect(
        m.swfModal, &MovieHost::FSCommand,
        [&dj](const QString& command, const QString&) { swfModal_FSCommand(dj, command); });
    QObject::connect(m.swfNewGrooza, &MovieHost::FSCommand,
                     [&dj](const QString& command, const QString& args) {
                         swfNewGrooza_FSCommand(dj, command, args);
                     });
    QObject::connect(m.swfNewGrooza, &MovieHost::GotFocus, [&dj] { swfNewGrooza_GotFocus(dj); });
    QObject::connect(
        m.swfPulse, &MovieHost::FSCommand,
        [&dj](const QString& command, const QString&) { swfPulse_FSCommand(dj, command); });
    QObject::connect(m_controller->lstWords->widget(), &QListWidget::itemDoubleClicked,
                     [&dj] { lstWords_DblClick(dj); });
    QObject::connect(m_controller->lstSounds->widget(), &QListWidget::itemDoubleClicked,
                     [&dj] { lstSounds_DblClick(dj); });
    wireController();
    QObject::connect(m.swfSplash, &MovieHost::FSCommand,
                     [this](const QString& command, const QString&) {
                         if (swfSplash_FSCommand(*m_engine, command)) loadStage();
                     });
}

// Connects the controller form's signals to their handlers; wireEngine calls it once the engine's
// tables are filled and the features are installed. Calling it twice would run the signal handlers
// twice per event.
void Program::wireController() {
    Engine& dj = *m_engine;
    FrmController& form = *m_controller;
    QObject::connect(form.swfController.get(), &MovieHost::FSCommand,
                     [&dj](const QString& command, const QString& args) {
                         swfController_FSCommand(dj, command, args);
                     });
    // QComboBox emits activated only for a choice by the user, so filling the box or setting its
    // index from code does not trigger the handler.
    QObject::connect(form.cboGenres->widget(), &QComboBox::activated,
                     [&dj] { cboGenres_Click(dj); });
    QObject::connect(form.lstPickList->widget(), &QListWidget::itemClicked,
                     [&dj] { lstPickList_Click(dj); });
    // A double-click delivers itemClicked first, so lstPickList_Click has already run for the row
    // when this handler is called.
    QObject::connect(form.lstPickList->widget(), &QListWidget::itemDoubleClicked,
                     [&dj] { lstPickList_DblClick(dj); });
    form.onPickListLostFocus = [&dj] { lstPickList_LostFocus(dj); };
    // The handler's result decides whether the search box takes the focus; on false the focus is
    // left alone.
    form.onSearchClick = [&dj, &form] {
        if (txtSearchMusic_Click(dj)) form.focusSearchBox();
    };
}

// Prepares the splash before showing it. The show timer is not running yet; it waits for
// loadStage.
void Program::start() {
    frmSplash_Load(*m_engine);
    m_splash->show();
}

void Program::loadStage() {
    // The splash movie can send its command more than once; without this guard a repeat would load
    // the stage again and queue a second analysis.
    if (m_stageLoaded) return;
    // Set before loading, so a command that arrives while frmMainDJ_Load is still running is
    // ignored too.
    m_stageLoaded = true;
    frmMainDJ_Load(*m_engine);
    // Started after the load, so that the first tick finds the stage loaded.
    m_engine->DJTimer.start();
    // Songs added to the music locations since the last run, once the show is under way.
    QTimer::singleShot(kStartupAnalysisDelayMs, m_analysis.get(),
                       [this] { m_analysis->analyseNewSongs(); });
}

// Only hides the forms; they are destroyed with this object, so pointers held by the engine stay
// valid while the current handler finishes.
void Program::unloadWindows() {
    // The list's element type is spelled out because the forms have different classes and share
    // only the FormWindow base.
    for (FormWindow* form : std::initializer_list<FormWindow*>{
             m_mainDJ.get(), m_splash.get(), m_controller.get(), m_marquee.get(), m_photos.get(),
             m_console.get(), m_sounds.get(), m_player.get(), m_player2.get(), m_modal.get()})
        form->hide();
    // Called after the windows are hidden, and skipped if no handler was set. In main the handler
    // ends the event loop, which hiding the last window does not do there.
    if (m_onExit) m_onExit();
}
