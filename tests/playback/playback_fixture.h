#pragma once

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <deque>

#include "app/show_timer.h"
#include "core/start_values.h"
#include "playback/deck.h"
#include "support/test_engine.h"

inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

/// A track the scripted next-track source hands out.
struct TestTrack {
    TestTrack(QString path, QString title = {}) : path(std::move(path)), title(std::move(title)) {}
    QString path;
    QString title;
    QString songStart = QStringLiteral("0");
    QString songEnd;
    QString volume = QStringLiteral("-200");
};

/// A deck on fakes, with the start values of a fresh start and a scripted next-track source:
/// each call takes the first of `upcoming`, fills the current-track record from it and puts
/// the track after it at the head of the queue and in the next-track record. `makePlayer` makes
/// real players instead.
class PlaybackFixture : public ::testing::Test {
protected:
    explicit PlaybackFixture(const TestEngine::PlayerMaker& makePlayer = {})
        : t(makePlayer), dj(t.dj()), sv(t.sv()) {
        sv.intTwipsPerPixelX = sv.intTwipsPerPixelY = 15;
        applyStartValues(dj);
        sv.intIdlePeriodTicks = 200;
        dj.objCurrentPlayer = dj.players.ctlPlayer;
        dj.objOtherPlayer = dj.players.ctlPlayer2;
        setting("SetFade", "1");
        setting("SetTransitions", "1");
        QDir(t.appPath()).mkpath(QStringLiteral("DJWords"));
        installPlayback(dj);
        dj.procedures.GetTrack = [this](const QString&) { return nextTrack(); };
        dj.procedures.RefreshPlaylist = [this] { ++refreshes; };
    }

    void setting(const char* key, const char* value) {
        t.store().WriteSetting(QStringLiteral("Settings"), QLatin1String(key),
                               QLatin1String(value));
    }

    /// A small empty file in the music tree, with the duration the fake players report.
    QString file(const QString& name, double duration = 180) {
        const QString path = t.musicRoot() + QLatin1Char('/') + name;
        QFile(path).open(QIODevice::WriteOnly);
        for (const QString& deck : {QStringLiteral("ctlPlayer"), QStringLiteral("ctlPlayer2")})
            if (FakePlayer* fake = t.hosts().player(deck)) fake->setDurationFor(path, duration);
        return path;
    }

    /// Queues a track for the scripted source.
    TestTrack& track(const QString& name, double duration, const QString& songEnd = {}) {
        upcoming.push_back({file(name, duration), QFileInfo(name).completeBaseName()});
        upcoming.back().songEnd = songEnd;
        return upcoming.back();
    }

    /// The scripted next-track source: the role of next-track preparation, in one function.
    QString nextTrack() {
        if (upcoming.empty()) return {};
        const TestTrack next = upcoming.front();
        upcoming.pop_front();
        sv.strCurrentTrackPath = next.path;
        sv.strSongTitle = next.title;
        sv.strSongStart = next.songStart;
        sv.strSongEnd = next.songEnd;
        sv.strCurrentArtist = QStringLiteral("Artist ") + next.title;
        sv.strCurrentGenre = QStringLiteral("Test");
        sv.strCurrentExplicit = QStringLiteral("No");
        sv.strTrackVolume = next.volume;
        sv.strNextTrackPath = upcoming.empty() ? QString() : upcoming.front().path;
        sv.arrPlaylist.clear();
        if (!upcoming.empty()) sv.arrPlaylist.append({.path = sv.strNextTrackPath});
        return next.path;
    }

    /// One tick of the virtual clock and of the show timer.
    void tick(int ticks = 1) {
        for (int i = 0; i < ticks; ++i) {
            t.hosts().advance();
            DJTimer_Timer(dj);
        }
    }

    FakePlayer& player(int number) {
        return t.player(number == 1 ? QStringLiteral("ctlPlayer") : QStringLiteral("ctlPlayer2"));
    }
    FakePlayer& current() { return static_cast<FakePlayer&>(*dj.objCurrentPlayer); }
    FakePlayer& other() { return static_cast<FakePlayer&>(*dj.objOtherPlayer); }
    FakeMovieHost& controller() { return t.movie(QStringLiteral("swfController")); }
    FakeMovieHost& side() { return t.movie(QStringLiteral("swfAnimationsRight")); }
    const QStringList& errorLog() { return t.fakes().errorLog.entries(); }

    TestEngine t;
    Engine& dj;
    sharedVariables& sv;
    std::deque<TestTrack> upcoming;
    int refreshes = 0;
};
