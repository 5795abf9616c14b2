/*
 * Runs SnapcastControl over a loopback connection to a FakeSnapserver, whose mode decides how it
 * answers. A test opens the control, waits until rooms or a failed signal show up, and then
 * compares what the control holds with what the server was given or did. The wait comes first
 * because answers arrive after open and setVolume have returned, so rooms read at once could still
 * be empty or old.
 */
#include "rooms/snapcast_control.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

#include "rooms/fake_snapserver.h"
#include "support/wait.h"

namespace {

using Mode = FakeSnapserver::Mode;

TEST(SnapcastControl, ListsTheRoomsAndAVolumeSetReachesThatRoom) {
    FakeSnapserver server;
    server.clients = {{"kitchen", 80, false}, {"garden", 100, false}};
    SnapcastControl control;
    QSignalSpy failed(&control, &SnapcastControl::failed);
    control.open(QStringLiteral("127.0.0.1"), server.port(), 0);
    ASSERT_TRUE(waitUntil([&] { return control.rooms().size() == 2; }));
    EXPECT_EQ(control.rooms()[0].id, "kitchen");
    EXPECT_EQ(control.rooms()[0].volume, 80);

    control.setVolume(QStringLiteral("garden"), 35, true);
    ASSERT_TRUE(waitUntil([&] { return control.rooms()[1].volume == 35; }));
    EXPECT_TRUE(control.rooms()[1].muted);
    // The server's own list is checked too, so a control that changed just its local copy would
    // fail. Kitchen still at 80 shows that the set went to one client.
    EXPECT_EQ(server.clients[1].volume, 35);
    EXPECT_EQ(server.clients[0].volume, 80);
    EXPECT_TRUE(failed.isEmpty());
}

// Each fault ends the connection with one clear line and nothing else.
TEST(SnapcastControl, AServerThatFailsEndsTheConnectionWithAClearLine) {
    struct Case {
        const char* name;
        Mode mode;
        const char* expected;
    };
    const Case cases[] = {
        {"silent", Mode::Silent, "does not answer"},
        {"malformed", Mode::Malformed, "malformed reply"},
        {"oversized", Mode::Oversized, "longer than"},
        {"error", Mode::ErrorReply, "Method not found"},
    };
    for (const Case& c : cases) {
        FakeSnapserver server(c.mode);
        SnapcastControl control;
        QSignalSpy failed(&control, &SnapcastControl::failed);
        control.open(QStringLiteral("127.0.0.1"), server.port(), 0);
        // A silent server sends nothing to react to, so that case ends through the control's reply
        // timeout; the wait runs 2000 ms past it.
        ASSERT_TRUE(
            waitUntil([&] { return !failed.isEmpty(); }, SnapcastControl::kReplyTimeoutMs + 2000))
            << c.name;
        const QString line = failed.first().first().toString();
        EXPECT_TRUE(line.contains(QLatin1String(c.expected)))
            << c.name << ": " << line.toStdString();
        EXPECT_TRUE(line.contains(QString::number(server.port()))) << c.name;
        EXPECT_EQ(failed.size(), 1) << c.name;
        EXPECT_FALSE(control.isOpen()) << c.name;
        EXPECT_TRUE(control.rooms().isEmpty()) << c.name;
    }
}

TEST(SnapcastControl, NoServerAtTheAddressOrOneThatGoesAwayIsReported) {
    quint16 freePort = 0;
    {
        // The inner scope destroys this server again, which leaves a port number that was just in
        // use with nobody listening.
        FakeSnapserver gone;
        freePort = gone.port();
    }
    SnapcastControl control;
    QSignalSpy failed(&control, &SnapcastControl::failed);
    control.open(QStringLiteral("127.0.0.1"), freePort, 600);
    ASSERT_TRUE(waitUntil([&] { return !failed.isEmpty(); }));
    EXPECT_TRUE(failed.first().first().toString().contains(QLatin1String("does not answer")));

    FakeSnapserver server;
    server.clients = {{"kitchen", 80, false}};
    control.open(QStringLiteral("127.0.0.1"), server.port(), 0);
    ASSERT_TRUE(waitUntil([&] { return control.rooms().size() == 1; }));
    server.goAway();
    // The spy still holds the failure of the first open, so the lost connection is signal number
    // two.
    ASSERT_TRUE(waitUntil([&] { return failed.size() == 2; }));
    EXPECT_TRUE(failed.last().first().toString().contains(QLatin1String("went away")));
}

}  // namespace
