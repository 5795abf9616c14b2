/*
 * Joins the Snapcast side to its page, the settings and the players. The check box and start both
 * lead to switchOn, which hands the server to Rooms; the signals of Rooms then update the page and
 * move the players to the new output. Volume changes from the page and from commands take one
 * path, through the page's controls to Rooms. The check box is both a command and a display, so
 * its signals are blocked where it only shows the state.
 */
#include "app/rooms_setup.h"

#include <QAbstractButton>
#include <QJsonArray>
#include <QJsonObject>
#include <algorithm>
#include <cstdio>

#include "app/command_line.h"
#include "app/forms/frm_rooms.h"
#include "core/engine.h"
#include "core/settings_keys.h"
#include "hosts/mpv/mpv_player.h"
#include "remote/protocol.h"
#include "settings/settings_store.h"

namespace {

constexpr char kAudioDevice[] = "audio-device";
constexpr char kAudioDelay[] = "audio-delay";

}  // namespace

RoomsSetup::RoomsSetup(Engine& dj, RoomsSystem& system, const QString& folder)
    : m_dj(dj),
      m_rooms(std::make_unique<Rooms>(system, folder)),
      m_window(std::make_unique<FrmRooms>()) {
    connect(m_rooms.get(), &Rooms::message, this, &RoomsSetup::report);
    connect(m_rooms.get(), &Rooms::audioDeviceChanged, this, &RoomsSetup::routeAudio);
    connect(m_rooms.get(), &Rooms::roomsChanged, this,
            [this] { m_window->showRooms(m_rooms->rooms()); });
    connect(m_rooms.get(), &Rooms::stateChanged, this, [this](bool on) {
        // Unblocked, showing the state would run the toggled handler below, which writes the
        // setting and switches the rooms again.
        const QSignalBlocker quiet(m_window->chkRooms);
        // While the rooms are still starting `on` can be false, and the box must stay ticked.
        m_window->chkRooms->setChecked(on || m_rooms->isStarting());
        if (on)
            m_window->lblRoomsStatus->setText(
                QStringLiteral("The show plays in every room (sink %1).").arg(m_rooms->sinkName()));
    });
    m_window->onRoomVolume = [this](const QString& id, int percent, bool muted) {
        m_rooms->setRoomVolume(id, percent, muted);
    };
    m_window->txtRoomsServer->setText(
        dj.store.ReadSetting(kSettingsSection, kRoomsServerKey, QString()));
    // Only a stored "0" clears the box; a missing value leaves it ticked. The handlers are
    // connected further down, so loading the settings writes nothing back.
    m_window->chkLocalRoom->setChecked(
        dj.store.ReadSetting(kSettingsSection, kRoomsLocalKey, QString()) != QLatin1String("0"));
    connect(m_window->chkRooms, &QCheckBox::toggled, this, [this](bool on) {
        // The wish is stored before the attempt, so after a failed start the setting is still "1"
        // and the next run tries again.
        m_dj.store.WriteSetting(kSettingsSection, kRoomsKey,
                                on ? QStringLiteral("1") : QStringLiteral("0"));
        if (!on) {
            m_rooms->switchOff();
            m_window->lblRoomsStatus->setText(QStringLiteral("The show plays on this computer."));
            return;
        }
        const QString server = m_window->txtRoomsServer->text().trimmed();
        m_dj.store.WriteSetting(kSettingsSection, kRoomsServerKey, server);
        switchOn(server);
    });
    // Only the setting changes here; switchOn reads the box the next time it runs.
    connect(m_window->chkLocalRoom, &QCheckBox::toggled, this, [this](bool on) {
        m_dj.store.WriteSetting(kSettingsSection, kRoomsLocalKey,
                                on ? QStringLiteral("1") : QStringLiteral("0"));
    });
}

// The players move back to the default output before the sink goes; the page goes before the
// rooms, which must not reach it then.
RoomsSetup::~RoomsSetup() {
    // Must come before the disconnect: a device change signalled while switching off still has to
    // reach routeAudio.
    m_rooms->switchOff();
    m_rooms->disconnect(this);
}

void RoomsSetup::openWith(QAbstractButton& button) {
    // With the window as context, the connection ends when the window is destroyed.
    connect(&button, &QAbstractButton::clicked, m_window.get(), [this] {
        m_window->show();
        m_window->raise();
    });
}

void RoomsSetup::start(const CommandLine& commandLine) {
    // Either source is enough: the command line starts the rooms even when the setting is "0". It
    // is not written to the settings, nor is its server put in the text box.
    if (!commandLine.rooms &&
        m_dj.store.ReadSetting(kSettingsSection, kRoomsKey, QString()) != QLatin1String("1"))
        return;
    const QString server =
        commandLine.roomsServer.isEmpty()
            ? m_dj.store.ReadSetting(kSettingsSection, kRoomsServerKey, QString())
            : commandLine.roomsServer;
    switchOn(server);
}

void RoomsSetup::switchOn(const QString& serverText) {
    QString problem;
    std::optional<RoomsServer> server = parseRoomsServer(serverText, &problem);
    // Text that asks for the program's own server carries no ports, so the stored port is applied
    // here.
    if (server && server->own()) server = ownServer();
    if (!server) {
        report(QStringLiteral("The rooms could not start: %1. The show plays on this computer.")
                   .arg(problem));
        return;
    }
    // True means only that the start is under way; stateChanged reports when the rooms are on.
    const bool starting = m_rooms->switchOn(*server, m_window->chkLocalRoom->isChecked());
    // Unblocked, clearing the box after a refusal would store "0" and replace the status text.
    const QSignalBlocker quiet(m_window->chkRooms);
    m_window->chkRooms->setChecked(starting);
    if (starting)
        m_window->lblRoomsStatus->setText(QStringLiteral("Connecting to the rooms' server..."));
}

// Keeps the default ports of RoomsServer when the setting is missing or is not a usable port.
RoomsServer RoomsSetup::ownServer() const {
    RoomsServer server;
    const QString port = m_dj.store.ReadSetting(kSettingsSection, kRoomsPortKey, QString());
    // The control port is the next one up, so 65534 is the highest stream port: it gives 65535,
    // while 65535 would leave no port above it.
    if (const std::optional<quint16> stream = parsePort(port); stream && *stream < 65535) {
        server.streamPort = *stream;
        server.controlPort = *stream + 1;
    }
    return server;
}

void RoomsSetup::report(const QString& text) {
    std::fprintf(stderr, "djgrooza: %s\n", qPrintable(text));
    m_window->lblRoomsStatus->setText(text);
}

// Moves the players to `device` and sets the matching delay; an empty name means the default
// output without delay.
void RoomsSetup::routeAudio(const QString& device) {
    const QString name = device.isEmpty() ? QStringLiteral("auto") : device;
    // The rooms play the sound a buffer later than the players write it: a music video's
    // pictures wait as long (mpv delays the video for a negative audio delay).
    const double delay = device.isEmpty() ? 0 : Rooms::kBufferMs / 1000.0;
    const Players& players = m_dj.players;
    for (MediaPlayer* player : {players.ctlPlayer, players.ctlPlayer2, players.ctlPlayer3}) {
        // The cast gives null for an absent player as well as for one of another kind, and both
        // are skipped.
        auto* mpv = dynamic_cast<MpvPlayer*>(player);
        if (!mpv) continue;
        // A refusal is reported, but the delay is still set and the remaining players are still
        // moved.
        if (!mpv->setMpvProperty(kAudioDevice, name))
            report(QStringLiteral("The player %1 refused the output %2.")
                       .arg(mpv->objectName(), name));
        // mpv takes seconds: a buffer of 400 ms would be written as "-0.400".
        mpv->setMpvProperty(kAudioDelay, QString::number(-delay, 'f', 3));
    }
    if (onSoundDelay) onSoundDelay(delay);
}

// Returns nullopt for a word that is not a rooms command, and a result with an error code for a
// rooms command that fails. `words` must not be empty. Listing works with the rooms off; changing
// a room does not.
std::optional<CommandResult> RoomsSetup::runCommand(const QStringList& words) {
    const QString& name = words.first();
    if (name == QLatin1String("rooms")) {
        if (words.size() != 1) return CommandResult{kWrongArguments};
        QJsonArray list;
        for (const Room& room : m_window->shownRooms())
            list.append(QJsonObject{{QStringLiteral("id"), room.id},
                                    {QStringLiteral("name"), room.name},
                                    {QStringLiteral("connected"), room.connected},
                                    {QStringLiteral("volume"), room.volume},
                                    {QStringLiteral("muted"), room.muted}});
        return CommandResult{kSuccess, list};
    }
    if (name != QLatin1String("room-volume") && name != QLatin1String("room-mute"))
        return std::nullopt;
    if (words.size() != 3) return CommandResult{kWrongArguments};
    if (!m_rooms->isOn()) return CommandResult{kRoomsOff};
    // The copy keeps `room` valid while moveRoomVolume changes the page.
    const QList<Room> shown = m_window->shownRooms();
    const auto room =
        std::find_if(shown.begin(), shown.end(), [&](const Room& r) { return r.id == words[1]; });
    if (room == shown.end()) return CommandResult{kUnknownRoom};
    // Starts from the shown values so that a command changes one of them: "room-volume" 30 on a
    // muted room at 80 gives 30, still muted.
    int percent = room->volume;
    bool muted = room->muted;
    bool number = false;
    // Text such as "loud" converts to 0, a valid volume and mute value, so `number` has to be
    // checked as well.
    const int value = words[2].toInt(&number);
    if (name == QLatin1String("room-volume")) {
        if (!number || value < 0 || value > 100) return CommandResult{kBadVolume};
        percent = value;
    } else {
        if (!number || (value != 0 && value != 1)) return CommandResult{kWrongArguments};
        muted = value == 1;
    }
    // Going through the page moves the visible controls and reaches setRoomVolume through
    // onRoomVolume, as a user's change does.
    m_window->moveRoomVolume(room->id, percent, muted);
    return CommandResult{kSuccess};
}
