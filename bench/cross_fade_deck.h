/*
 * Keeps a TestEngine in a lasting cross-fade, so that a benchmark can time single show-timer
 * ticks. The constructor writes the fade settings, creates the songs and installs its own GetTrack
 * before PlayTrack and PlayNext run, since those steps depend on them. Each tick() then winds the
 * fade back if it has run too far, advances the virtual clock and calls DJTimer_Timer. fading()
 * lets the caller confirm afterwards that the fade was really running.
 */
#pragma once

#include <QFile>
#include <QStringList>

#include "app/show_timer.h"
#include "core/start_values.h"
#include "playback/deck.h"
#include "support/test_engine.h"

// Two empty songs cross-fading for ever on the fake deck and the virtual clock: every tick() is
// a fading one. `transitions` also switches the transition sounds on.
class CrossFadeDeck {
public:
    explicit CrossFadeDeck(bool transitions) {
        Engine& dj = t.dj();
        sharedVariables& sv = dj.sv;
        sv.intTwipsPerPixelX = sv.intTwipsPerPixelY = 15;
        applyStartValues(dj);
        sv.intIdlePeriodTicks = 200;
        dj.objCurrentPlayer = dj.players.ctlPlayer;
        dj.objOtherPlayer = dj.players.ctlPlayer2;
        t.store().WriteSetting(QStringLiteral("Settings"), QStringLiteral("SetFade"),
                               QStringLiteral("1"));
        if (transitions)
            t.store().WriteSetting(QStringLiteral("Settings"), QStringLiteral("SetTransitions"),
                                   QStringLiteral("1"));
        installPlayback(dj);
        for (const char* name : {"a.mp3", "b.mp3"}) {
            m_paths << t.musicRoot() + QLatin1Char('/') + QLatin1String(name);
            // Opening for writing creates the file, and the temporary QFile closes it at once,
            // leaving it empty.
            QFile(m_paths.last()).open(QIODevice::WriteOnly);
        }
        t.player(QStringLiteral("ctlPlayer")).setNextDuration(3000);
        t.player(QStringLiteral("ctlPlayer2")).setNextDuration(3000);
        // Calls alternate between the paths: a.mp3, b.mp3, then a.mp3 again, whatever argument is
        // passed.
        dj.procedures.GetTrack = [this, &sv](const QString&) {
            sv.strCurrentTrackPath = m_paths[m_next++ % 2];
            sv.strSongTitle = QStringLiteral("Song");
            sv.strSongStart = QStringLiteral("0");
            sv.strTrackVolume = QStringLiteral("-200");
            return sv.strCurrentTrackPath;
        };
        dj.procedures.RefreshPlaylist = [] {};
        PlayTrack(dj);
        PlayNext(dj);
    }
    // The GetTrack lambda holds this and a reference into t, so the deck must stay the object it
    // was built as.
    CrossFadeDeck(const CrossFadeDeck&) = delete;
    CrossFadeDeck& operator=(const CrossFadeDeck&) = delete;

    void tick() {
        Engine& dj = t.dj();
        sharedVariables& sv = dj.sv;
        // Both tracks stay inside the ramp and before the fade point.
        if (sv.intOtherVolume < -6000) {
            // An other volume of -6001 jumps back to -1400, while -6000 is still left to fade.
            sv.intOtherVolume = -1400;
            sv.intCurrentVolume = -2000;
            dj.objCurrentPlayer->setCurrentPosition(0);
        }
        t.hosts().advance();
        DJTimer_Timer(dj);
    }
    bool fading() { return t.dj().sv.blnFading; }

    TestEngine t;

private:
    QStringList m_paths;
    int m_next = 0;
};
