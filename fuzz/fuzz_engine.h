#pragma once

#include <QTemporaryDir>
#include <memory>

#include "core/engine.h"
#include "settings/settings_store.h"
#include "support/fake_platform.h"
#include "support/memory_controls.h"

/// A movie host that keeps the variables written to it and does nothing else.
class SilentMovieHost : public MemoryControl<MovieHost> {
public:
    void setMovie(const QString& path) override { m_movie = path; }
    QString Movie() const override { return m_movie; }
    void SetVariable(const QString& name, const QString& value) override {
        m_vars.insert(name, value);
    }
    QString GetVariable(const QString& name) const override { return m_vars.value(name); }
    void Play() override {}
    int FrameNum() const override { return 1; }
    void setFrameNum(int) override {}
    void setLoop(bool) override {}
    void SetZoomRect(int, int, int, int) override {}
    void Zoom(int) override {}
    void setScale(const QString&) override {}
    void setBGColor(const QString&) override {}
    void setBackgroundColor(int) override {}
    void setMenu(bool) override {}
    void setEmbedMovie(bool) override {}

private:
    QString m_movie;
    QHash<QString, QString> m_vars;
};

/// An error log that forgets, so that a long run keeps its memory.
class DiscardingErrorLog : public ErrorLog {
public:
    void append(const QString&) override {}
};

/// The little of an Engine that the readers need: a store in a temporary folder, the fake
/// platform, the playlist box and the stage movie.
class FuzzEngine {
public:
    FuzzEngine();
    Engine& dj() { return *m_engine; }
    const QString& folder() const { return m_folderPath; }
    MemoryListBox lstPlayList;
    SilentMovieHost stage;
    FakePlatform fakes;

private:
    DiscardingErrorLog m_errorLog;
    QTemporaryDir m_folder;
    QString m_folderPath;
    std::unique_ptr<SettingsStore> m_store;
    std::unique_ptr<Engine> m_engine;
};

/// Stops the run as a finding when a property does not hold.
inline void require(bool holds) {
    if (!holds) __builtin_trap();
}
