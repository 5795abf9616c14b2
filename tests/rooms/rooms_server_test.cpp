/*
 * Checks parseRoomsServer() from both sides: texts it must accept, with the pipe path, host and
 * ports they give, and texts it must refuse with a reason.
 */
#include "rooms/rooms_server.h"

#include <gtest/gtest.h>

namespace {

TEST(RoomsServer, ReadsTheOwnServerOrAUsersPipeWithItsPorts) {
    struct Case {
        const char* text;
        const char* pipe;
        quint16 control;
        quint16 stream;
    };
    // Blank text means the own server on the default ports. A query replaces the ports and is cut
    // from the path: "?control=2705&stream=2704" leaves just "/tmp/snapfifo".
    const Case cases[] = {
        {"", "", 1705, 1704},
        {"  ", "", 1705, 1704},
        {"/tmp/snapfifo", "/tmp/snapfifo", 1705, 1704},
        {"pipe:///run/snap/fifo_1", "/run/snap/fifo_1", 1705, 1704},
        {"/tmp/snapfifo?control=2705&stream=2704", "/tmp/snapfifo", 2705, 2704},
    };
    for (const Case& c : cases) {
        QString problem;
        const std::optional<RoomsServer> server =
            parseRoomsServer(QString::fromUtf8(c.text), &problem);
        // Asserted, not expected, because the lines below dereference the result.
        ASSERT_TRUE(server) << c.text << ": " << problem.toStdString();
        EXPECT_EQ(server->pipePath, QLatin1String(c.pipe)) << c.text;
        EXPECT_EQ(server->own(), *c.pipe == '\0') << c.text;
        EXPECT_EQ(server->controlPort, c.control) << c.text;
        EXPECT_EQ(server->streamPort, c.stream) << c.text;
        EXPECT_EQ(server->controlHost, QLatin1String("127.0.0.1"));
    }
}

// The path becomes one of the sound server's module arguments: a space or a quote would add
// arguments of its own.
TEST(RoomsServer, RefusesWhatCouldChangeTheSinksArgumentsOrIsNoPort) {
    // 70000 is above 65535, the most a quint16 holds; narrowed without a range check it would pass
    // as port 4464.
    for (const char* text :
         {"tmp/snapfifo", "/tmp/snap fifo", "/tmp/fifo sink_name=evil", "/tmp/'fifo'", "/tmp/\"x\"",
          "/tmp/../etc/fifo", "/tmp/x\\y", "tcp://host:4953", "/tmp/f?control=0",
          "/tmp/f?control=70000", "/tmp/f?stream=x", "/tmp/f?other=1705", "/tmp/f;rm -rf"}) {
        QString problem;
        EXPECT_FALSE(parseRoomsServer(QString::fromUtf8(text), &problem)) << text;
        EXPECT_FALSE(problem.isEmpty()) << text;
    }
}

}  // namespace
