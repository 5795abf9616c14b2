/*
 * Turns the text naming a rooms' server into a RoomsServer, or into a message quoting what was
 * refused. The text is cut at its first "?": the left side gives the pipe path, the right side the
 * ports, and whatever is not given keeps the struct's default.
 */
#include "rooms/rooms_server.h"

#include <QRegularExpression>
#include <QUrlQuery>

namespace {

constexpr qsizetype kMaxPathLength = 255;

}  // namespace

std::optional<quint16> parsePort(const QString& text) {
    bool number = false;
    // Read as a uint first, so that 70000 is seen as out of range here and does not wrap to 4464
    // in the cast below. Empty, negative or non-numeric text leaves `number` false.
    const uint port = text.toUInt(&number);
    if (!number || port < 1 || port > 65535) return std::nullopt;
    return static_cast<quint16>(port);
}

std::optional<RoomsServer> parseRoomsServer(const QString& text, QString* problem) {
    RoomsServer server;
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) return server;
    QString path = trimmed;
    QString query;
    if (const qsizetype mark = path.indexOf(u'?'); mark >= 0) {
        query = path.mid(mark + 1);
        path.truncate(mark);
    }
    if (path.startsWith(QLatin1String("pipe://"))) path.remove(0, 7);
    const QRegularExpression safePath(QStringLiteral("^/[A-Za-z0-9/._+-]+$"));
    if (!safePath.match(path).hasMatch() || path.size() > kMaxPathLength ||
        path.contains(QLatin1String("/../")) || path.endsWith(QLatin1String("/.."))) {
        *problem = QStringLiteral(
                       "the rooms' server \"%1\" is not a pipe path (/path/to/fifo, letters, "
                       "digits and /._+- only)")
                       .arg(trimmed);
        return std::nullopt;
    }
    server.pipePath = path;
    const QUrlQuery items(query);
    // A key given twice keeps its last port.
    for (const auto& [key, value] : items.queryItems()) {
        const std::optional<quint16> port = parsePort(value);
        if (!port || (key != QLatin1String("control") && key != QLatin1String("stream"))) {
            *problem = QStringLiteral(
                           "the rooms' server's setting \"%1=%2\" is not a port of "
                           "control= or stream=")
                           .arg(key, value);
            return std::nullopt;
        }
        (key == QLatin1String("control") ? server.controlPort : server.streamPort) = *port;
    }
    return server;
}
