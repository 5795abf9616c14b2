#include "core/engine.h"

Engine::Engine(SettingsStore& store, Platform platform, QString appPath, QString dataPath)
    : store(store),
      platform(platform),
      m_appPath(std::move(appPath)),
      m_dataPath(dataPath.isEmpty() ? m_appPath : std::move(dataPath)) {
    DJTimer.setInterval(10);
    DJTimer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&DJTimer, &QTimer::timeout, [this] {
        if (tick) tick();
    });
}

QString Engine::programFile(const QString& relative) const {
    return m_appPath + QLatin1Char('/') + relative;
}

QString Engine::dataFile(const QString& relative) const {
    return m_dataPath + QLatin1Char('/') + relative;
}
