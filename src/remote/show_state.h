#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QStringList>

class Engine;
class MovieHost;

/// The movie a script names, by its control name ("swfController") or its short name
/// ("controller", "stage", "console", "modal", "pulse", "splash", "marquee"); null when none.
MovieHost* movieByName(const Engine& dj, const QString& name);

/// The show's value `name` (currentTrack, nextTrack, playState, position, queue, genre, scene,
/// volume, genres, clock); undefined for a name it does not know.
QJsonValue showValue(const Engine& dj, const QString& name);

/// The names of the events a script may observe.
QStringList showEventNames();

/// What the events are told from: the show's state at one moment.
struct ShowSample {
    QString track;
    /// The player the track before this one is still heard on, if any.
    bool outgoingPlaying = false;
    int scene = 0;
};

ShowSample sampleShow(const Engine& dj);

struct ShowEvent {
    QString name;
    QJsonObject fields;
};

/// The events between two samples: a new current track starts a track (and a cross-fade when
/// the track before it is still playing); a new scene index changes the scene.
QList<ShowEvent> showEvents(const Engine& dj, const ShowSample& before, const ShowSample& after);
