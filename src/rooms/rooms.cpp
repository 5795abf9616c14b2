/*
 * Routes the show's sound into a pipe sink whose FIFO a Snapcast server reads, and undoes that
 * whenever a step fails. switchOn checks the programs and the port, prepare makes the FIFO, the
 * sink and the server, and the control connection then reports ready or failed. The state goes
 * from Off to Starting to On; the players are pointed at the sink only on reaching On. Failure,
 * switching off and destruction all end in tearDown, which works from the sink module and helpers
 * recorded so far, so it can follow a half-finished start.
 */
#include "rooms/rooms.h"

#include <QCoreApplication>
#include <QDir>
#include <QRegularExpression>
#include <QSaveFile>

#include "rooms/rooms_system.h"

namespace {

const QString kPactl = QStringLiteral("pactl");
const QString kSnapserver = QStringLiteral("snapserver");
const QString kSnapclient = QStringLiteral("snapclient");
// The sink keeps time by the computer's clock, not by the pipe's reader: the players never wait
// for the server.
const QString kSystemClock = QStringLiteral("use_system_clock_for_timing=yes");
// The program's sinks are named after it and its process.
const QString kSinkPrefix = QStringLiteral("djgrooza_rooms_");
// What Snapcast expects on a pipe by default; the sink writes it.
constexpr char kSampleFormat[] = "48000:16:2";

}  // namespace

Rooms::Rooms(RoomsSystem& system, QString folder, QObject* parent)
    : QObject(parent), m_system(system), m_folder(std::move(folder)) {
    connect(&m_control, &SnapcastControl::ready, this, &Rooms::onControlReady);
    connect(&m_control, &SnapcastControl::failed, this, &Rooms::onFailure);
    connect(&m_control, &SnapcastControl::roomsChanged, this, &Rooms::roomsChanged);
}

Rooms::~Rooms() { tearDown(); }

bool Rooms::switchOn(const RoomsServer& server, bool localRoom) {
    // An earlier run is taken down first, so that its own server no longer holds the control port
    // tested below.
    switchOff();
    QStringList missing;
    // The list holds package names for the install hint, which is why pactl appears as the package
    // that brings it.
    if (!m_system.hasProgram(kPactl)) missing << QStringLiteral("pulseaudio-utils");
    if (server.own() && !m_system.hasProgram(kSnapserver)) missing << kSnapserver;
    if (localRoom && !m_system.hasProgram(kSnapclient)) missing << kSnapclient;
    if (!missing.isEmpty()) {
        Q_EMIT message(
            QStringLiteral("Playing in every room needs Snapcast: install the package%1 "
                           "%2 (sudo apt install %2). The show plays on this "
                           "computer.")
                .arg(missing.size() > 1 ? QStringLiteral("s") : QString(), missing.join(u' ')));
        return false;
    }
    // Only a server of the program's own needs the port free; a user's server is expected to be
    // listening there.
    if (server.own() && m_system.portTaken(server.controlPort)) {
        Q_EMIT message(QStringLiteral("A Snapcast server already runs on this computer (port %1): "
                                      "name its pipe as the rooms' server (for example "
                                      "/tmp/snapfifo), or stop it. The show plays on this "
                                      "computer.")
                           .arg(server.controlPort));
        return false;
    }
    m_server = server;
    m_localRoom = localRoom;
    QString problem;
    // The state is still Off here, so a failed preparation gives a message but no stateChanged;
    // tearDown removes a sink that was loaded before a later step failed.
    if (!prepare(server, &problem)) {
        tearDown();
        Q_EMIT message(QStringLiteral("The rooms could not start: %1. The show plays on this "
                                      "computer.")
                           .arg(problem));
        return false;
    }
    // Set before the connection opens, because onFailure ignores whatever arrives while the state
    // is Off.
    m_state = State::Starting;
    // A server just started gets time to begin listening; a user's server should already run, so
    // it gets no retries.
    m_control.open(server.controlHost, server.controlPort, server.own() ? kServerPatienceMs : 0);
    return true;
}

bool Rooms::prepare(const RoomsServer& server, QString* problem) {
    if (!QDir().mkpath(m_folder)) {
        *problem = QStringLiteral("cannot make the folder %1").arg(m_folder);
        return false;
    }
    // The program makes and names its own FIFO, while a user's pipe is used as it is and never
    // created here.
    const QString fifo = server.own() ? m_folder + QStringLiteral("/snapfifo") : server.pipePath;
    if (server.own() && !m_system.makeFifo(fifo, problem)) return false;
    removeLeftSinks();
    m_sinkName = kSinkPrefix + QString::number(QCoreApplication::applicationPid());
    // Format, rate and channels must agree with kSampleFormat, which tells the server how to read
    // the same bytes.
    QStringList load{QStringLiteral("load-module"),
                     QStringLiteral("module-pipe-sink"),
                     QStringLiteral("sink_name=") + m_sinkName,
                     QStringLiteral("file=") + fifo,
                     QStringLiteral("format=s16le"),
                     QStringLiteral("rate=48000"),
                     QStringLiteral("channels=2"),
                     QStringLiteral("sink_properties=device.description=DJ_Grooza_rooms"),
                     kSystemClock};
    std::optional<QByteArray> module = m_system.run(kPactl, load, problem);
    // PipeWire's sound server does not know the option: its pipe sink keeps its own time.
    if (!module) {
        // This drops kSystemClock, so that option has to stay last in the list. After a successful
        // second try `problem` may still hold the first one's text; only the return value counts.
        load.removeLast();
        module = m_system.run(kPactl, load, problem);
    }
    if (!module) {
        m_sinkName.clear();
        return false;
    }
    // pactl prints the new module's index and a newline, for example "42\n"; the trimmed "42" is
    // what tearDown unloads.
    m_sinkModule = QString::fromUtf8(*module).trimmed();
    if (!server.own()) return true;
    const QString config = writeServerConfig(server, fifo, problem);
    if (config.isEmpty()) return false;
    m_snapserver = m_system.start(
        kSnapserver, {QStringLiteral("-c"), config}, m_folder + QStringLiteral("/snapserver.log"),
        // Queued: the helper that reports its end is deleted by the failure.
        [this] {
            QMetaObject::invokeMethod(
                this, [this] { onFailure(QStringLiteral("the rooms' server stopped")); },
                Qt::QueuedConnection);
        },
        problem);
    return m_snapserver != nullptr;
}

// Cleaning up is best effort: its problems stay in a local variable and do not stop the rooms from
// starting.
void Rooms::removeLeftSinks() {
    QString problem;
    const std::optional<QByteArray> modules = m_system.run(
        kPactl, {QStringLiteral("list"), QStringLiteral("short"), QStringLiteral("modules")},
        &problem);
    if (!modules) return;
    // Captures the module's index and the process number in the sink's name. For "23", a tab,
    // "module-pipe-sink", a tab and "sink_name=djgrooza_rooms_4711", these are 23 and 4711, and
    // module 23 is unloaded unless process 4711 runs. Sinks of other running instances therefore
    // stay.
    const QRegularExpression left(QStringLiteral("^(\\d+)\\tmodule-pipe-sink\\t.*sink_name=") +
                                  kSinkPrefix + QStringLiteral("(\\d+)\\b"));
    for (const QString& line : QString::fromUtf8(*modules).split(u'\n')) {
        const QRegularExpressionMatch match = left.match(line);
        if (match.hasMatch() && !m_system.processRuns(match.captured(2).toLongLong()))
            m_system.run(kPactl, {QStringLiteral("unload-module"), match.captured(1)}, &problem);
    }
}

// Returns the file's path, or an empty string on failure, which prepare takes as its sign to stop.
// The stream port, unlike the control port, listens on all IPv4 addresses, since players in other
// rooms connect to it.
QString Rooms::writeServerConfig(const RoomsServer& server, const QString& fifo, QString* problem) {
    const QString path = m_folder + QStringLiteral("/snapserver.conf");
    // JSON-RPC takes commands from anyone who reaches it: only this computer may.
    const QString text = QStringLiteral(
                             "[server]\n"
                             "datadir = %1/server\n"
                             "[http]\n"
                             "enabled = false\n"
                             "[tcp]\n"
                             "enabled = true\n"
                             "bind_to_address = 127.0.0.1\n"
                             "port = %2\n"
                             "[stream]\n"
                             "bind_to_address = 0.0.0.0\n"
                             "port = %3\n"
                             "source = pipe://%4?name=DJGrooza&mode=read\n"
                             "sampleformat = %5\n"
                             "codec = flac\n"
                             "buffer = %6\n"
                             "[logging]\n"
                             "sink = stderr\n")
                             .arg(m_folder)
                             .arg(server.controlPort)
                             .arg(server.streamPort)
                             .arg(fifo, QLatin1String(kSampleFormat))
                             .arg(kBufferMs);
    QDir().mkpath(m_folder + QStringLiteral("/server"));
    // QSaveFile replaces the old configuration only on commit, so a failed write leaves no
    // half-written file.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) < 0 || !file.commit()) {
        *problem = QStringLiteral("cannot write %1").arg(path);
        return {};
    }
    return path;
}

void Rooms::onControlReady() {
    m_state = State::On;
    // The sink has existed since prepare, so the players can move to it at once.
    Q_EMIT audioDeviceChanged(QStringLiteral("pulse/") + m_sinkName);
    if (m_localRoom) {
        QString problem;
        m_snapclient = m_system.start(
            kSnapclient,
            {QStringLiteral("-h"), m_server.controlHost, QStringLiteral("-p"),
             QString::number(m_server.streamPort), QStringLiteral("--hostID"), kLocalRoomId,
             QStringLiteral("--player"), QStringLiteral("pulse"), QStringLiteral("--logsink"),
             QStringLiteral("stderr")},
            m_folder + QStringLiteral("/snapclient.log"),
            [this] { Q_EMIT message(QStringLiteral("This computer's Snapcast client stopped.")); },
            &problem);
        // Without the local client the other rooms can still play, so this is only reported and
        // the state stays On.
        if (!m_snapclient) Q_EMIT message(problem);
    }
    Q_EMIT stateChanged(true);
    Q_EMIT roomsChanged();
}

void Rooms::onFailure(const QString& problem) {
    // Read before tearDown resets the state, since the device change and the wording depend on it.
    const bool wasOn = m_state == State::On;
    // One stopped server can be reported twice, by its helper's exit and by the control
    // connection; the first report tears down and the second ends here.
    if (m_state == State::Off) return;
    // The players move first: the sink they play into goes next.
    if (wasOn) Q_EMIT audioDeviceChanged(QString());
    tearDown();
    Q_EMIT message(problem + (wasOn ? QStringLiteral(": the show plays on this computer again.")
                                    : QStringLiteral(": the show plays on this computer.")));
    Q_EMIT stateChanged(false);
    Q_EMIT roomsChanged();
}

void Rooms::switchOff() {
    if (m_state == State::Off) return;
    // While still Starting, the players have not left the default output, so there is nothing to
    // move back.
    if (m_state == State::On) Q_EMIT audioDeviceChanged(QString());
    tearDown();
    Q_EMIT stateChanged(false);
    Q_EMIT roomsChanged();
}

void Rooms::tearDown() {
    // Off comes first, so that a failure reported while the parts below are closing is ignored by
    // onFailure.
    m_state = State::Off;
    m_control.close();
    m_snapclient.reset();
    m_snapserver.reset();
    // Empty when no sink was loaded or it is already gone, which makes a repeated call harmless.
    // The sink goes last, after the helpers on both ends of the stream.
    if (!m_sinkModule.isEmpty()) {
        QString problem;
        if (!m_system.run(kPactl, {QStringLiteral("unload-module"), m_sinkModule}, &problem))
            Q_EMIT message(problem);
    }
    m_sinkModule.clear();
    m_sinkName.clear();
}

void Rooms::setRoomVolume(const QString& roomId, int percent, bool muted) {
    m_control.setVolume(roomId, percent, muted);
}
