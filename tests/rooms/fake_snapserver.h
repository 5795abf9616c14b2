/*
 * Listens on a loopback port and speaks line-based JSON-RPC over real sockets, served by the event
 * loop of the thread it lives in, so it answers only while that loop runs. Each accepted socket
 * leads to one handler, which applies and records volume changes and treats other requests as the
 * chosen mode says. Tests fill the public client list, let the code under test connect, and can
 * read the list and the recorded requests back. A status is built from that list when asked for,
 * so it shows volumes set before.
 */
#pragma once

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QTcpServer>
#include <QTcpSocket>

/// A Snapcast server's JSON-RPC port as the tests need it: it answers "Server.GetStatus" with
/// its clients and takes "Client.SetVolume", or misbehaves as told.
class FakeSnapserver : public QObject {
public:
    // The mode governs requests other than "Client.SetVolume"; volume changes are carried out and
    // acknowledged in every mode.
    enum class Mode { Answer, Silent, Malformed, Oversized, ErrorReply };

    struct Client {
        QString id;
        int volume = 100;
        bool muted = false;
    };

    explicit FakeSnapserver(Mode mode = Mode::Answer) : m_mode(mode) {
        // With no port given the system picks a free one, so several fakes can run side by side;
        // port() tells which it was.
        m_server.listen(QHostAddress::LocalHost);
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            // One signal can stand for several waiting connections, so the queue is emptied until
            // it gives null.
            while (QTcpSocket* socket = m_server.nextPendingConnection()) {
                m_sockets.append(socket);
                connect(socket, &QTcpSocket::readyRead, this, [this, socket] { serve(socket); });
            }
        });
    }

    quint16 port() const { return m_server.serverPort(); }
    /// Closes every connection and stops listening: the server went away.
    void goAway() {
        // This only stops new connections; sockets already accepted stay open until they are
        // aborted one by one.
        m_server.close();
        for (QTcpSocket* socket : m_sockets) socket->abort();
    }

    QList<Client> clients;
    QList<QJsonObject> volumeRequests;

private:
    void serve(QTcpSocket* socket) {
        // A request can arrive in pieces, or several at once: whole lines are taken, and a partial
        // one stays buffered until more data comes.
        while (socket->canReadLine()) {
            const QJsonObject request = QJsonDocument::fromJson(socket->readLine()).object();
            const int id = request.value(QStringLiteral("id")).toInt();
            const QString method = request.value(QStringLiteral("method")).toString();
            if (method == QLatin1String("Client.SetVolume")) {
                const QJsonObject params = request.value(QStringLiteral("params")).toObject();
                // Recorded before the client is looked up, so a request for an unknown id is still
                // seen and still gets an empty result.
                volumeRequests.append(params);
                for (Client& client : clients) {
                    if (client.id != params.value(QStringLiteral("id")).toString()) continue;
                    const QJsonObject volume = params.value(QStringLiteral("volume")).toObject();
                    // Both values are overwritten together: a missing percent becomes 0 and a
                    // missing muted becomes false.
                    client.volume = volume.value(QStringLiteral("percent")).toInt();
                    client.muted = volume.value(QStringLiteral("muted")).toBool();
                }
                reply(socket, id, QJsonObject{});
                continue;
            }
            switch (m_mode) {
                case Mode::Silent:
                    break;
                case Mode::Malformed:
                    // This is valid JSON with the matching id; only its content is off, with a
                    // number as the client's id where status() sends a string.
                    socket->write(QByteArrayLiteral("{\"id\":") + QByteArray::number(id) +
                                  ",\"result\":{\"server\":{\"groups\":[{\"clients\":[{\"id\":7}]}]"
                                  "}}}\r\n");
                    break;
                case Mode::Oversized:
                    // 2,097,152 bytes without a line end, so a reader waiting for a whole line
                    // never gets one.
                    socket->write(QByteArray(2 * 1024 * 1024, 'x'));
                    break;
                case Mode::ErrorReply:
                    socket->write(QByteArrayLiteral("{\"id\":") + QByteArray::number(id) +
                                  ",\"error\":{\"code\":-32601,\"message\":\"Method not "
                                  "found\"}}\r\n");
                    break;
                case Mode::Answer:
                    reply(socket, id, status());
                    break;
            }
        }
    }

    QJsonObject status() const {
        QJsonArray list;
        for (const Client& client : clients) {
            const QJsonObject volume{{QStringLiteral("percent"), client.volume},
                                     {QStringLiteral("muted"), client.muted}};
            list.append(QJsonObject{
                {QStringLiteral("id"), client.id},
                {QStringLiteral("connected"), true},
                {QStringLiteral("host"), QJsonObject{{QStringLiteral("name"), client.id}}},
                {QStringLiteral("config"), QJsonObject{{QStringLiteral("name"), QString()},
                                                       {QStringLiteral("volume"), volume}}}});
        }
        const QJsonObject group{{QStringLiteral("clients"), list}};
        return QJsonObject{
            {QStringLiteral("server"), QJsonObject{{QStringLiteral("groups"), QJsonArray{group}}}}};
    }

    static void reply(QTcpSocket* socket, int id, const QJsonObject& result) {
        const QJsonObject line{{QStringLiteral("id"), id},
                               {QStringLiteral("jsonrpc"), QStringLiteral("2.0")},
                               {QStringLiteral("result"), result}};
        // Compact output has no line breaks of its own, which matters because the line end marks
        // the end of a message.
        socket->write(QJsonDocument(line).toJson(QJsonDocument::Compact) + "\r\n");
    }

    Mode m_mode;
    QTcpServer m_server;
    // Not owned: the sockets are children of m_server and are deleted with it.
    QList<QTcpSocket*> m_sockets;
};
