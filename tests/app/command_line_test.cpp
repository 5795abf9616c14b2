/*
 * Checks how the command line is turned into a CommandLine value and how that value is answered.
 * Tables of arguments go through parseCommandLine, and each row compares the action, the option
 * values and the file name, which is put together from the words that are no option. A line that
 * cannot be accepted becomes the Usage action with its problem in words, and answerCommandLine
 * gives the exit code for it.
 */
#include "app/command_line.h"

#include <gtest/gtest.h>

namespace {

using Action = CommandLine::Action;

// Options may stand before, between or after the words of the file name. Those words are joined
// with one space, so "a", "--ipc-server=/s", "b" gives the server /s and the file "a b".
TEST(CommandLine, OptionsAreReadAndTheRestIsTheFile) {
    struct Case {
        QStringList arguments;
        Action action;
        const char* ipcServer;
        const char* filePath;
    };
    // Three rows hold less obvious rules: a word with a single dash belongs to the file name, "--"
    // makes what follows it part of the name even with two dashes in front, and --help wins over a
    // --version given before it.
    const Case cases[] = {
        {{}, Action::Run, "", ""},
        {{"/music/My", "Song.mp3"}, Action::Run, "", "/music/My Song.mp3"},
        {{"--ipc-server=/tmp/dj.sock"}, Action::Run, "/tmp/dj.sock", ""},
        {{"--ipc-server", "/tmp/dj.sock", "a.mp3"}, Action::Run, "/tmp/dj.sock", "a.mp3"},
        {{"a", "--ipc-server=/s", "b"}, Action::Run, "/s", "a b"},
        {{"--stage", "a.mp3"}, Action::Run, "", "a.mp3"},
        {{"-platform", "x.mp3"}, Action::Run, "", "-platform x.mp3"},
        {{"--", "--odd name.mp3"}, Action::Run, "", "--odd name.mp3"},
        {{"--help"}, Action::Help, "", ""},
        {{"song.mp3", "--version"}, Action::Version, "", "song.mp3"},
        {{"--version", "--help"}, Action::Help, "", ""},
    };
    for (const Case& c : cases) {
        const CommandLine line = parseCommandLine(c.arguments);
        // The arguments are joined into one text so that a failed check tells which row it came
        // from.
        const std::string shown = c.arguments.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(line.action, c.action) << shown;
        EXPECT_EQ(line.ipcServer, QLatin1String(c.ipcServer)) << shown;
        EXPECT_EQ(line.filePath, QLatin1String(c.filePath)) << shown;
        // The expected value is taken from the arguments themselves, which spares the table a
        // column that would be false in all rows but one.
        EXPECT_EQ(line.stage, c.arguments.contains(QLatin1String("--stage"))) << shown;
    }
}

// The port is optional, so a bare switch never takes the file after it as its port.
TEST(CommandLine, TheGuestPagesPortIsGivenOnlyAfterAnEqualsSign) {
    struct Case {
        QStringList arguments;
        bool on;
        const char* port;
        const char* file;
    };
    // With "--guest-page", "8000" the page is on, the port stays empty and 8000 becomes the file
    // name; "--guest-page=8000" sets the port.
    const Case cases[] = {
        {{"--guest-page"}, true, "", ""},
        {{"--guest-page", "8000"}, true, "", "8000"},
        {{"--guest-page=8000", "a.mp3"}, true, "8000", "a.mp3"},
        {{"a.mp3"}, false, "", "a.mp3"},
    };
    for (const Case& c : cases) {
        const CommandLine line = parseCommandLine(c.arguments);
        const std::string shown = c.arguments.join(u' ').toStdString();
        EXPECT_EQ(line.action, CommandLine::Action::Run) << shown;
        EXPECT_EQ(line.guestPage, c.on) << shown;
        EXPECT_EQ(line.guestPort, QLatin1String(c.port)) << shown;
        EXPECT_EQ(line.filePath, QLatin1String(c.file)) << shown;
    }
}

// The server follows the same rule as the guest page's port: a separate word after --rooms is the
// file, and an empty server means that none was given.
TEST(CommandLine, TheRoomsServerIsGivenOnlyAfterAnEqualsSign) {
    struct Case {
        QStringList arguments;
        bool on;
        const char* server;
        const char* file;
    };
    const Case cases[] = {
        {{"--rooms"}, true, "", ""},
        {{"--rooms", "a.mp3"}, true, "", "a.mp3"},
        {{"--rooms=/tmp/snapfifo", "a.mp3"}, true, "/tmp/snapfifo", "a.mp3"},
        {{"a.mp3"}, false, "", "a.mp3"},
    };
    for (const Case& c : cases) {
        const CommandLine line = parseCommandLine(c.arguments);
        const std::string shown = c.arguments.join(u' ').toStdString();
        EXPECT_EQ(line.rooms, c.on) << shown;
        EXPECT_EQ(line.roomsServer, QLatin1String(c.server)) << shown;
        EXPECT_EQ(line.filePath, QLatin1String(c.file)) << shown;
    }
}

TEST(CommandLine, ARefusedLineNamesTheFaultAndExitsWithTwo) {
    struct Case {
        QStringList arguments;
        const char* problem;
    };
    // The problem names the option without its value, so "--ipc-sever=/s" is reported as
    // --ipc-sever. A missing value and an empty one after the equals sign are the same fault.
    const Case cases[] = {
        {{"--shuffle"}, "unknown option --shuffle"},
        {{"song.mp3", "--ipc-sever=/s"}, "unknown option --ipc-sever"},
        {{"--ipc-server"}, "--ipc-server needs a PATH"},
        {{"--ipc-server="}, "--ipc-server needs a PATH"},
        {{"--help=yes"}, "--help takes no value"},
        {{"--stage=1"}, "--stage takes no value"},
    };
    for (const Case& c : cases) {
        const CommandLine line = parseCommandLine(c.arguments);
        EXPECT_EQ(line.action, Action::Usage) << c.problem;
        EXPECT_EQ(line.problem, QLatin1String(c.problem));
        // Exit code 2 tells a refused line from --version, which is answered with 0 in the test
        // below.
        EXPECT_EQ(answerCommandLine(line), 2);
    }
    EXPECT_EQ(usageLine(),
              "usage: djgrooza [--help] [--version] [--ipc-server=PATH] [--stage] "
              "[--guest-page[=PORT]] [--rooms[=SERVER]] [FILE]");
    EXPECT_FALSE(usageLine().contains(QLatin1Char('\n')));
}

TEST(CommandLine, HelpListsEveryOptionAndVersionNamesTheProgram) {
    const QString help = helpText();
    for (const char* option : {"--help", "--version", "--ipc-server=PATH", "--stage",
                               "--guest-page[=PORT]", "--rooms[=SERVER]"})
        EXPECT_TRUE(help.contains(QLatin1String(option))) << option;
    EXPECT_TRUE(versionText().startsWith(QLatin1String("DJ Grooza 2.")));
    EXPECT_EQ(answerCommandLine(parseCommandLine({QStringLiteral("--version")})), 0);
}

}  // namespace
