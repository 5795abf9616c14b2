/*
 * Puts the show's state on the session bus and announces its changes. Two adaptors attached to the
 * service answer the bus calls, while the service keeps the last announced status, metadata and
 * volume to compare against. Engine events lead to a queued comparison, a finished player command
 * to an immediate one. Nothing is sent until registerOn has succeeded, since m_bus is empty before
 * that.
 */
#include "mpris/mpris_service.h"

#include <QCoreApplication>
#include <QDBusMessage>

#include "core/engine.h"
#include "mpris/mpris_log.h"
#include "mpris/now_playing.h"
#include "mpris/player_adaptor.h"
#include "mpris/root_adaptor.h"

MprisService::MprisService(Engine& dj) : m_dj(dj) {
    // Both adaptors are children of this object, which deletes them; ExportAdaptors finds them
    // there, so they must exist before registerOn.
    new RootAdaptor(this, dj);
    new PlayerAdaptor(this, *this, dj, [this] { publishChanges(); });
    for (auto event :
         {&ShowEvents::trackStarted, &ShowEvents::playStateChanged, &ShowEvents::volumeChanged})
        connect(&dj.events, event, this, &MprisService::publishSoon);
}

MprisService::~MprisService() {
    if (!m_bus) return;
    m_bus->unregisterObject(QLatin1String(kMprisObjectPath));
    m_bus->unregisterService(m_busName);
}

bool MprisService::registerOn(QDBusConnection bus) {
    if (!bus.isConnected()) {
        qCInfo(lcMpris) << "No session bus: the desktop's media controls cannot reach the show";
        return false;
    }
    // The object goes up before the name, so a client that sees the name appear already finds
    // something to talk to.
    if (!bus.registerObject(QLatin1String(kMprisObjectPath), this,
                            QDBusConnection::ExportAdaptors)) {
        qCInfo(lcMpris) << "The media-control object could not be offered:"
                        << bus.lastError().message();
        return false;
    }
    QString name = QLatin1String(kMprisBusName);
    if (!bus.registerService(name)) {
        // A second copy of the program is told apart by its process id.
        name += QStringLiteral(".instance") + QString::number(QCoreApplication::applicationPid());
        if (!bus.registerService(name)) {
            qCInfo(lcMpris) << "No media-control name on the bus:" << bus.lastError().message();
            bus.unregisterObject(QLatin1String(kMprisObjectPath));
            return false;
        }
    }
    m_bus = bus;
    m_busName = name;
    // The present state is the baseline: clients read it as properties, and only later differences
    // are signalled.
    m_status = playbackStatus(m_dj);
    m_metadata = trackMetadata(m_dj);
    m_volume = sliderVolume(m_dj);
    return true;
}

void MprisService::publishSoon() {
    if (m_publishing) return;
    m_publishing = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Cleared before publishing, so an event raised meanwhile queues another pass instead
            // of being dropped.
            m_publishing = false;
            publishChanges();
        },
        Qt::QueuedConnection);
}

void MprisService::publishChanges() {
    if (!m_bus) return;
    QVariantMap changed;
    if (QString status = playbackStatus(m_dj); status != m_status) {
        m_status = status;
        changed.insert(QStringLiteral("PlaybackStatus"), status);
    }
    if (QVariantMap metadata = trackMetadata(m_dj); metadata != m_metadata) {
        m_metadata = metadata;
        changed.insert(QStringLiteral("Metadata"), metadata);
    }
    if (const double volume = sliderVolume(m_dj); volume != m_volume) {
        m_volume = volume;
        changed.insert(QStringLiteral("Volume"), volume);
    }
    if (changed.isEmpty()) return;
    QDBusMessage signal = QDBusMessage::createSignal(
        QLatin1String(kMprisObjectPath), QStringLiteral("org.freedesktop.DBus.Properties"),
        QStringLiteral("PropertiesChanged"));
    // The last argument lists properties whose new value is withheld; it is empty because the
    // values themselves are sent.
    signal << QStringLiteral("org.mpris.MediaPlayer2.Player") << changed << QStringList();
    m_bus->send(signal);
}
