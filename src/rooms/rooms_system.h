#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

/// A helper program the rooms keep running (a Snapcast server or client). Destroying it stops it.
class RoomsHelper {
public:
    virtual ~RoomsHelper() = default;
};

/// What the rooms need from the computer: finding, running and starting programs, always with
/// an argument list (never through a shell). Tests fake it.
class RoomsSystem {
public:
    virtual ~RoomsSystem() = default;
    virtual bool hasProgram(const QString& name) const = 0;
    /// Runs a short command and returns its standard output, or nothing (with `problem` set)
    /// when it could not run or did not succeed.
    virtual std::optional<QByteArray> run(const QString& program, const QStringList& arguments,
                                          QString* problem) = 0;
    /// Starts a long-running helper whose output goes to `logPath`; `onExit` is called if it
    /// ends by itself. Nothing, with `problem` set, when it cannot start.
    virtual std::unique_ptr<RoomsHelper> start(const QString& program, const QStringList& arguments,
                                               const QString& logPath, std::function<void()> onExit,
                                               QString* problem) = 0;
    /// Makes a FIFO only the user may open; false with `problem` set when it cannot.
    virtual bool makeFifo(const QString& path, QString* problem) = 0;
    /// Whether something on this computer accepts connections on `port`.
    virtual bool portTaken(quint16 port) = 0;
    /// Whether the process `pid` runs.
    virtual bool processRuns(qint64 pid) = 0;
};

/// The real computer: QProcess and the file system.
class ProcessRoomsSystem : public RoomsSystem {
public:
    bool hasProgram(const QString& name) const override;
    std::optional<QByteArray> run(const QString& program, const QStringList& arguments,
                                  QString* problem) override;
    std::unique_ptr<RoomsHelper> start(const QString& program, const QStringList& arguments,
                                       const QString& logPath, std::function<void()> onExit,
                                       QString* problem) override;
    bool makeFifo(const QString& path, QString* problem) override;
    bool portTaken(quint16 port) override;
    bool processRuns(qint64 pid) override;
};
