#include "remote/remote_server.h"

#include <sys/stat.h>

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QLocalSocket>

#include "core/engine.h"
#include "remote/remote_client.h"
#include "remote/script_commands.h"

namespace {

/// How long a listener on an existing socket file has to accept before the file counts as left
/// over from a program that is gone.
constexpr int kProbeMilliseconds = 1000;

bool isSocketFile(const QString& path) {
    struct stat info {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 && S_ISSOCK(info.st_mode);
}

bool pathExists(const QString& path) {
    struct stat info {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0;
}

bool someoneListens(const QString& path) {
    QLocalSocket probe;
    probe.connectToServer(path);
    return probe.waitForConnected(kProbeMilliseconds);
}

}  // namespace

RemoteServer::RemoteServer(Engine& dj, QObject* parent) : QObject(parent), m_dj(dj) {
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&m_server, &QLocalServer::newConnection, this, &RemoteServer::accept);
    const ShowEvents* events = &dj.events;
    connect(events, &ShowEvents::trackStarted, this, [this] { announce(trackStartedEvent(m_dj)); });
    connect(events, &ShowEvents::crossFadeStarted, this,
            [this](const QString& from, const QString& to, bool beatMatched, double phaseErrorMs) {
                announce(crossFadeStartedEvent(from, to, beatMatched, phaseErrorMs));
            });
    connect(events, &ShowEvents::sceneChanged, this,
            [this](int scene) { announce(sceneChangedEvent(scene)); });
}

RemoteServer::~RemoteServer() {
    qDeleteAll(m_clients);
    m_server.close();
}

bool RemoteServer::listen(const QString& name, QString* error) {
    // Qt would put a bare name in the temporary folder; a script means the current one.
    const QString path = QFileInfo(name).absoluteFilePath();
    if (pathExists(path)) {
        if (!isSocketFile(path)) {
            *error = QStringLiteral("%1 exists and is not a socket").arg(path);
            return false;
        }
        if (someoneListens(path)) {
            *error = QStringLiteral("another program listens on %1").arg(path);
            return false;
        }
        QLocalServer::removeServer(path);
    }
    if (!m_server.listen(path)) {
        *error = QStringLiteral("cannot listen on %1: %2").arg(path, m_server.errorString());
        return false;
    }
    // Qt leaves the socket at 0700; connecting takes no execute right.
    ::chmod(QFile::encodeName(path).constData(), S_IRUSR | S_IWUSR);
    return true;
}

void RemoteServer::accept() {
    while (QLocalSocket* socket = m_server.nextPendingConnection()) {
        m_clients.append(new RemoteClient(socket, *this));
        m_clients.last()->start();
    }
}

void RemoteServer::forget(RemoteClient* client) {
    m_clients.removeOne(client);
    client->deleteLater();
}

QByteArray RemoteServer::answer(RemoteClient& client, const QByteArray& line) {
    const Request request = parseRequest(line);
    auto reply = [&](const char* error, const QJsonValue& data = QJsonValue::Undefined) {
        return replyLine(request.requestId, QLatin1String(error), data);
    };
    if (!request.error.isEmpty()) return replyLine(request.requestId, request.error);
    const QStringList& words = request.command;
    const QString& name = words.first();
    if (name == QLatin1String("movie-command")) {
        if (words.size() < 3 || words.size() > 4) return reply(kWrongArguments);
        MovieHost* movie = movieByName(m_dj, words[1]);
        if (!movie) return reply(kUnknownMovie);
        if (movie == m_dj.movies.swfController) {
            if (const char* refusal = controllerCommandRefusal(m_dj, words[2], words.value(3)))
                return reply(refusal);
        }
        // The reply goes first: a handler may open a message box and wait for a person, and the
        // script must not wait with it. The client's next line is read after the command is done.
        client.send(reply(kSuccess));
        // A click reaches the program as the movie's command: the same signal, the same handlers.
        Q_EMIT movie->FSCommand(words[2], words.value(3));
        return {};
    }
    if (name == QLatin1String("get")) {
        if (words.size() != 2) return reply(kWrongArguments);
        const QJsonValue value = showValue(m_dj, words[1]);
        if (value.isUndefined()) return reply(kUnknownProperty);
        return reply(kSuccess, value);
    }
    if (name == QLatin1String("observe")) {
        const QStringList known = showEventNames();
        const QStringList events = words.size() > 1 ? words.mid(1) : known;
        for (const QString& event : events)
            if (!known.contains(event)) return reply(kUnknownEvent);
        client.observe(events);
        return reply(kSuccess);
    }
    if (const std::optional<CommandResult> result = runScriptCommand(m_dj, words))
        return reply(result->error, result->data);
    if (m_moreCommands) {
        if (const std::optional<CommandResult> result = m_moreCommands(words))
            return reply(result->error, result->data);
    }
    return reply(kUnknownCommand);
}

void RemoteServer::announce(const ShowEvent& event) {
    // A client that fails to take the line leaves the list; it is deleted later.
    const QList<RemoteClient*> clients = m_clients;
    QByteArray line;
    for (RemoteClient* client : clients) {
        if (!client->observes(event.name)) continue;
        if (line.isEmpty()) line = eventLine(event.name, event.fields);
        client->send(line);
    }
}
