#pragma once

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "app/show_timer.h"
#include "core/start_values.h"
#include "settings/settings_store.h"
#include "support/test_engine.h"

/// An engine on fakes with the start values of a fresh start, the deck players in place and the
/// camera at rest on the full view: the ground the show's procedures run on.
class ShowFixture : public ::testing::Test {
protected:
    ShowFixture() : dj(t.dj()), sv(t.sv()) {
        sv.intTwipsPerPixelX = sv.intTwipsPerPixelY = 15;
        applyStartValues(dj);
        sv.intIdlePeriodTicks = 200;
        dj.objCurrentPlayer = dj.players.ctlPlayer;
        dj.objOtherPlayer = dj.players.ctlPlayer2;
        sv.intZoomWidth = sv.intZoomTargetWidth = 1024;
        sv.blnZoomingWidth = sv.blnZoomingLeft = sv.blnZoomingTop = true;
        sv.blnZoomEnabled = true;
        QDir(t.appPath()).mkpath(QStringLiteral("DJWords"));
    }

    FakeMovieHost& stage() { return t.movie(QStringLiteral("swfNewGrooza")); }
    FakePlayer& voice() { return t.player(QStringLiteral("ctlPlayer3")); }
    FakePlayer& music() { return t.player(QStringLiteral("ctlPlayer")); }
    MemoryWindow& window(const char* name) { return t.window(QLatin1String(name)); }
    ScriptedRandom& random() { return t.fakes().random; }
    const QStringList& errorLog() { return t.fakes().errorLog.entries(); }

    void setting(const QString& section, const QString& key, const QString& value) {
        t.store().WriteSetting(section, key, value);
    }

    /// Writes the keys of a pack section.
    void pack(const QString& section, const QStringList& keys) {
        for (const QString& key : keys) setting(section, key, QString());
    }

    /// An empty file in the words folder, which the fake voice player reports `seconds` long.
    QString clip(const QString& name, double seconds = 2) {
        const QString path = sv.strWordsPath + name;
        QFile(path).open(QIODevice::WriteOnly);
        voice().setDurationFor(path, seconds);
        return path;
    }

    /// A track playing on the current deck player.
    void playMusic(double seconds = 3600) {
        const QString path = t.musicRoot() + QStringLiteral("/song.mp3");
        QFile(path).open(QIODevice::WriteOnly);
        music().setDurationFor(path, seconds);
        music().setFileName(path);
    }

    /// The scene numbers written to the stage, in order.
    QStringList scenes() { return stage().writes(QStringLiteral("_level0.sceneIndex")); }

    void tick(int ticks = 1) {
        for (int i = 0; i < ticks; ++i) {
            t.hosts().advance();
            DJTimer_Timer(dj);
        }
    }

    TestEngine t;
    Engine& dj;
    sharedVariables& sv;
};
