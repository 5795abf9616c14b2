/*
 * Turns the remote connection's bytes into requests, and answers and events back into lines.
 * LineReader collects bytes until a newline and queues whole lines for takeLine; parseRequest
 * reads one such line into a command or an error text. replyLine and eventLine build the outgoing
 * JSON, one object to a line.
 */
#include "remote/protocol.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>
#include <cmath>
#include <utility>

void LineReader::append(QByteArrayView bytes) {
    // Each pass deals with the bytes up to one newline. With a limit of 5, "abcdefg" is reported
    // at once and dropping begins; a later "xyz" and newline are discarded without a second
    // report, and the line after that is read normally.
    while (!bytes.isEmpty()) {
        const qsizetype newline = bytes.indexOf('\n');
        const QByteArrayView head = newline < 0 ? bytes : bytes.first(newline);
        if (m_dropping) {
            if (newline < 0) return;
            // The newline that ends a dropped line queues nothing, because the line was already
            // reported.
            m_dropping = false;
        } else if (m_partial.size() + head.size() > m_maxLine) {
            m_partial.clear();
            m_lines.push_back({QByteArray(), true});
            if (newline < 0) {
                m_dropping = true;
                return;
            }
        } else {
            m_partial.append(head);
            if (newline < 0) return;
            m_lines.push_back({std::exchange(m_partial, QByteArray()), false});
        }
        bytes = bytes.sliced(newline + 1);
    }
}

std::optional<LineReader::Line> LineReader::takeLine() {
    if (m_lines.empty()) return std::nullopt;
    Line line = std::move(m_lines.front());
    m_lines.pop_front();
    return line;
}

namespace {

// Takes 5 and 5.0 but not 1.5 or "5". The bound is 2 to the power 53, past which a double no
// longer holds every whole number.
bool isInteger(const QJsonValue& value) {
    if (!value.isDouble()) return false;
    const double number = value.toDouble();
    return std::trunc(number) == number && std::abs(number) <= 9007199254740992.0;
}

// Qt takes only an object or an array for a whole document; a lone value ("5", "null", a
// string) is valid JSON all the same and must be told from text that is none.
bool isLoneJsonValue(QByteArrayView line) {
    QJsonParseError parseError;
    const QJsonDocument wrapped =
        QJsonDocument::fromJson('[' + line.toByteArray() + ']', &parseError);
    // The size check refuses text that is valid only inside the brackets: "1,2" would give two
    // elements and an empty line none.
    return parseError.error == QJsonParseError::NoError && wrapped.array().size() == 1;
}

}  // namespace

Request parseRequest(QByteArrayView line) {
    Request request;
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(line.toByteArray(), &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        request.error = QLatin1String(isLoneJsonValue(line) ? kNotAnObject : kInvalidJson);
        return request;
    }
    if (!document.isObject()) {
        request.error = QLatin1String(kNotAnObject);
        return request;
    }
    const QJsonObject object = document.object();
    const QJsonValue id = object.value(QLatin1String("request_id"));
    // An explicit null is not undefined, so it is refused as a bad id. The id is read before the
    // command so that a bad command's reply can still carry it.
    if (!id.isUndefined()) {
        if (!isInteger(id)) {
            request.error = QLatin1String(kBadRequestId);
            return request;
        }
        request.requestId = id;
    }
    const QJsonValue command = object.value(QLatin1String("command"));
    // An accepted request therefore has at least one word and an empty error.
    if (!command.isArray() || command.toArray().isEmpty()) {
        request.error = QLatin1String(kBadCommand);
        return request;
    }
    for (const QJsonValue& word : command.toArray()) {
        if (!word.isString()) {
            // Drops the words already taken, so ["play", 5] leaves no half-read command beside the
            // error.
            request.command.clear();
            request.error = QLatin1String(kBadCommand);
            return request;
        }
        request.command << word.toString();
    }
    return request;
}

QByteArray replyLine(const QJsonValue& requestId, const QString& error, const QJsonValue& data) {
    QJsonObject reply{{QLatin1String("error"), error}};
    // Undefined leaves the key out, whereas a JSON null is written as null.
    if (!requestId.isUndefined()) reply.insert(QLatin1String("request_id"), requestId);
    if (!data.isUndefined()) reply.insert(QLatin1String("data"), data);
    return QJsonDocument(reply).toJson(QJsonDocument::Compact) + '\n';
}

QByteArray eventLine(const QString& name, QJsonObject fields) {
    // Replaces any "event" already in the fields; the caller's object is untouched, as this one is
    // a copy.
    fields.insert(QLatin1String("event"), name);
    // Compact JSON has no raw newline, even for text that contains one, so the added newline is
    // the only one in the line.
    return QJsonDocument(fields).toJson(QJsonDocument::Compact) + '\n';
}
