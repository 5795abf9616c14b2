#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QJsonObject>
#include <QJsonValue>
#include <QStringList>
#include <deque>
#include <optional>

/// The longest request line taken; a longer one is answered with `kLineTooLong` and dropped.
inline constexpr qsizetype kMaxLineBytes = 64 * 1024;

/// The error texts of the replies, which scripts may compare.
inline constexpr char kSuccess[] = "success";
inline constexpr char kInvalidJson[] = "invalid JSON";
inline constexpr char kNotAnObject[] = "request must be a JSON object";
inline constexpr char kBadCommand[] = "command must be an array of strings";
inline constexpr char kBadRequestId[] = "request_id must be an integer";
inline constexpr char kUnknownCommand[] = "unknown command";
inline constexpr char kWrongArguments[] = "wrong number of arguments";
inline constexpr char kUnknownMovie[] = "unknown movie";
inline constexpr char kUnknownProperty[] = "unknown property";
inline constexpr char kUnknownEvent[] = "unknown event";
inline constexpr char kLineTooLong[] = "line too long";
inline constexpr char kNothingSelected[] = "nothing selected";
inline constexpr char kBadVolume[] = "volume must be a number from 0 to 100";
inline constexpr char kNotAWholeNumber[] = "index must be a whole number";
inline constexpr char kNoSuchEntry[] = "no such queue entry";
inline constexpr char kUnknownGenre[] = "unknown genre";
inline constexpr char kUnknownSong[] = "unknown song";
inline constexpr char kNotInLibrary[] = "not a song of the music locations";
inline constexpr char kQueueFull[] = "queue full";
inline constexpr char kRoomsOff[] = "the rooms are off";
inline constexpr char kUnknownRoom[] = "unknown room";

/// Cuts a byte stream into lines. It never holds more than the longest line allowed: the rest
/// of a longer line is dropped up to its newline, and the line is reported as too long once,
/// as soon as it passes the limit.
class LineReader {
public:
    struct Line {
        QByteArray text;
        bool tooLong = false;
    };

    explicit LineReader(qsizetype maxLine = kMaxLineBytes) : m_maxLine(maxLine) {}

    void append(QByteArrayView bytes);
    /// The next line (without its newline) in stream order, or nothing until more bytes come.
    std::optional<Line> takeLine();
    /// Bytes of an unfinished line held.
    qsizetype pending() const { return m_partial.size(); }

private:
    qsizetype m_maxLine;
    QByteArray m_partial;
    bool m_dropping = false;
    std::deque<Line> m_lines;
};

/// One request line read: the command's words, the id to echo, or the error to answer with.
struct Request {
    QStringList command;
    /// Undefined when the request carried none.
    QJsonValue requestId = QJsonValue::Undefined;
    QString error;
};

/// Reads `{"command": [...], "request_id": N}`.
Request parseRequest(QByteArrayView line);

/// A reply line (with its newline); `data` is left out when undefined.
QByteArray replyLine(const QJsonValue& requestId, const QString& error,
                     const QJsonValue& data = QJsonValue::Undefined);
/// An event line (with its newline): `fields` with "event" set to `name`.
QByteArray eventLine(const QString& name, QJsonObject fields);
