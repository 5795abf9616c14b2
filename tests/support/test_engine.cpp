/*
 * Puts together an Engine that tests can drive without real windows or movies. The constructor
 * makes the folders and the store, then the engine, and then fills the engine's tables of movies,
 * players, windows and controls with raw pointers. The install functions run only after that, with
 * requireProcedures() last. TestEngine owns everything the tables point to, and tests reach the
 * same objects through its accessors and public controls.
 */
#include "support/test_engine.h"

#include <QDir>

#include "console/install_console.h"
#include "controller/install_controller.h"
#include "dialog/modal_dialog.h"
#include "playback/deck.h"
#include "selection/install_selection.h"
#include "show/install_show.h"

TestEngine::TestEngine(const PlayerMaker& makePlayer) {
    QDir(m_appDir.path()).mkpath(QStringLiteral("Mixes"));
    QDir(m_appDir.path()).mkpath(QStringLiteral("DJGraphics"));
    m_store =
        std::make_unique<SettingsStore>(m_appDir.filePath(QStringLiteral("settings.sqlite3")));
    m_engine = std::make_unique<Engine>(*m_store, m_fakes.platform(), m_appDir.path());
    Engine& dj = *m_engine;

    // The vector owns the host and the engine gets the bare pointer. That pointer stays good as
    // the vector grows, because only the unique_ptr moves, not the host.
    auto movie = [this](const char* name) {
        m_movieHosts.push_back(m_hosts.makeMovieHost(nullptr, QLatin1String(name)));
        return m_movieHosts.back().get();
    };
    // Braced initializers run in the order written, so the hosts are made in this order.
    dj.movies = Movies{
        .swfSplash = movie("swfSplash"),
        .swfNewGrooza = movie("swfNewGrooza"),
        .swfBottom = movie("swfBottom"),
        .swfAnimationsRight = movie("swfAnimationsRight"),
        .swfAnimationsLeft = movie("swfAnimationsLeft"),
        .swfPulse = movie("swfPulse"),
        .swfController = movie("swfController"),
        .swfPlayer = movie("swfPlayer"),
        .swfPlayer2 = movie("swfPlayer2"),
        .swfMarquee = movie("swfMarquee"),
        .swfModal = movie("swfModal"),
        .swfConsole = movie("swfConsole"),
        .swfDJPreview = movie("swfDJPreview"),
    };

    // An empty `makePlayer` counts as false, and the fake factory is used instead. The chosen
    // maker gets the control name either way.
    auto player = [&](const char* name) {
        m_players.push_back(makePlayer ? makePlayer(QLatin1String(name))
                                       : m_hosts.makeMediaPlayer(nullptr, QLatin1String(name)));
        return m_players.back().get();
    };
    dj.players = Players{
        .ctlPlayer = player("ctlPlayer"),
        .ctlPlayer2 = player("ctlPlayer2"),
        .ctlPlayer3 = player("ctlPlayer3"),
    };

    // Filed under its name, so window() can find the same object the engine was given.
    auto window = [this](const char* name) {
        auto& slot = m_windows[QLatin1String(name)];
        slot = std::make_unique<MemoryWindow>();
        return slot.get();
    };
    dj.windows = Windows{
        .frmSplash = window("frmSplash"),
        .frmMainDJ = window("frmMainDJ"),
        .frmController = window("frmController"),
        .frmPlayer = window("frmPlayer"),
        .frmPlayer2 = window("frmPlayer2"),
        .frmMarquee = window("frmMarquee"),
        .frmModal = window("frmModal"),
        .frmConsole1 = window("frmConsole1"),
        .frmSounds = window("frmSounds"),
        .frmPhotos = window("frmPhotos"),
        .frmZoomMenu = window("frmZoomMenu"),
    };

    // These are addresses of this object's own members. They hold because a TestEngine can't be
    // copied or moved: its unique_ptr members and declared destructor rule out both.
    dj.controls = Controls{
        .lstPickList = &lstPickList,
        .lstPlayList = &lstPlayList,
        .lstWords = &lstWords,
        .lstSounds = &lstSounds,
        .lstMusicLocations = &lstMusicLocations,
        .lstDJValues = &lstDJValues,
        .lstPagerValues = &lstPagerValues,
        .cboGenres = &cboGenres,
        .cboAge = &cboAge,
        .cboSection = &cboSection,
        .txtSearchMusic = &txtSearchMusic,
        .txtSaveText = &txtSaveText,
        .txtTempo = &txtTempo,
        .txtPagerMessage = &txtPagerMessage,
        .chkAllFolders = &chkAllFolders,
        .cmdSelectDJ = &cmdSelectDJ,
        .cmdStoreDJ = &cmdStoreDJ,
        .cmdRemoveDJ = &cmdRemoveDJ,
        .cmdDefaultDJ = &cmdDefaultDJ,
        .cmdAddPager = &cmdAddPager,
        .cmdRemovePager = &cmdRemovePager,
        .chkPager = &chkPager,
        .cmdAddLocation = &cmdAddLocation,
        .cmdRemoveMusic = &cmdRemoveMusic,
        .cmdMakeList = &cmdMakeList,
        .chkFade = &chkFade,
        .chkBeatMix = &chkBeatMix,
        .chkTransitions = &chkTransitions,
        .chkExplicit = &chkExplicit,
        .chkSongInfo = &chkSongInfo,
        .chkTop = &chkTop,
        .chkExtended = &chkExtended,
        .chkWave = &chkWave,
        .chkDrinkSoda = &chkDrinkSoda,
        .chkTakeShot = &chkTakeShot,
        .chkScratch = &chkScratch,
        .chkZoom = &chkZoom,
        .chkGrabRecord = &chkGrabRecord,
        .chkEatChips = &chkEatChips,
        .chkRemote = &chkRemote,
        .chkShoutOuts = &chkShoutOuts,
        .chkBanner = &chkBanner,
        .cmdSave = &cmdSave,
    };

    // The tables above must be complete before this point, since each install call gets the whole
    // engine.
    installSelection(dj);
    installPlayback(dj);
    installShow(dj);
    installDialog(dj);
    installConsole(dj);
    installController(dj);
    requireProcedures(dj);
}

// Members go in reverse order of declaration. `m_engine` is declared last, so it is destroyed
// first, while the store, hosts, windows and controls it points to still exist. Keep it last when
// adding members.
TestEngine::~TestEngine() = default;

// A name that the constructor didn't register makes at() throw std::out_of_range.
MemoryWindow& TestEngine::window(const QString& name) { return *m_windows.at(name); }
