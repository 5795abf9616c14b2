#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "remote/script_commands.h"
#include "rooms/rooms.h"
#include "rooms/rooms_system.h"

class Engine;
class QAbstractButton;
class FrmRooms;
struct CommandLine;

/// The settings of the rooms (section "Settings"): on ("1") or off, the user's server (empty:
/// one of the program's own), the own server's stream port (its JSON-RPC port is the next one),
/// and whether this computer's speakers play too ("0": they do not).
inline const QString kRoomsKey = QStringLiteral("Rooms");
inline const QString kRoomsServerKey = QStringLiteral("RoomsServer");
inline const QString kRoomsPortKey = QStringLiteral("RoomsPort");
inline const QString kRoomsLocalKey = QStringLiteral("RoomsLocal");

/// The rooms as the program runs them: the Snapcast side, its page of the console, and the
/// players' sound following it.
class RoomsSetup : public QObject {
    Q_OBJECT
public:
    /// `folder` is where the rooms keep their files (the data folder's "Rooms").
    RoomsSetup(Engine& dj, RoomsSystem& system, const QString& folder);
    ~RoomsSetup() override;

    /// Switches the rooms on when the command line or the settings ask for it.
    void start(const CommandLine& commandLine);
    /// Switches on with the server written as the settings hold it; a server that cannot be
    /// read is reported and changes nothing.
    void switchOn(const QString& serverText);

    Rooms& rooms() { return *m_rooms; }
    /// Told how long after the players the guests hear the music (seconds; 0 without rooms).
    std::function<void(double)> onSoundDelay;
    FrmRooms& window() { return *m_window; }
    /// A click on `button` brings the page up.
    void openWith(QAbstractButton& button);

    /// The control socket's commands of the rooms: ["rooms"] lists them as the console shows
    /// them, ["room-volume", ID, PERCENT] and ["room-mute", ID, "0"|"1"] move a room's slider
    /// or mute box.
    std::optional<CommandResult> runCommand(const QStringList& words);

private:
    void report(const QString& text);
    void routeAudio(const QString& device);
    RoomsServer ownServer() const;

    Engine& m_dj;
    std::unique_ptr<Rooms> m_rooms;
    std::unique_ptr<FrmRooms> m_window;
};
