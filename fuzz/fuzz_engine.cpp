/*
 * Builds the settings store before the engine that refers to it, then points the engine at the
 * in-memory log, playlist and stage.
 */
#include "fuzz_engine.h"

FuzzEngine::FuzzEngine() : m_folderPath(m_folder.path()) {
    m_store =
        std::make_unique<SettingsStore>(m_folder.filePath(QStringLiteral("settings.sqlite3")));
    m_engine = std::make_unique<Engine>(*m_store, fakes.platform(), m_folderPath);
    m_engine->platform.errorLog = &m_errorLog;
    m_engine->controls.lstPlayList = &lstPlayList;
    m_engine->movies.swfNewGrooza = &stage;
}
