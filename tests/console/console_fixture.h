#pragma once

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "console/console_window.h"
#include "core/settings_keys.h"
#include "core/start_values.h"
#include "settings/settings_store.h"
#include "support/test_engine.h"

inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

inline void PrintTo(const FolderRow& row, std::ostream* out) {
    *out << '(' << row.path.toStdString() << ", " << row.name.toStdString() << ')';
}

/// An engine on fakes with the start values of a fresh start and the console movie's commands
/// wired to the console, as the program wires them.
class ConsoleFixture : public ::testing::Test {
protected:
    ConsoleFixture() : dj(t.dj()), sv(t.sv()) {
        sv.intTwipsPerPixelX = sv.intTwipsPerPixelY = 15;
        applyStartValues(dj);
        QObject::connect(
            &console(), &MovieHost::FSCommand,
            [this](const QString& command, const QString&) { swfConsole_FSCommand(dj, command); });
    }

    FakeMovieHost& console() { return t.movie(QStringLiteral("swfConsole")); }
    FakeMovieHost& stage() { return t.movie(QStringLiteral("swfNewGrooza")); }
    FakeMovieHost& preview() { return t.movie(QStringLiteral("swfDJPreview")); }
    MemoryWindow& window(const char* name) { return t.window(QLatin1String(name)); }
    ScriptedMessageBox& messageBox() { return t.fakes().messageBox; }

    /// The console movie reports a click.
    void command(const char* name) { console().raise(QLatin1String(name)); }

    void setting(const QString& section, const QString& key, const QString& value) {
        t.store().WriteSetting(section, key, value);
    }
    QString setting(const QString& section, const QString& key) {
        return t.store().ReadSetting(section, key);
    }
    QStringList keys(const QString& section) {
        QStringList names;
        for (const SettingRow& row : t.store().ListSettings(section)) names.append(row.first);
        return names;
    }

    /// A folder under the test's music root holding one MP3 file.
    QString musicFolder(const QString& relative) {
        const QString path = t.musicRoot() + u'/' + relative;
        QDir().mkpath(path);
        QFile(path + QStringLiteral("/song.mp3")).open(QIODevice::WriteOnly);
        return path;
    }

    /// Selects exactly the rows `rows` of `list`, the last one current, as clicks would.
    static void select(MemoryListBox& list, std::initializer_list<int> rows) {
        for (int i = 0; i < list.ListCount(); ++i) list.setSelected(i, false);
        for (int row : rows) {
            list.setSelected(row, true);
            list.setListIndex(row);
        }
    }

    TestEngine t;
    Engine& dj;
    sharedVariables& sv;
};
