#pragma once

#include <QLocalServer>
#include <QObject>
#include <functional>
#include <optional>

#include "remote/script_commands.h"
#include "remote/show_state.h"

class Engine;
class RemoteClient;

/// The scripting socket: a local socket that takes one JSON request per line from any number
/// of clients, answers each, and streams the events a client observes. Reachable by the user
/// alone (mode 0600).
class RemoteServer : public QObject {
    Q_OBJECT
public:
    explicit RemoteServer(Engine& dj, QObject* parent = nullptr);
    ~RemoteServer() override;

    /// Listens on the socket file `name` (a relative name is in the current folder). A socket
    /// file that nobody listens on any more is replaced; anything else there is left alone and
    /// refused with `error` set.
    bool listen(const QString& name, QString* error);
    int clientCount() const { return static_cast<int>(m_clients.size()); }

    /// Answers the commands of the program's optional parts (the rooms): nothing when `words`
    /// names none of them.
    using MoreCommands = std::function<std::optional<CommandResult>(const QStringList& words)>;
    void setMoreCommands(MoreCommands commands) { m_moreCommands = std::move(commands); }

    /// Answers one request line of `client` (without its newline). A movie command is answered
    /// before it runs, so it returns nothing to send.
    QByteArray answer(RemoteClient& client, const QByteArray& line);
    /// A client that has left; it is deleted later.
    void forget(RemoteClient* client);

private:
    void accept();
    /// Sends `event` to every client that observes it.
    void announce(const ShowEvent& event);

    Engine& m_dj;
    QLocalServer m_server;
    QList<RemoteClient*> m_clients;
    MoreCommands m_moreCommands;
};
