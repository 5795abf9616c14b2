#pragma once

#include <QJsonObject>
#include <QJsonValue>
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

/// An event as a script observes it: its name and what it tells.
struct ShowEvent {
    QString name;
    QJsonObject fields;
};

/// The current track has started: the track as "currentTrack" reads it.
ShowEvent trackStartedEvent(const Engine& dj);
/// The track `to` started while `from` is still heard.
ShowEvent crossFadeStartedEvent(const QString& from, const QString& to, bool beatMatched,
                                double phaseErrorMs);
/// The stage shows scene `scene`.
ShowEvent sceneChangedEvent(int scene);
