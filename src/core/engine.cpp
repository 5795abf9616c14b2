/*
 * Sets up the shared state, passes the playlist queue's changes on to the show's events, and joins
 * relative names onto the two folders fixed at construction.
 */
#include "core/engine.h"

// m_appPath is declared before m_dataPath, so an empty dataPath copies a path that is already set.
Engine::Engine(SettingsStore& store, Platform platform, QString appPath, QString dataPath)
    : store(store),
      platform(platform),
      m_appPath(std::move(appPath)),
      m_dataPath(dataPath.isEmpty() ? m_appPath : std::move(dataPath)) {
    QObject::connect(&sv.arrPlaylist, &PlaylistQueue::changed, &events, &ShowEvents::queueChanged);
}

QString Engine::programFile(const QString& relative) const {
    return m_appPath + QLatin1Char('/') + relative;
}

QString Engine::dataFile(const QString& relative) const {
    return m_dataPath + QLatin1Char('/') + relative;
}
