#pragma once

#include <QLocalSocket>
#include <QObject>
#include <QSet>

#include "remote/protocol.h"

class RemoteServer;

/// One connection of the scripting socket: reads its lines, answers them in order through the
/// server, and holds the events it observes.
class RemoteClient : public QObject {
    Q_OBJECT
public:
    RemoteClient(QLocalSocket* socket, RemoteServer& server);
    /// Takes what the client has sent so far; call once the server counts the client.
    void start();

    void send(const QByteArray& line);
    bool observes(const QString& event) const { return m_events.contains(event); }
    void observe(const QStringList& events);

private:
    void readLines();
    void close();

    QLocalSocket* m_socket;
    RemoteServer& m_server;
    LineReader m_reader;
    QSet<QString> m_events;
    /// A command may run a nested event loop (a message box): the lines that arrive meanwhile
    /// wait, and a disconnect meanwhile is finished once the command has returned.
    bool m_busy = false;
    bool m_closing = false;
};
