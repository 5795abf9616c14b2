#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

/// One Snapcast client as the server reports it: a room.
struct Room {
    QString id;
    /// The name the room was given on the server, or its computer's name.
    QString name;
    bool connected = false;
    int volume = 100;
    bool muted = false;

    bool operator==(const Room&) const = default;
};

/// The rooms in a reply to "Server.GetStatus" (one JSON-RPC line). A reply that is not one, or
/// whose clients lack an id or a volume of 0 to 100, is refused with `problem` set.
std::optional<QList<Room>> parseStatusReply(const QByteArray& reply, QString* problem);

/// The request lines the program sends.
QByteArray statusRequest(int id);
QByteArray setVolumeRequest(int id, const QString& clientId, int percent, bool muted);
