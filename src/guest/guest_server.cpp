/*
 * Serves the guest page over plain HTTP and keeps each connection within its limits.
 * GuardedTcpServer accepts a socket, counts it against its address and watches its traffic, so
 * that an oversized or idle connection ends before the HTTP parser spends memory on it.
 * GuestServer opens one such server per address, turns a parsed request into a GuestCall, passes
 * it to GuestApi and writes the reply back. The two free functions at the end supply what a host
 * needs to start it: the addresses to listen on and a party code.
 */
#include "guest/guest_server.h"

#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QNetworkInterface>
#include <QRandomGenerator>
#include <QTcpSocket>
#include <QTimer>
#include <limits>
#include <memory>

#include "core/logging.h"

namespace {

// Writes the answer by hand, because the request has not been through the HTTP server and there is
// no responder for it. The status text serves both as the status line and as the JSON error.
// disconnectFromHost lets pending bytes go out before it closes, where abort would drop them.
void refuse(QTcpSocket* socket, QByteArrayView status) {
    const QByteArray body = QByteArrayLiteral("{\"error\":\"") + status.toByteArray() + "\"}";
    socket->write(QByteArrayLiteral("HTTP/1.1 ") + status.toByteArray() +
                  "\r\nContent-Type: application/json\r\nConnection: close\r\nContent-Length: " +
                  QByteArray::number(body.size()) + "\r\n\r\n" + body);
    socket->flush();
    socket->disconnectFromHost();
}

// The announced length of the request whose head starts `data`; -1 when it names none yet.
qint64 announcedLength(const QByteArray& data) {
    const qsizetype headEnd = data.indexOf("\r\n\r\n");
    const QByteArray head = (headEnd < 0 ? data : data.left(headEnd)).toLower();
    const qsizetype at = head.indexOf("\r\ncontent-length:");
    if (at < 0) return -1;
    // The search starts past the line break that opens the match; from `at` itself it would find
    // that one. The 17 below is the length of the whole pattern, the two line-break characters
    // included.
    const qsizetype end = head.indexOf("\r\n", at + 2);
    bool number = false;
    const qint64 length =
        head.mid(at + 17, end < 0 ? -1 : end - at - 17).trimmed().toLongLong(&number);
    // A length that is not a number counts as the largest one, so it exceeds the limit and the
    // request is refused.
    return number ? length : std::numeric_limits<qint64>::max();
}

// Set on a connection whose request line speaks HTTP/1.0; Qt's request does not tell.
constexpr char kHttp10Property[] = "djgroozaHttp10";

// False until the whole request line has arrived, since the version stands at its end.
bool speaksHttp10(const QByteArray& data) {
    const qsizetype lineEnd = data.indexOf("\r\n");
    return lineEnd >= 0 && data.left(lineEnd).endsWith(" HTTP/1.0");
}

// HTTP/1.1 keeps a connection open unless the client says close; HTTP/1.0 closes it unless the
// client asks to keep it. A client that reads until the connection closes must not wait.
bool closesAfterAnswer(const QHttpServerRequest& request, const QTcpSocket* socket) {
    const QByteArray connection = request.value("connection").toLower();
    if (connection.contains("close")) return true;
    return socket->property(kHttp10Property).toBool() && !connection.contains("keep-alive");
}

using Headers = QList<std::pair<QByteArray, QByteArray>>;

// Content-Length goes out even for an empty body, so a client on a kept connection knows where the
// answer ends. The header must precede the body, and the disconnect comes last so that the written
// bytes are still sent.
void answer(QHttpServerResponder&& responder, QHttpServerResponder::StatusCode status,
            const Headers& headers, const QByteArray& body, bool close) {
    responder.writeStatusLine(status);
    for (const auto& [name, value] : headers) responder.writeHeader(name, value);
    responder.writeHeader("Content-Length", QByteArray::number(body.size()));
    if (close) responder.writeHeader("Connection", "close");
    responder.writeBody(body);
    if (close) responder.socket()->disconnectFromHost();
}

}  // namespace

GuardedTcpServer::GuardedTcpServer(ConnectionLimits limits, QObject* parent)
    : QTcpServer(parent), m_limits(limits) {}

void GuardedTcpServer::incomingConnection(qintptr descriptor) {
    auto* socket = new QTcpSocket(this);
    if (!socket->setSocketDescriptor(descriptor)) {
        delete socket;
        return;
    }
    const QString address = socket->peerAddress().toString();
    // Compared before this socket is counted: with a limit of 12, the thirteenth connection is
    // dropped. It returns before the destroyed handler is connected, so it never lowers a count it
    // did not raise.
    if (m_open.value(address) >= m_limits.connectionsPerAddress) {
        socket->abort();
        socket->deleteLater();
        return;
    }
    ++m_open[address];
    // The count falls when the socket is destroyed, whichever way it ended. Removing the entry at
    // zero keeps the table to addresses with open connections.
    connect(socket, &QObject::destroyed, this, [this, address] {
        if (--m_open[address] <= 0) m_open.remove(address);
    });
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);

    // A child of the socket, so it goes when the socket does. Both reading and writing restart it;
    // only a connection silent in both directions for idleMs is aborted.
    auto* idle = new QTimer(socket);
    idle->setSingleShot(true);
    idle->setInterval(m_limits.idleMs);
    connect(idle, &QTimer::timeout, socket, [socket] { socket->abort(); });
    idle->start();

    // Bytes read since the last answer; connected before the server's own reader, so an
    // oversized request is refused before the server buffers it.
    auto unanswered = std::make_shared<qint64>(0);
    connect(socket, &QTcpSocket::bytesWritten, socket, [unanswered, idle] {
        *unanswered = 0;
        idle->start();
    });
    connect(socket, &QTcpSocket::readyRead, socket, [this, socket, unanswered, idle] {
        idle->start();
        // peek leaves the bytes in place for the HTTP server's own reader.
        const QByteArray waiting = socket->peek(m_limits.requestBytes + 1);
        // The announced length is looked for only in the first bytes after an answer; later bytes
        // belong to a request already begun and are held by the running count alone.
        const qint64 length = *unanswered == 0 ? announcedLength(waiting) : -1;
        if (*unanswered == 0) socket->setProperty(kHttp10Property, speaksHttp10(waiting));
        *unanswered += socket->bytesAvailable();
        // With the default of 8192, an announced 9000 is refused at once. A body of 8000 behind a
        // head of 300 passes the first test but fails the second, which counts head and body
        // together.
        if (length > m_limits.requestBytes || *unanswered > m_limits.requestBytes) {
            // Nothing of it reaches the server's parser.
            socket->readAll();
            refuse(socket, "413 Payload Too Large");
        }
    });
    // Queued only now, after the handlers above are connected: Qt calls slots in the order of
    // connection, and the HTTP server connects its reader once it takes the socket from this
    // queue.
    addPendingConnection(socket);
    Q_EMIT newConnection();
}

GuestServer::GuestServer(Engine& dj, QString partyCode, GuestLimits limits,
                         ConnectionLimits connections)
    : m_api(dj, std::move(partyCode), QByteArray::number(QRandomGenerator::system()->generate64()),
            limits),
      m_connections(connections) {
    // Times given to the API count from here and do not follow changes of the system's date.
    m_clock.start();
}

bool GuestServer::listen(const QList<QHostAddress>& addresses, quint16 port, QString* problem) {
    for (const QHostAddress& address : addresses) {
        auto* server = new GuardedTcpServer(m_connections, this);
        if (!server->listen(address, port)) {
            // Each failure overwrites the one before, so the text is about the last address that
            // failed and can be set even when the call returns true.
            if (problem)
                *problem = QStringLiteral("The guest page cannot listen on %1 port %2: %3")
                               .arg(address.toString())
                               .arg(port)
                               .arg(server->errorString());
            delete server;
            continue;
        }
        // The first address picks the port; the others share it so one address per host
        // is enough to print.
        port = server->serverPort();
        // Only a server that already listens is handed to QAbstractHttpServer, which then takes
        // its connections.
        bind(server);
        m_addresses.append(address);
    }
    m_port = port;
    return !m_addresses.isEmpty();
}

QList<QUrl> GuestServer::pageUrls() const {
    QList<QUrl> urls;
    for (const QHostAddress& address : m_addresses) {
        QUrl url;
        url.setScheme(QStringLiteral("http"));
        url.setHost(address.toString());
        url.setPort(m_port);
        url.setPath(QStringLiteral("/"));
        url.setQuery(QStringLiteral("party=") + m_api.partyCode());
        urls.append(url);
    }
    return urls;
}

// Translates the request for GuestApi and sends back whatever it replies, errors included. The
// query is taken fully encoded so that only literal pluses are replaced: "a+b%2Bc" becomes
// "a%20b%2Bc" and is read as "a b+c". Decoding first would make the two kinds of plus the same.
bool GuestServer::handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) {
    GuestCall call;
    switch (request.method()) {
        case QHttpServerRequest::Method::Get:
            call.method = "GET";
            break;
        case QHttpServerRequest::Method::Post:
            call.method = "POST";
            break;
        default:
            call.method = "OTHER";
    }
    call.path = request.url().path();
    // Forms and URLSearchParams write a space as "+"; a plus itself comes as "%2B".
    call.query =
        QUrlQuery(request.url().query(QUrl::FullyEncoded).replace(u'+', QLatin1String("%20")));
    call.body = request.body();
    call.client = request.remoteAddress().toString();
    call.nowMs = m_clock.elapsed();
    const GuestReply reply = m_api.handle(call);
    // The content policy allows inline script and style, which the single-file page needs, and
    // requests to its own origin; whatever else a page might load falls under 'none'.
    answer(makeResponder(request, socket),
           static_cast<QHttpServerResponder::StatusCode>(reply.status),
           {{"Content-Type", reply.contentType},
            {"Cache-Control", "no-store"},
            {"X-Content-Type-Options", "nosniff"},
            {"Content-Security-Policy",
             "default-src 'none'; connect-src 'self'; style-src 'unsafe-inline'; "
             "script-src 'unsafe-inline'"}},
           reply.body, closesAfterAnswer(request, socket));
    // True tells Qt the request was answered; false would have it call missingHandler for a second
    // answer.
    return true;
}

void GuestServer::missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) {
    answer(makeResponder(request, socket), QHttpServerResponder::StatusCode::NotFound, {}, {},
           closesAfterAnswer(request, socket));
}

QList<QHostAddress> localNetworkAddresses() {
    QList<QHostAddress> addresses{QHostAddress(QHostAddress::LocalHost)};
    for (const QHostAddress& address : QNetworkInterface::allAddresses()) {
        if (address.protocol() != QAbstractSocket::IPv4Protocol || address.isLoopback()) continue;
        const quint32 ip = address.toIPv4Address();
        // The private IPv4 ranges by their leading bits: 10.x, 172.16 to 172.31, and 192.168.x.
        // For the middle one, 172.31 starts with 0xAC1F and matches, while 172.32 starts with
        // 0xAC20 and does not.
        const bool privateUse = (ip >> 24) == 10 || (ip >> 20) == 0xAC1 || (ip >> 16) == 0xC0A8;
        if (privateUse || address.isLinkLocal()) addresses.append(address);
    }
    return addresses;
}

QString newPartyCode() {
    // 31 characters, without i, l, o, 0 and 1; eight of them give about 850 billion codes. The
    // bound below subtracts one to leave out the string's terminating zero.
    static constexpr char kLetters[] = "abcdefghjkmnpqrstuvwxyz23456789";
    QString code;
    for (int i = 0; i < 8; ++i)
        code.append(QLatin1Char(
            kLetters[QRandomGenerator::system()->bounded(static_cast<int>(sizeof(kLetters) - 1))]));
    return code;
}
