#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <cmath>

#include "remote/protocol.h"

namespace {

/// Stops the run as a finding when a property does not hold.
void require(bool holds) {
    if (!holds) __builtin_trap();
}

bool isParseError(const QString& error) {
    return error == QLatin1String(kInvalidJson) || error == QLatin1String(kNotAnObject) ||
           error == QLatin1String(kBadCommand) || error == QLatin1String(kBadRequestId);
}

// A request line read: a documented error or a command of words with a whole-number id; its
// reply is one compact object on one line carrying that error and id; and a command read is read
// the same again from the request rebuilt from it.
void checkRequest(const QByteArray& line) {
    const Request request = parseRequest(line);
    require(request.error.isEmpty() ? !request.command.isEmpty() : isParseError(request.error));
    if (!request.error.isEmpty()) require(request.command.isEmpty());
    const QJsonValue id = request.requestId;
    if (!id.isUndefined())
        require(id.isDouble() && std::trunc(id.toDouble()) == id.toDouble() &&
                std::abs(id.toDouble()) <= 9007199254740992.0);

    const QString error = request.error.isEmpty() ? QLatin1String(kSuccess) : request.error;
    const QByteArray reply = replyLine(id, error, QJsonArray::fromStringList(request.command));
    require(reply.endsWith('\n') && reply.count('\n') == 1);
    QJsonParseError parsed;
    const QJsonObject object = QJsonDocument::fromJson(reply, &parsed).object();
    require(parsed.error == QJsonParseError::NoError);
    require(object.value(QLatin1String("error")).toString() == error);
    require(object.value(QLatin1String("request_id")) == id);

    if (request.error.isEmpty()) {
        QJsonObject again{{QLatin1String("command"), QJsonArray::fromStringList(request.command)}};
        if (!id.isUndefined()) again.insert(QLatin1String("request_id"), id);
        const Request reread = parseRequest(QJsonDocument(again).toJson(QJsonDocument::Compact));
        require(reread.error.isEmpty() && reread.command == request.command &&
                reread.requestId == id);
    }
}

}  // namespace

// One input is the byte stream a client sends. The first byte sets how it arrives (the size of
// each read) and the line limit, kept small so that overlong lines are common. The lines cut
// must be exactly the stream's newline-ended pieces (an overlong one reported once, unread), and
// each line is read as a request.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const qsizetype chunk = 1 + data[0] % 17;
    const qsizetype limit = 16 + data[0] * 4;
    const QByteArray stream(reinterpret_cast<const char*>(data) + 1,
                            static_cast<qsizetype>(size - 1));

    LineReader reader(limit);
    for (qsizetype at = 0; at < stream.size(); at += chunk)
        reader.append(QByteArrayView(stream).sliced(at, std::min(chunk, stream.size() - at)));

    QList<QByteArray> pieces = stream.split('\n');
    const QByteArray unfinished = pieces.takeLast();
    for (const QByteArray& piece : pieces) {
        const std::optional<LineReader::Line> line = reader.takeLine();
        require(line.has_value());
        if (piece.size() > limit) {
            require(line->tooLong && line->text.isEmpty());
            continue;
        }
        require(!line->tooLong && line->text == piece);
        checkRequest(piece);
    }
    if (unfinished.size() > limit) {
        const std::optional<LineReader::Line> line = reader.takeLine();
        require(line.has_value() && line->tooLong);
        require(reader.pending() == 0);
    } else {
        require(reader.pending() == unfinished.size());
    }
    require(!reader.takeLine().has_value());
    return 0;
}
