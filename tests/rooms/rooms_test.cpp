/*
 * Drives Rooms against a fake system and a fake Snapcast server, so neither a sound server nor
 * Snapcast has to be installed. The fake system logs commands and started programs and returns
 * canned output, while FakeSnapserver provides real socket traffic. switchOn() issues its first
 * commands before it returns, but the server's answer needs the event loop. The tests therefore
 * check the early state right after the call, wait with waitUntil(), and then look at the signals,
 * the log and the helpers' flags.
 */
#include "rooms/rooms.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include "rooms/fake_snapserver.h"
#include "rooms/rooms_system.h"
#include "support/wait.h"

namespace {

/// Records what the rooms run and start; the helpers it starts can be made to end.
class FakeRoomsSystem : public RoomsSystem {
public:
    struct Started {
        QString program;
        QStringList arguments;
        std::function<void()> onExit;
        // Points into the fake system's own list of flags, so it can still be read after the
        // helper is destroyed.
        bool* running;
    };
    class Helper : public RoomsHelper {
    public:
        // The flag follows the helper's lifetime: destroying the helper counts as ending the
        // program. That does not call onExit; a test calls it to play a program that ended by
        // itself.
        explicit Helper(bool* running) : m_running(running) { *m_running = true; }
        ~Helper() override { *m_running = false; }

    private:
        bool* m_running;
    };

    QStringList installed{"pactl", "snapserver", "snapclient"};
    /// As PipeWire's sound server does.
    bool refuseClockOption = false;
    QList<QStringList> runs;
    QList<Started> started;
    // Each flag has its own allocation, because helpers and Started entries keep raw pointers to
    // it: when the vector grows, the unique_ptrs move but the flags stay where they are.
    std::vector<std::unique_ptr<bool>> running;

    bool hasProgram(const QString& name) const override { return installed.contains(name); }
    std::optional<QByteArray> run(const QString& program, const QStringList& arguments,
                                  QString* problem) override {
        // The program goes first, so in the log the command word is at index 1, while in the
        // arguments below it is at index 0. Logging comes before the refusal, so refused loads are
        // in the log too.
        runs.append(QStringList{program} + arguments);
        if (refuseClockOption &&
            arguments.contains(QStringLiteral("use_system_clock_for_timing=yes"))) {
            *problem = QStringLiteral("Module initialization failed");
            return std::nullopt;
        }
        if (arguments.value(0) == QLatin1String("list")) return modules;
        // Loading a module prints its number, here 17; other commands succeed with empty output.
        return arguments.value(0) == QLatin1String("load-module") ? QByteArray("17\n")
                                                                  : QByteArray();
    }
    std::unique_ptr<RoomsHelper> start(const QString& program, const QStringList& arguments,
                                       const QString&, std::function<void()> onExit,
                                       QString*) override {
        running.push_back(std::make_unique<bool>(false));
        started.append({program, arguments, std::move(onExit), running.back().get()});
        return std::make_unique<Helper>(running.back().get());
    }
    bool makeFifo(const QString& path, QString*) override {
        QFile file(path);
        // A plain file takes the pipe's place. Opening it creates the file but not its folder, so
        // the folder has to exist by then.
        return file.open(QIODevice::WriteOnly);
    }
    bool portTaken(quint16 port) override { return takenPorts.contains(port); }
    // A process counts as running unless the test lists it as ended.
    bool processRuns(qint64 pid) override { return !endedProcesses.contains(pid); }
    QList<quint16> takenPorts;
    QList<qint64> endedProcesses;
    /// What "pactl list short modules" shows.
    QByteArray modules;
    QList<QStringList> runsOf(const char* command) const {
        QList<QStringList> found;
        for (const QStringList& run : runs)
            if (run.value(1) == QLatin1String(command)) found.append(run);
        return found;
    }
    // Adds 1 for each load and takes away 1 for each unload over the whole log: one of each gives
    // 0, so no sink is left, and this also works over several rounds of switching on and off.
    bool sinkLoaded() const {
        int balance = 0;
        for (const QStringList& run : runs)
            balance += run.value(1) == QLatin1String("load-module")     ? 1
                       : run.value(1) == QLatin1String("unload-module") ? -1
                                                                        : 0;
        return balance > 0;
    }
};

struct RoomsFixture : ::testing::Test {
    // Members are destroyed in reverse order: the spies, then rooms, then the system and the
    // folder. Rooms must go before the system, since a helper it still holds writes to the
    // system's flag when it is destroyed.
    QTemporaryDir folder;
    FakeRoomsSystem system;
    Rooms rooms{system, folder.path() + QStringLiteral("/Rooms")};
    QSignalSpy devices{&rooms, &Rooms::audioDeviceChanged};
    QSignalSpy messages{&rooms, &Rooms::message};

    RoomsServer ownServerAt(const FakeSnapserver& server) {
        RoomsServer own;
        // The fake really listens on this port, but portTaken() only looks at takenPorts, so the
        // port still counts as free for the own server.
        own.controlPort = server.port();
        // Nothing listens here; the number only has to turn up again in the configuration and in
        // the client's arguments.
        own.streamPort = 24704;
        return own;
    }
};

TEST_F(RoomsFixture, WithoutSnapcastItSaysWhatToInstallAndChangesNothing) {
    system.installed = {QStringLiteral("pactl")};
    EXPECT_FALSE(rooms.switchOn(RoomsServer{}, true));
    ASSERT_EQ(messages.size(), 1);
    const QString line = messages.first().first().toString();
    EXPECT_TRUE(line.contains(QLatin1String("snapserver snapclient"))) << line.toStdString();
    EXPECT_TRUE(line.contains(QLatin1String("apt install"))) << line.toStdString();
    // The programs must be looked for before the first command, so that a refusal leaves nothing
    // to undo.
    EXPECT_TRUE(system.runs.isEmpty());
    EXPECT_TRUE(system.started.isEmpty());
    EXPECT_TRUE(devices.isEmpty());
    EXPECT_FALSE(rooms.isOn() || rooms.isStarting());
}

// Debian starts its own Snapcast server as a service: the program's own would not get its ports,
// and the rooms would follow a server that never hears the show.
TEST_F(RoomsFixture, AServerAlreadyOnTheOwnServersPortIsNamedAndNothingStarts) {
    // 1705 is the control port the own server uses when none is given.
    system.takenPorts = {1705};
    EXPECT_FALSE(rooms.switchOn(RoomsServer{}, true));
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages.first().first().toString().contains(QLatin1String("already runs")));
    EXPECT_TRUE(system.runs.isEmpty());
    EXPECT_TRUE(system.started.isEmpty());
    EXPECT_TRUE(devices.isEmpty());
}

TEST_F(RoomsFixture, TheOwnServerIsConfiguredStartedAndTheSoundMovesOnlyOnceItAnswers) {
    FakeSnapserver server;
    // The fake lists this computer's room from the start, as if its client had already connected;
    // that is the one room counted below.
    server.clients = {{Rooms::kLocalRoomId, 100, false}};
    ASSERT_TRUE(rooms.switchOn(ownServerAt(server), true));
    ASSERT_EQ(system.runsOf("load-module").size(), 1);
    const QStringList load = system.runsOf("load-module").first();
    EXPECT_EQ(load.mid(0, 3), (QStringList{"pactl", "load-module", "module-pipe-sink"}));
    EXPECT_TRUE(load.contains(QStringLiteral("use_system_clock_for_timing=yes")));
    EXPECT_TRUE(load.contains(QStringLiteral("file=") + folder.path() + "/Rooms/snapfifo"));
    ASSERT_EQ(system.started.size(), 1);
    EXPECT_EQ(system.started[0].program, "snapserver");
    QFile config(folder.path() + QStringLiteral("/Rooms/snapserver.conf"));
    ASSERT_TRUE(config.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(config.readAll());
    EXPECT_TRUE(text.contains(QStringLiteral("port = %1").arg(server.port())));
    EXPECT_TRUE(text.contains(QLatin1String("port = 24704")));
    EXPECT_TRUE(text.contains(QLatin1String("sampleformat = 48000:16:2")));
    EXPECT_TRUE(text.contains(QLatin1String("source = pipe://") + folder.path()));
    // The event loop has not run since switchOn(), so the fake cannot have answered yet and the
    // sound must not have moved.
    EXPECT_TRUE(devices.isEmpty());

    ASSERT_TRUE(waitUntil([&] { return rooms.isOn(); }));
    ASSERT_EQ(devices.size(), 1);
    EXPECT_EQ(devices.first().first().toString(), QStringLiteral("pulse/") + rooms.sinkName());
    // The client is the second helper and must start only after the answer: before the wait there
    // was just the server.
    ASSERT_EQ(system.started.size(), 2);
    EXPECT_EQ(system.started[1].program, "snapclient");
    EXPECT_TRUE(system.started[1].arguments.contains(QString::number(24704)));
    EXPECT_EQ(rooms.rooms().size(), 1);

    // There is no wait after this call, so the sink must be unloaded and both helpers destroyed by
    // the time it returns.
    rooms.switchOff();
    EXPECT_EQ(devices.last().first().toString(), QString());
    EXPECT_FALSE(system.sinkLoaded());
    EXPECT_FALSE(*system.started[0].running);
    EXPECT_FALSE(*system.started[1].running);
    // Switching off on purpose is no failure, so the whole run stays without a message.
    EXPECT_TRUE(messages.isEmpty());
}

// The sound comes back to this computer's default output at once, with a line saying why.
TEST_F(RoomsFixture, AServerThatGoesAwayDuringTheShowBringsTheSoundBack) {
    // Both ways of losing the server run on the same fixture, so the second round also shows that
    // the rooms can be switched on again after a loss.
    for (const bool processEnds : {true, false}) {
        FakeSnapserver server;
        ASSERT_TRUE(rooms.switchOn(ownServerAt(server), false));
        ASSERT_TRUE(waitUntil([&] { return rooms.isOn(); }));
        // Drops the signal from switching on, so the counts below belong to the loss alone.
        devices.clear();
        messages.clear();
        // Each branch breaks one thing only: the process is reported as ended while the fake still
        // answers, or the connection is cut while the helper still runs. Either must be enough.
        if (processEnds)
            system.started.last().onExit();
        else
            server.goAway();
        ASSERT_TRUE(waitUntil([&] { return !rooms.isOn(); }));
        ASSERT_EQ(devices.size(), 1) << processEnds;
        EXPECT_EQ(devices.first().first().toString(), QString()) << processEnds;
        ASSERT_EQ(messages.size(), 1) << processEnds;
        EXPECT_TRUE(messages.first().first().toString().contains(QLatin1String("again")))
            << messages.first().first().toString().toStdString();
        EXPECT_FALSE(system.sinkLoaded());
    }
}

TEST_F(RoomsFixture, ASoundServerWithoutTheClockOptionGetsThePipeSinkWithoutIt) {
    system.refuseClockOption = true;
    FakeSnapserver server;
    ASSERT_TRUE(rooms.switchOn(ownServerAt(server), false));
    const QList<QStringList> loads = system.runsOf("load-module");
    // The refused first try is logged as well, so there are two loads, and the second must come
    // without the option.
    ASSERT_EQ(loads.size(), 2);
    EXPECT_FALSE(loads[1].contains(QStringLiteral("use_system_clock_for_timing=yes")));
    ASSERT_TRUE(waitUntil([&] { return rooms.isOn(); }));
    // A first try that failed is not worth a message when the second one works.
    EXPECT_TRUE(messages.isEmpty());
}

// A program killed during the show could not remove its sink; the next one does, and leaves the
// sinks of programs still running alone.
TEST_F(RoomsFixture, TheSinkOfAProgramThatWasKilledIsRemoved) {
    // The number at the end of a sink's name is the process that made it. 4242 is listed as ended,
    // so module 8 must go; 4343 counts as running, so module 9 stays, and module 3 is not a pipe
    // sink.
    system.modules =
        "3\tmodule-null-sink\tsink_name=party\n"
        "8\tmodule-pipe-sink\tsink_name=djgrooza_rooms_4242 file=/x/snapfifo format=s16le\n"
        "9\tmodule-pipe-sink\tsink_name=djgrooza_rooms_4343 file=/y/snapfifo format=s16le\n";
    system.endedProcesses = {4242};
    FakeSnapserver server;
    ASSERT_TRUE(rooms.switchOn(ownServerAt(server), false));
    const QList<QStringList> unloads = system.runsOf("unload-module");
    // Counted while the rooms are still switched on or starting, so the unloading of their own
    // sink is not among these.
    ASSERT_EQ(unloads.size(), 1);
    EXPECT_EQ(unloads.first().value(2), "8");
}

TEST_F(RoomsFixture, AUsersServerThatDoesNotAnswerLeavesTheSoundWhereItWas) {
    quint16 freePort = 0;
    {
        FakeSnapserver gone;
        // The fake is destroyed at the end of this block, which leaves a port number that was just
        // in use and has no listener any more.
        freePort = gone.port();
    }
    RoomsServer users;
    users.pipePath = QStringLiteral("/tmp/snapfifo");
    users.controlPort = freePort;
    ASSERT_TRUE(rooms.switchOn(users, false));
    // A user's server is not started from here; only the sink that writes to its pipe is loaded.
    EXPECT_TRUE(system.started.isEmpty());
    EXPECT_TRUE(
        system.runsOf("load-module").first().contains(QStringLiteral("file=/tmp/snapfifo")));
    ASSERT_TRUE(waitUntil([&] { return !messages.isEmpty(); }));
    EXPECT_TRUE(messages.first().first().toString().contains(QLatin1String("does not answer")));
    EXPECT_TRUE(devices.isEmpty());
    // The sink was loaded before it was known whether the server answers, so giving up has to
    // unload it again.
    EXPECT_FALSE(system.sinkLoaded());
    EXPECT_FALSE(rooms.isOn() || rooms.isStarting());
}

}  // namespace
