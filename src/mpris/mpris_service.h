#pragma once

#include <QDBusConnection>
#include <QDBusContext>
#include <QObject>
#include <QString>
#include <QVariantMap>
#include <optional>

class Engine;
class PlayerAdaptor;

/// The well-known name under which the desktop's media controls and playerctl find the show.
inline constexpr const char* kMprisBusName = "org.mpris.MediaPlayer2.djgrooza";
inline constexpr const char* kMprisObjectPath = "/org/mpris/MediaPlayer2";

/// The show as a media player on the session bus: media keys, the desktop's media controls and
/// playerctl drive it through the controller's commands. Changes of the play state, the track
/// and the volume are announced as PropertiesChanged as soon as the show reports them.
class MprisService : public QObject, protected QDBusContext {
    Q_OBJECT
public:
    explicit MprisService(Engine& dj);
    ~MprisService() override;

    /// Offers the show on `bus` under kMprisBusName, or under an instance name when another
    /// copy of the program holds it. Without a bus there is nothing to offer: false, and one
    /// line in the log.
    bool registerOn(QDBusConnection bus);
    /// The name taken on the bus; empty while unregistered.
    const QString& busName() const { return m_busName; }

    /// Announces what changed since the last announcement.
    void publishChanges();

private:
    /// Announces the changes once the show's current step is done: a track start reports the
    /// player starting before the track is the current one, and one announcement tells both.
    void publishSoon();

    Engine& m_dj;
    std::optional<QDBusConnection> m_bus;
    QString m_busName;
    QString m_status;
    QVariantMap m_metadata;
    double m_volume = 0;
    bool m_publishing = false;
};
