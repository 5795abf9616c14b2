#pragma once

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "controller/controller_commands.h"
#include "core/start_values.h"
#include "support/test_engine.h"

/// An engine on fakes after a fresh start (1024 × 768 at 15 twips per pixel), the deck players
/// in place, for driving the controller as its movie and its controls do.
class ControllerTest : public ::testing::Test {
protected:
    ControllerTest() : dj(t.dj()), sv(t.sv()) {
        sv.intTwipsPerPixelX = sv.intTwipsPerPixelY = 15;
        applyStartValues(dj);
        dj.objCurrentPlayer = dj.players.ctlPlayer;
        dj.objOtherPlayer = dj.players.ctlPlayer2;
        QObject::connect(dj.movies.swfController, &MovieHost::FSCommand,
                         [this](const QString& command, const QString& args) {
                             swfController_FSCommand(dj, command, args);
                         });
    }

    /// The controller movie sends a command.
    void send(const QString& command, const QString& args = {}) {
        t.movie(QStringLiteral("swfController")).raise(command, args);
    }
    QString controllerVar(const QString& name) {
        return t.movie(QStringLiteral("swfController")).GetVariable(name);
    }
    FakePlayer& current() { return t.player(QStringLiteral("ctlPlayer")); }
    FakePlayer& other() { return t.player(QStringLiteral("ctlPlayer2")); }
    MemoryWindow& window(const char* name) { return t.window(QLatin1String(name)); }
    const QList<ScriptedMessageBox::Question>& questions() {
        return t.fakes().messageBox.questions();
    }

    /// An empty file `name` in `folder` (made when missing); returns its path.
    static QString touch(const QString& folder, const QString& name) {
        QDir().mkpath(folder);
        const QString path = folder + u'/' + name;
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        return path;
    }

    /// A track playing on the current deck player, as the current track.
    void playTrack(double seconds = 300) {
        const QString path = touch(t.musicRoot(), QStringLiteral("Artist - Song.mp3"));
        current().setDurationFor(path, seconds);
        current().setFileName(path);
        sv.strCurrentTrackPath = path;
    }

    TestEngine t;
    Engine& dj;
    sharedVariables& sv;
};
