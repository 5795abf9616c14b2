#pragma once

#include <QAbstractHttpServer>
#include <QElapsedTimer>
#include <QHash>
#include <QHostAddress>
#include <QList>
#include <QTcpServer>
#include <QUrl>
#include <memory>

#include "guest/guest_api.h"

class Engine;

/// The bounds of one connection: the server reads a request whole before any handler runs, so
/// a body or a stalled client is cut off here, before it costs memory or a socket.
struct ConnectionLimits {
    qint64 requestBytes = 8 * 1024;
    int connectionsPerAddress = 12;
    int idleMs = 15000;
};

/// Accepts connections for the guest server and keeps each within ConnectionLimits.
class GuardedTcpServer : public QTcpServer {
    Q_OBJECT
public:
    explicit GuardedTcpServer(ConnectionLimits limits, QObject* parent = nullptr);

protected:
    void incomingConnection(qintptr descriptor) override;

private:
    ConnectionLimits m_limits;
    QHash<QString, int> m_open;
};

/// The guest page's web server. Off unless the host switches it on; it listens only on the
/// addresses it is given (the local network's).
class GuestServer : public QAbstractHttpServer {
    Q_OBJECT
public:
    GuestServer(Engine& dj, QString partyCode, GuestLimits limits = {},
                ConnectionLimits connections = {});

    /// Listens on every address on `port` (0: one free port, the same on all); false with the
    /// reason when none could be opened.
    bool listen(const QList<QHostAddress>& addresses, quint16 port, QString* problem);
    quint16 port() const { return m_port; }
    /// The page's address on each address listened on, with the party code.
    QList<QUrl> pageUrls() const;

protected:
    bool handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) override;
    void missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) override;

private:
    GuestApi m_api;
    ConnectionLimits m_connections;
    QList<QHostAddress> m_addresses;
    quint16 m_port = 0;
    QElapsedTimer m_clock;
};

/// The addresses of the local network this machine has (private and link-local IPv4), and the
/// loopback address so the host can open the page too.
QList<QHostAddress> localNetworkAddresses();

/// A new random party code: 8 letters and digits, none that read alike.
QString newPartyCode();
