#include "remote/remote_client.h"

#include "remote/remote_server.h"

namespace {

/// Read in pieces so that a flood is cut into lines as it comes, never held whole.
constexpr qint64 kReadChunk = 64 * 1024;
/// A client that leaves this much of its replies and events unread is dropped.
constexpr qint64 kMaxUnsent = 4 * 1024 * 1024;

}  // namespace

RemoteClient::RemoteClient(QLocalSocket* socket, RemoteServer& server)
    : QObject(&server), m_socket(socket), m_server(server) {
    m_socket->setParent(this);
    m_socket->setReadBufferSize(kReadChunk);
    connect(m_socket, &QLocalSocket::readyRead, this, &RemoteClient::readLines);
    connect(m_socket, &QLocalSocket::disconnected, this, &RemoteClient::close);
}

void RemoteClient::start() {
    if (m_socket->state() == QLocalSocket::ConnectedState)
        readLines();
    else
        close();
}

void RemoteClient::send(const QByteArray& line) {
    if (line.isEmpty() || m_socket->state() != QLocalSocket::ConnectedState) return;
    m_socket->write(line);
    // Out at once: the reply to a command that quits the program must not wait for the event
    // loop that is about to end.
    m_socket->flush();
    if (m_socket->bytesToWrite() > kMaxUnsent) m_socket->abort();
}

void RemoteClient::observe(const QStringList& events) {
    for (const QString& event : events) m_events.insert(event);
}

void RemoteClient::readLines() {
    if (m_busy) return;
    m_busy = true;
    for (;;) {
        if (std::optional<LineReader::Line> line = m_reader.takeLine()) {
            if (line->tooLong)
                send(replyLine(QJsonValue::Undefined, QLatin1String(kLineTooLong)));
            else if (!line->text.trimmed().isEmpty())
                send(m_server.answer(*this, line->text));
            continue;
        }
        if (m_socket->bytesAvailable() <= 0) break;
        m_reader.append(m_socket->read(kReadChunk));
    }
    m_busy = false;
    if (m_closing) m_server.forget(this);
}

// The complete lines a client sent before it left are still carried out, so that a script
// may send a command and hang up; an unfinished line is dropped.
void RemoteClient::close() {
    m_closing = true;
    readLines();
}
