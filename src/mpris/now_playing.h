#pragma once

#include <QDBusObjectPath>
#include <QString>
#include <QVariantMap>

class Engine;

/// The object path of the current track for the desktop's media controls: the same for the
/// same file, the "no track" path when nothing is current.
QDBusObjectPath trackId(const Engine& dj);
/// "Playing", "Paused" or "Stopped", as the current deck player stands.
QString playbackStatus(const Engine& dj);
/// The current track as the desktop's media controls read it (keys of the xesam and mpris
/// vocabularies; lengths in microseconds).
QVariantMap trackMetadata(const Engine& dj);
/// The controller's volume slider (0 to 100) as 0 to 1.
double sliderVolume(const Engine& dj);
/// The current player's position in microseconds; 0 while it holds no file.
qint64 positionMicroseconds(const Engine& dj);
/// The current track's length in microseconds; 0 while it is not known.
qint64 lengthMicroseconds(const Engine& dj);
