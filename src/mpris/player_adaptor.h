#pragma once

#include <QDBusAbstractAdaptor>
#include <QDBusContext>
#include <QDBusObjectPath>
#include <QVariantMap>
#include <functional>

class Engine;

/// The transport, the now-playing record and the volume for the desktop's media controls.
/// Every action goes through the controller's commands, as a click on its buttons would.
class PlayerAdaptor : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.mpris.MediaPlayer2.Player")
    Q_PROPERTY(QString PlaybackStatus READ playbackStatus)
    Q_PROPERTY(double Rate READ rate)
    Q_PROPERTY(double MinimumRate READ rate)
    Q_PROPERTY(double MaximumRate READ rate)
    Q_PROPERTY(QVariantMap Metadata READ metadata)
    Q_PROPERTY(double Volume READ volume WRITE setVolume)
    Q_PROPERTY(qlonglong Position READ position)
    Q_PROPERTY(bool CanGoNext READ canControl)
    Q_PROPERTY(bool CanGoPrevious READ canControl)
    Q_PROPERTY(bool CanPlay READ canControl)
    Q_PROPERTY(bool CanPause READ canControl)
    Q_PROPERTY(bool CanSeek READ canControl)
    Q_PROPERTY(bool CanControl READ canControl)
public:
    /// `parent` is the exported object and `call` its view of the call being served (Qt gives
    /// it to the object, not to its adaptors). `afterCommand` runs after every action, so that
    /// what it changed is announced at once.
    PlayerAdaptor(QObject* parent, QDBusContext& call, Engine& dj,
                  std::function<void()> afterCommand);

    QString playbackStatus() const;
    double rate() const { return 1.0; }
    QVariantMap metadata() const;
    double volume() const;
    /// Moves the controller's slider to `volume` × 100 (held within 0 to 1).
    void setVolume(double volume);
    qlonglong position() const;
    bool canControl() const { return true; }

public Q_SLOTS:
    void Next();
    /// Back to the song start: the show keeps no history of the tracks before.
    void Previous();
    void Pause();
    void PlayPause();
    void Stop();
    void Play();
    void Seek(qlonglong Offset);
    void SetPosition(const QDBusObjectPath& TrackId, qlonglong Position);
    /// Opening a file from outside is not offered: the show plays from its music locations.
    void OpenUri(const QString& Uri);

Q_SIGNALS:
    void Seeked(qlonglong Position);

private:
    void command(const char* name, const QString& args = {});
    /// Moves the current track to `microseconds` through the controller's scrubber.
    void seekTo(qint64 microseconds);
    bool playing() const;

    QDBusContext& m_call;
    Engine& m_dj;
    std::function<void()> m_afterCommand;
};
