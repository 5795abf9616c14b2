/*
 * Writes the JSON-RPC requests sent to a Snapcast server and reads its status reply into a flat
 * list of rooms. A reply is taken whole or not at all: one group or client that does not fit the
 * expected shape refuses it, with the reason in `problem`. The functions keep no state; the caller
 * picks the request ids and matches the replies to them.
 */
#include "rooms/snapcast_status.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// A house has a handful of rooms; a server that reports more is not one to trust.
constexpr qsizetype kMaxRooms = 256;
// Longer ids are refused, while names and the server's error text are cut to this length. A cut id
// would no longer address its client in setVolumeRequest().
constexpr qsizetype kMaxIdLength = 200;

// Compact JSON holds no raw line breaks, so the "\r\n" at the end is the one that marks the end of
// the request. `params` is left out when empty, as for the status request.
QByteArray requestLine(int id, const char* method, const QJsonObject& params = {}) {
    QJsonObject request{{QStringLiteral("id"), id},
                        {QStringLiteral("jsonrpc"), QStringLiteral("2.0")},
                        {QStringLiteral("method"), QLatin1String(method)}};
    if (!params.isEmpty()) request.insert(QStringLiteral("params"), params);
    return QJsonDocument(request).toJson(QJsonDocument::Compact) + "\r\n";
}

std::optional<Room> readClient(const QJsonValue& value) {
    // A missing or wrongly typed level turns into an empty object and its values into undefined
    // ones, so the one check below catches a gap at any depth.
    const QJsonObject client = value.toObject();
    const QJsonObject config = client.value(QStringLiteral("config")).toObject();
    const QJsonObject volume = config.value(QStringLiteral("volume")).toObject();
    const QJsonValue id = client.value(QStringLiteral("id"));
    const QJsonValue percent = volume.value(QStringLiteral("percent"));
    const QJsonValue muted = volume.value(QStringLiteral("muted"));
    const QJsonValue connected = client.value(QStringLiteral("connected"));
    if (!id.isString() || id.toString().isEmpty() || id.toString().size() > kMaxIdLength ||
        !percent.isDouble() || !muted.isBool() || !connected.isBool())
        return std::nullopt;
    const double level = percent.toDouble();
    // JSON numbers arrive as doubles. The range is tested first, so the cast is made only on
    // values an int can hold; then 42 passes and 42.5 is refused, because it differs from 42.
    if (level < 0 || level > 100 || level != static_cast<int>(level)) return std::nullopt;
    Room room;
    room.id = id.toString();
    // The name comes from the client's configuration, else from its host, else from its id, so a
    // room's name is never empty.
    room.name = config.value(QStringLiteral("name")).toString().left(kMaxIdLength);
    if (room.name.isEmpty())
        room.name = client.value(QStringLiteral("host"))
                        .toObject()
                        .value(QStringLiteral("name"))
                        .toString()
                        .left(kMaxIdLength);
    if (room.name.isEmpty()) room.name = room.id;
    room.connected = connected.toBool();
    room.volume = static_cast<int>(level);
    room.muted = muted.toBool();
    return room;
}

}  // namespace

std::optional<QList<Room>> parseStatusReply(const QByteArray& reply, QString* problem) {
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(reply, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) {
        *problem = QStringLiteral("its reply is not JSON");
        return std::nullopt;
    }
    const QJsonObject object = document.object();
    // Looked at before the result, so that the server's own message is reported and not a missing
    // list of groups.
    if (object.contains(QStringLiteral("error"))) {
        *problem = QStringLiteral("it answered an error: %1")
                       .arg(object.value(QStringLiteral("error"))
                                .toObject()
                                .value(QStringLiteral("message"))
                                .toString()
                                .left(kMaxIdLength));
        return std::nullopt;
    }
    // Follows result.server.groups; a level that is absent ends as a value that is not an array.
    const QJsonValue groups = object.value(QStringLiteral("result"))
                                  .toObject()
                                  .value(QStringLiteral("server"))
                                  .toObject()
                                  .value(QStringLiteral("groups"));
    if (!groups.isArray()) {
        *problem = QStringLiteral("its reply holds no list of groups");
        return std::nullopt;
    }
    // Clients of different groups go into one list in the order of the reply; the grouping itself
    // is not kept. A server without groups gives an empty list, which is a valid answer.
    QList<Room> rooms;
    for (const QJsonValue& group : groups.toArray()) {
        const QJsonValue clients = group.toObject().value(QStringLiteral("clients"));
        if (!clients.isArray()) {
            *problem = QStringLiteral("a group of its reply holds no list of clients");
            return std::nullopt;
        }
        for (const QJsonValue& client : clients.toArray()) {
            const std::optional<Room> room = readClient(client);
            if (!room) {
                *problem = QStringLiteral("a client of its reply has no id, state or volume");
                return std::nullopt;
            }
            // Tested before the append: the 256th client is still taken and the 257th refuses the
            // reply.
            if (rooms.size() == kMaxRooms) {
                *problem = QStringLiteral("its reply lists more than %1 clients").arg(kMaxRooms);
                return std::nullopt;
            }
            rooms.append(*room);
        }
    }
    return rooms;
}

QByteArray statusRequest(int id) { return requestLine(id, "Server.GetStatus"); }

QByteArray setVolumeRequest(int id, const QString& clientId, int percent, bool muted) {
    // The percentage is clamped, so 130 is sent as 100 and -5 as 0. Mute and level travel
    // together, so a caller changing one has to pass the other's current value.
    const QJsonObject volume{{QStringLiteral("muted"), muted},
                             {QStringLiteral("percent"), qBound(0, percent, 100)}};
    return requestLine(id, "Client.SetVolume",
                       {{QStringLiteral("id"), clientId}, {QStringLiteral("volume"), volume}});
}
