/*
 * Runs programs through QProcess and looks at FIFOs, ports and processes through the system's own
 * calls. Short commands block until they end and hand back their output; long-running ones live in
 * a ProcessHelper, whose destructor stops them. An exit is reported through the caller's callback
 * unless the helper is being destroyed. Failures come back as an empty result or false, with the
 * reason in `problem`.
 */
#include "rooms/rooms_system.h"

#include <sys/prctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTcpSocket>
#include <cerrno>
#include <csignal>
#include <cstring>

namespace {

constexpr int kRunTimeoutMs = 10000;
constexpr int kStopTimeoutMs = 3000;
constexpr int kProbeTimeoutMs = 500;

class ProcessHelper : public RoomsHelper {
public:
    ProcessHelper(std::function<void()> onExit) {
        // The finished signal also comes when the destructor stops the process, so `m_stopping`
        // separates an exit by itself from one that was asked for.
        QObject::connect(&m_process, &QProcess::finished, [this, onExit = std::move(onExit)] {
            if (!m_stopping && onExit) onExit();
        });
    }
    ~ProcessHelper() override {
        // Set before terminate(): waitForFinished() below can deliver the finished signal, which
        // would otherwise call `onExit` while the owner is letting go of the helper.
        m_stopping = true;
        if (m_process.state() == QProcess::NotRunning) return;
        m_process.terminate();
        // SIGTERM gets 3 seconds, then SIGKILL up to 3 more, so destroying a stubborn helper can
        // block its caller for about 6 seconds.
        if (!m_process.waitForFinished(kStopTimeoutMs)) {
            m_process.kill();
            m_process.waitForFinished(kStopTimeoutMs);
        }
    }
    QProcess m_process;
    bool m_stopping = false;
};

}  // namespace

bool ProcessRoomsSystem::hasProgram(const QString& name) const {
    return !QStandardPaths::findExecutable(name).isEmpty();
}

std::optional<QByteArray> ProcessRoomsSystem::run(const QString& program,
                                                  const QStringList& arguments, QString* problem) {
    QProcess process;
    process.start(program, arguments);
    // A command counts as done when it ends within 10 seconds, without crashing, with exit code 0.
    // A program that could not be started also makes the wait return false.
    if (!process.waitForFinished(kRunTimeoutMs) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        *problem = QStringLiteral("%1 %2 failed: %3")
                       .arg(program, arguments.value(0),
                            QString::fromLocal8Bit(process.readAllStandardError()).trimmed());
        // Reached with the process still running after a timeout; it is killed and waited for, so
        // that `process` is not destroyed while its program runs.
        if (process.state() != QProcess::NotRunning) process.kill();
        process.waitForFinished(kStopTimeoutMs);
        return std::nullopt;
    }
    return process.readAllStandardOutput();
}

std::unique_ptr<RoomsHelper> ProcessRoomsSystem::start(const QString& program,
                                                       const QStringList& arguments,
                                                       const QString& logPath,
                                                       std::function<void()> onExit,
                                                       QString* problem) {
    auto helper = std::make_unique<ProcessHelper>(std::move(onExit));
    // Error output joins standard output, so both land in the one log file, which each start
    // empties.
    helper->m_process.setProcessChannelMode(QProcess::MergedChannels);
    helper->m_process.setStandardOutputFile(logPath, QIODevice::Truncate);
    helper->m_process.setStandardInputFile(QProcess::nullDevice());
    // A program killed without its exit leaves no helper behind: the helper ends with it.
    helper->m_process.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
    helper->m_process.start(program, arguments);
    if (!helper->m_process.waitForStarted(kRunTimeoutMs)) {
        *problem =
            QStringLiteral("%1 could not start: %2").arg(program, helper->m_process.errorString());
        return nullptr;
    }
    return helper;
}

bool ProcessRoomsSystem::makeFifo(const QString& path, QString* problem) {
    const QByteArray name = QFile::encodeName(path);
    struct stat info {};
    // lstat() looks at the path itself and does not follow a symbolic link, so a link to a FIFO is
    // refused like an ordinary file. A FIFO the user already owns is used again, with its mode set
    // back to owner only.
    if (::lstat(name.constData(), &info) == 0) {
        if (S_ISFIFO(info.st_mode) && info.st_uid == ::getuid()) {
            ::chmod(name.constData(), S_IRUSR | S_IWUSR);
            return true;
        }
        *problem = QStringLiteral("%1 exists and is not a pipe of the user's").arg(path);
        return false;
    }
    if (::mkfifo(name.constData(), S_IRUSR | S_IWUSR) != 0) {
        *problem = QStringLiteral("cannot make the pipe %1: %2")
                       .arg(path, QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    return true;
}

bool ProcessRoomsSystem::portTaken(quint16 port) {
    QTcpSocket probe;
    // A refused connection answers at once; one that stays silent for half a second counts as not
    // taken.
    probe.connectToHost(QHostAddress::LocalHost, port);
    return probe.waitForConnected(kProbeTimeoutMs);
}

bool ProcessRoomsSystem::processRuns(qint64 pid) {
    // Signal 0 delivers nothing and only checks that the process can be signalled. EPERM means it
    // exists but belongs to someone else, so it counts as running.
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}
