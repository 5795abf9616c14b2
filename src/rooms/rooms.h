#pragma once

#include <QObject>
#include <memory>

#include "rooms/rooms_server.h"
#include "rooms/snapcast_control.h"

class RoomsHelper;
class RoomsSystem;

/// The show's sound in every room through Snapcast. Switched on, it makes a sink of its own in
/// the desktop's sound server (a pipe sink writing the Snapcast server's FIFO, clocked by the
/// system so that the players keep time whoever reads it), starts a Snapcast server of its own
/// when asked, a local Snapcast client for this computer's speakers, and follows the rooms over
/// JSON-RPC. Only once all of that answers does the show's sound move to the sink; when any part
/// fails or the server goes away, the sound comes back to the default output with a message.
class Rooms : public QObject {
    Q_OBJECT
public:
    /// The id the local room's client has on the server.
    static inline const QString kLocalRoomId = QStringLiteral("djgrooza-this-computer");
    /// How long a server the program started has to answer.
    static constexpr int kServerPatienceMs = 5000;
    /// How far behind the players every room plays: the buffer of the program's own server,
    /// which is also Snapcast's default for a server of the user's.
    static constexpr int kBufferMs = 1000;

    /// `folder` holds the generated configuration, the FIFO and the helpers' logs.
    Rooms(RoomsSystem& system, QString folder, QObject* parent = nullptr);
    ~Rooms() override;

    /// Starts sending the show's sound to `server`; `localRoom` also plays it on this computer's
    /// speakers, in step with the other rooms. False, with a message, when it cannot even start
    /// (a program missing); otherwise `stateChanged` or a message tells how it went.
    bool switchOn(const RoomsServer& server, bool localRoom);
    /// Brings the sound back to the default output and removes what switching on made.
    void switchOff();
    bool isOn() const { return m_state == State::On; }
    bool isStarting() const { return m_state == State::Starting; }

    const QList<Room>& rooms() const { return m_control.rooms(); }
    /// Sets a room's volume (0 to 100) and mute on the server.
    void setRoomVolume(const QString& roomId, int percent, bool muted);
    /// The sink's name in the sound server while it exists.
    QString sinkName() const { return m_sinkName; }

Q_SIGNALS:
    /// Where the players send their sound: "pulse/<sink>", or empty for the default output.
    void audioDeviceChanged(const QString& device);
    void roomsChanged();
    void stateChanged(bool on);
    /// A line for the user: what went wrong, or what to install.
    void message(const QString& text);

private:
    enum class State { Off, Starting, On };

    bool prepare(const RoomsServer& server, QString* problem);
    /// Removes the sinks of programs that ended without removing theirs (killed).
    void removeLeftSinks();
    void onControlReady();
    void onFailure(const QString& problem);
    void tearDown();
    QString writeServerConfig(const RoomsServer& server, const QString& fifo, QString* problem);

    RoomsSystem& m_system;
    QString m_folder;
    SnapcastControl m_control;
    State m_state = State::Off;
    RoomsServer m_server;
    bool m_localRoom = true;
    QString m_sinkName;
    QString m_sinkModule;
    std::unique_ptr<RoomsHelper> m_snapserver;
    std::unique_ptr<RoomsHelper> m_snapclient;
};
