#include "core/engine.h"

Engine::Engine(SettingsStore& store, Platform platform, QString appPath)
    : store(store), platform(platform), m_appPath(std::move(appPath)) {
    DJTimer.setInterval(10);
    DJTimer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&DJTimer, &QTimer::timeout, [this] {
        if (tick) tick();
    });
}

QString Engine::programFile(const QString& relative) const {
    return m_appPath + QLatin1Char('/') + relative;
}
