#include "support/test_engine.h"

#include <QDir>

TestEngine::TestEngine() {
    QDir(m_appDir.path()).mkpath(QStringLiteral("Mixes"));
    QDir(m_appDir.path()).mkpath(QStringLiteral("DJGraphics"));
    m_store =
        std::make_unique<SettingsStore>(m_appDir.filePath(QStringLiteral("settings.sqlite3")));
    m_engine = std::make_unique<Engine>(*m_store, m_fakes.platform(), m_appDir.path());
    Engine& dj = *m_engine;

    auto movie = [this](const QString& name) {
        m_movieHosts.push_back(m_hosts.makeMovieHost(nullptr, name));
        return m_movieHosts.back().get();
    };
    Movies& m = dj.movies;
    m.swfSplash = movie(QStringLiteral("swfSplash"));
    m.swfNewGrooza = movie(QStringLiteral("swfNewGrooza"));
    m.swfBottom = movie(QStringLiteral("swfBottom"));
    m.swfAnimationsRight = movie(QStringLiteral("swfAnimationsRight"));
    m.swfAnimationsLeft = movie(QStringLiteral("swfAnimationsLeft"));
    m.swfPulse = movie(QStringLiteral("swfPulse"));
    m.swfController = movie(QStringLiteral("swfController"));
    m.swfPlayer = movie(QStringLiteral("swfPlayer"));
    m.swfPlayer2 = movie(QStringLiteral("swfPlayer2"));
    m.swfMarquee = movie(QStringLiteral("swfMarquee"));
    m.swfModal = movie(QStringLiteral("swfModal"));
    m.swfConsole = movie(QStringLiteral("swfConsole"));
    m.swfDJPreview = movie(QStringLiteral("swfDJPreview"));

    auto player = [this](const QString& name) {
        m_players.push_back(m_hosts.makeMediaPlayer(nullptr, name));
        return m_players.back().get();
    };
    dj.players.ctlPlayer = player(QStringLiteral("ctlPlayer"));
    dj.players.ctlPlayer2 = player(QStringLiteral("ctlPlayer2"));
    dj.players.ctlPlayer3 = player(QStringLiteral("ctlPlayer3"));

    Windows& w = dj.windows;
    for (Window** slot :
         {&w.frmSplash, &w.frmMainDJ, &w.frmController, &w.frmPlayer, &w.frmPlayer2, &w.frmMarquee,
          &w.frmModal, &w.frmConsole1, &w.frmSounds, &w.frmPhotos, &w.frmZoomMenu}) {
        m_windows.push_back(std::make_unique<MemoryWindow>());
        *slot = m_windows.back().get();
    }

    Controls& c = dj.controls;
    c.lstPickList = &lstPickList;
    c.lstPlayList = &lstPlayList;
    c.lstWords = &lstWords;
    c.lstSounds = &lstSounds;
    c.lstMusicLocations = &lstMusicLocations;
    c.lstDJValues = &lstDJValues;
    c.lstPagerValues = &lstPagerValues;
    c.cboGenres = &cboGenres;
    c.cboAge = &cboAge;
    c.cboSection = &cboSection;
    c.txtSearchMusic = &txtSearchMusic;
    c.txtSaveText = &txtSaveText;
    c.txtTempo = &txtTempo;
    c.txtPagerMessage = &txtPagerMessage;
    c.chkAllFolders = &chkAllFolders;
}

TestEngine::~TestEngine() = default;

MemoryWindow& TestEngine::window(const QString& name) {
    const Windows& w = m_engine->windows;
    const QHash<QString, Window*> byName = {{QStringLiteral("frmSplash"), w.frmSplash},
                                            {QStringLiteral("frmMainDJ"), w.frmMainDJ},
                                            {QStringLiteral("frmController"), w.frmController},
                                            {QStringLiteral("frmPlayer"), w.frmPlayer},
                                            {QStringLiteral("frmPlayer2"), w.frmPlayer2},
                                            {QStringLiteral("frmMarquee"), w.frmMarquee},
                                            {QStringLiteral("frmModal"), w.frmModal},
                                            {QStringLiteral("frmConsole1"), w.frmConsole1},
                                            {QStringLiteral("frmSounds"), w.frmSounds},
                                            {QStringLiteral("frmPhotos"), w.frmPhotos},
                                            {QStringLiteral("frmZoomMenu"), w.frmZoomMenu}};
    return *static_cast<MemoryWindow*>(byName.value(name));
}
