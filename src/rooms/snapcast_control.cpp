/*
 * Keeps one connection to a Snapcast server and turns its line-by-line JSON into a list of rooms.
 * open() connects, the connection asks for the status, and the first good reply brings `ready` and
 * starts the polling. Notifications, volume changes and the poll timer ask for the status again
 * through askStatus(), which keeps a single request under way. Errors end in fail(), which closes
 * the connection before it reports.
 */
#include "rooms/snapcast_control.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace {

constexpr int kRetryMs = 200;
// Volumes and rooms that change on the server's side show within this time at worst.
constexpr int kPollMs = 2000;

}  // namespace

SnapcastControl::SnapcastControl(QObject* parent) : QObject(parent) {
    m_replyTimer.setSingleShot(true);
    m_replyTimer.setInterval(kReplyTimeoutMs);
    connect(&m_replyTimer, &QTimer::timeout, this, [this] {
        fail(QStringLiteral("the rooms' server at %1:%2 does not answer").arg(m_host).arg(m_port));
    });
    m_pollTimer.setInterval(kPollMs);
    connect(&m_pollTimer, &QTimer::timeout, this, &SnapcastControl::askStatus);
    connect(&m_socket, &QTcpSocket::connected, this, &SnapcastControl::onConnected);
    connect(&m_socket, &QTcpSocket::errorOccurred, this, &SnapcastControl::onError);
    connect(&m_socket, &QTcpSocket::readyRead, this, &SnapcastControl::onReadyRead);
}

void SnapcastControl::open(const QString& host, quint16 port, int patienceMs) {
    // Drops an earlier connection with its half-read data, rooms and outstanding request, so that
    // none of it is taken for the new server's.
    close();
    m_host = host;
    m_port = port;
    m_patienceMs = patienceMs;
    m_open = true;
    m_sinceOpen.start();
    // Covers a connection that neither succeeds nor fails (a host that drops the packets).
    m_replyTimer.start(patienceMs + kReplyTimeoutMs);
    connectNow();
}

void SnapcastControl::close() {
    // Cleared first, because the socket's handlers and a retry still waiting on its timer look at
    // this flag to know that the connection is over.
    m_open = false;
    m_ready = false;
    m_replyTimer.stop();
    m_pollTimer.stop();
    m_socket.abort();
    m_buffer.clear();
    m_statusId = 0;
    m_rooms.clear();
}

void SnapcastControl::connectNow() {
    if (!m_open) return;
    m_socket.abort();
    m_socket.connectToHost(m_host, m_port);
}

void SnapcastControl::onConnected() { askStatus(); }

void SnapcastControl::onError() {
    if (!m_open) return;
    // Tries again only if the next attempt still falls within the patience. With 5000 ms, a
    // refusal at 4700 ms is retried (4900 < 5000) and one at 4800 ms is final. Once ready, any
    // socket error ends the connection at once.
    if (!m_ready && m_sinceOpen.elapsed() + kRetryMs < m_patienceMs) {
        QTimer::singleShot(kRetryMs, this, &SnapcastControl::connectNow);
        return;
    }
    fail(m_ready ? QStringLiteral("the rooms' server at %1:%2 went away").arg(m_host).arg(m_port)
                 : QStringLiteral("the rooms' server at %1:%2 does not answer (%3)")
                       .arg(m_host)
                       .arg(m_port)
                       .arg(m_socket.errorString()));
}

void SnapcastControl::onReadyRead() {
    m_buffer += m_socket.readAll();
    qsizetype end;
    // `m_open` is tested on every turn because handleLine() can fail and close the connection,
    // after which no further line may be handled. An unfinished line stays in the buffer for the
    // next read.
    while (m_open && (end = m_buffer.indexOf('\n')) >= 0) {
        const QByteArray line = m_buffer.left(end).trimmed();
        m_buffer.remove(0, end + 1);
        if (!line.isEmpty()) handleLine(line);
    }
    // What is left has no line end yet; the limit keeps a server that never sends one from growing
    // the buffer without bound.
    if (m_open && m_buffer.size() > kMaxReplyBytes)
        fail(QStringLiteral("the rooms' server at %1:%2 sent a reply longer than %3 bytes")
                 .arg(m_host)
                 .arg(m_port)
                 .arg(kMaxReplyBytes));
}

void SnapcastControl::handleLine(const QByteArray& line) {
    if (line.size() > kMaxReplyBytes) {
        fail(QStringLiteral("the rooms' server at %1:%2 sent a reply longer than %3 bytes")
                 .arg(m_host)
                 .arg(m_port)
                 .arg(kMaxReplyBytes));
        return;
    }
    const QJsonObject message = QJsonDocument::fromJson(line).object();
    const QJsonValue id = message.value(QStringLiteral("id"));
    if (!id.isDouble()) {
        // A notification (a room joined, left or changed): the list is read again.
        if (message.value(QStringLiteral("method")).isString()) {
            askStatus();
            return;
        }
        fail(QStringLiteral("the rooms' server at %1:%2 sent a malformed reply")
                 .arg(m_host)
                 .arg(m_port));
        return;
    }
    if (id.toInt() != m_statusId) return;  // a volume set: the next status shows it
    // Zero means that no status request is outstanding, which lets askStatus() send the next one.
    m_statusId = 0;
    m_replyTimer.stop();
    QString problem;
    const std::optional<QList<Room>> rooms = parseStatusReply(line, &problem);
    if (!rooms) {
        fail(QStringLiteral("the rooms' server at %1:%2 sent a malformed reply: %3")
                 .arg(m_host)
                 .arg(m_port)
                 .arg(problem));
        return;
    }
    // The new list is stored before any signal goes out, so a slot that calls rooms() sees it. The
    // first reply emits `ready`, and also `roomsChanged` unless the list is empty.
    const bool changed = *rooms != m_rooms;
    m_rooms = *rooms;
    if (!m_ready) {
        m_ready = true;
        m_pollTimer.start();
        Q_EMIT ready();
    }
    if (changed) Q_EMIT roomsChanged();
}

void SnapcastControl::send(const QByteArray& line) {
    if (m_socket.state() != QAbstractSocket::ConnectedState) return;
    m_socket.write(line);
}

void SnapcastControl::askStatus() {
    // While a reply is awaited, further requests are dropped, not queued; a change missed that way
    // shows at the next poll.
    if (!m_open || m_statusId != 0 || m_socket.state() != QAbstractSocket::ConnectedState) return;
    m_statusId = m_nextId++;
    // Restarts the shared timer, so the longer wait set by open() gives way to 3 seconds for this
    // reply.
    m_replyTimer.start(kReplyTimeoutMs);
    send(statusRequest(m_statusId));
}

void SnapcastControl::setVolume(const QString& roomId, int percent, bool muted) {
    if (!m_ready) return;
    send(setVolumeRequest(m_nextId++, roomId, percent, muted));
    // Reads the volume back from the server instead of changing the local list, so `m_rooms` holds
    // what the server reported.
    askStatus();
}

void SnapcastControl::fail(const QString& problem) {
    if (!m_open) return;
    // Closing before the signal lets a slot call open() again without its new connection being
    // closed here. It also makes `failed` come once per open(), since a second call returns above.
    close();
    Q_EMIT failed(problem);
}
