#pragma once

#include <QFile>
#include <QString>

#include "core/start_values.h"
#include "support/test_engine.h"

// A show at its start values with `name` (an empty file in the music root) loaded as the current
// track on the first fake deck player, `seconds` long. Returns the song's path.
inline QString startWithSongOnDeck(TestEngine& t, const QString& name, double seconds) {
    Engine& dj = t.dj();
    applyStartValues(dj);
    dj.objCurrentPlayer = dj.players.ctlPlayer;
    dj.objOtherPlayer = dj.players.ctlPlayer2;
    const QString song = t.musicRoot() + u'/' + name;
    QFile(song).open(QIODevice::WriteOnly);
    t.player(QStringLiteral("ctlPlayer")).setDurationFor(song, seconds);
    dj.players.ctlPlayer->setFileName(song);
    dj.sv.strCurrentTrackPath = song;
    return song;
}
