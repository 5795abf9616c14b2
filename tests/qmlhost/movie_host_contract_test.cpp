/*
 * Runs each test body twice, once against the Qt Quick host and once against the fake, so both are
 * held to the same expectations. The fixture builds the chosen host inside a Subject, which can
 * also tell whether the timeline plays, and collects the commands the host signals. Tests load a
 * movie, write variables and read back "received", where the movie echoes what reached it.
 * Commands arrive through later events, so a test must let events run before it looks for them.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QQmlEngine>
#include <QWidget>
#include <functional>
#include <memory>

#include "hosts/qml/qml_movie_host.h"
#include "support/fake_hosts.h"
#include "support/wait.h"

// What the program relies on from a movie host, held against the real Qt Quick host and the
// fake that the other layers' tests use: the fake must not promise what the real one breaks.

namespace {

const QString kTestMovie = QStringLiteral(DJ_TEST_DATA_DIR "/movies/TestMovie.swf");
const QString kStillMovie = QStringLiteral(DJ_TEST_DATA_DIR "/movies/StillMovie.swf");
const QString kMissingMovie = QStringLiteral(DJ_TEST_DATA_DIR "/movies/NoSuchMovie.swf");
// What TestMovie.qml sends with every command.
const QString kCommandArgs = QStringLiteral("a, b \"c\" ; d");

/// One host under test, with a way to see whether its timeline runs.
class Subject {
public:
    virtual ~Subject() = default;
    virtual MovieHost& host() = 0;
    virtual bool playing() const = 0;
};

class RealSubject : public Subject {
public:
    RealSubject() {
        m_window.resize(400, 300);
        // In twips: 400 * 15 by 300 * 15 covers the whole window at 15 twips per pixel.
        m_host.Move(0, 0, 400 * 15, 300 * 15);
        m_window.show();
    }
    MovieHost& host() override { return m_host; }
    bool playing() const override { return m_host.timeline().playing(); }

private:
    QQmlEngine m_engine;
    QWidget m_window;
    // Built from the engine and the window above, so it must stay declared last: members are
    // destroyed in reverse order, and the host has to go before both.
    QmlMovieHost m_host{m_engine, &m_window, QStringLiteral("swfTest")};
};

// The fake plays TestMovie.qml's part: it echoes every variable into "received" and sends the
// command named by "sendCommand"; its timeline has TestMovie's ten frames.
class FakeSubject : public Subject {
public:
    FakeSubject() {
        m_host.setRequireExistingFiles(true);
        m_host.setFrameCount(10);
        // Answers a variable the host writes. The echo comes before the command, and the movie's
        // own write to "received" is not echoed in turn; the expected text in the order test
        // relies on that.
        m_host.setScript([](FakeMovieHost& movie, const QString& name, const QString& value) {
            movie.writeFromMovie(QStringLiteral("received"),
                                 movie.GetVariable(QStringLiteral("received")) + name +
                                     QLatin1Char('=') + value + QLatin1Char('|'));
            if (name == QLatin1String("sendCommand")) movie.sendFromMovie(value, kCommandArgs);
        });
    }
    MovieHost& host() override { return m_host; }
    bool playing() const override { return m_host.playing(); }

private:
    FakeMovieHost m_host{QStringLiteral("swfTest")};
};

struct Command {
    QString command, args;
    bool operator==(const Command&) const = default;
};

class MovieHostContract : public ::testing::TestWithParam<bool> {
protected:
    // The first branch is converted to the base pointer by hand because the two make_unique
    // results have no common type.
    MovieHostContract()
        : subject(GetParam() ? std::unique_ptr<Subject>(std::make_unique<RealSubject>())
                             : std::make_unique<FakeSubject>()),
          host(subject->host()) {
        QObject::connect(&host, &MovieHost::FSCommand, [this](const QString& c, const QString& a) {
            commands.append({c, a});
        });
    }

    // Must stay declared before host, which is bound to the object it owns; members are
    // initialised in this order.
    std::unique_ptr<Subject> subject;
    MovieHost& host;
    QList<Command> commands;
};

TEST_P(MovieHostContract, VariablesReachTheMovieInTheOrderWrittenAndReadBack) {
    host.setMovie(kTestMovie);
    // A host that passed on changes alone would lose the second stateVar=1, which repeats the
    // value already held. The write with an empty value must arrive too.
    const QList<QPair<QString, QString>> writes = {
        {QStringLiteral("stateVar"), QStringLiteral("1")},
        {QStringLiteral("_level0.xmlString"), QStringLiteral("<DJ lastSaved=\"1\">3,4</DJ>")},
        {QStringLiteral("scrubber_mc.scrubButton_mc._x"), QStringLiteral("12.5")},
        {QStringLiteral("keys"), QStringLiteral("a name the property map refuses")},
        {QStringLiteral("upcomingMusicVar"), QString()},
        {QStringLiteral("stateVar"), QStringLiteral("1")},
        {QStringLiteral("stateVar"), QStringLiteral("2")},
    };
    QString seen;
    for (const auto& [name, value] : writes) {
        host.SetVariable(name, value);
        seen += name + QLatin1Char('=') + value + QLatin1Char('|');
    }
    EXPECT_EQ(host.GetVariable(QStringLiteral("received")), seen) << "every write, in order";
    EXPECT_EQ(host.GetVariable(QStringLiteral("stateVar")), QStringLiteral("2"));
    EXPECT_EQ(host.GetVariable(QStringLiteral("keys")),
              QStringLiteral("a name the property map refuses"));
    EXPECT_EQ(host.GetVariable(QStringLiteral("_level0.xmlString")),
              QStringLiteral("<DJ lastSaved=\"1\">3,4</DJ>"));
    EXPECT_EQ(host.GetVariable(QStringLiteral("never.written")), QString());
}

TEST_P(MovieHostContract, CommandsArriveAfterTheCallThatRaisedThemInOrder) {
    host.setMovie(kTestMovie);
    // A receiver that answers a command with a write makes the movie send one more.
    QObject::connect(&host, &MovieHost::FSCommand, [this](const QString& command, const QString&) {
        // The fixture's own receiver was connected first, so it records First before this one
        // answers. Second is already waiting by then, which puts Third last.
        if (command == QLatin1String("First"))
            host.SetVariable(QStringLiteral("sendCommand"), QStringLiteral("Third"));
    });
    host.SetVariable(QStringLiteral("sendCommand"), QStringLiteral("First"));
    host.SetVariable(QStringLiteral("sendCommand"), QStringLiteral("Second"));
    EXPECT_TRUE(commands.isEmpty()) << "delivered inside SetVariable";
    ASSERT_TRUE(waitUntil([&] { return commands.size() >= 3; }));
    const QList<Command> expected = {{QStringLiteral("First"), kCommandArgs},
                                     {QStringLiteral("Second"), kCommandArgs},
                                     {QStringLiteral("Third"), kCommandArgs}};
    EXPECT_EQ(commands, expected);
}

TEST_P(MovieHostContract, FrameJumpStaysWithinTheTimelineAndKeepsItPlaying) {
    host.setMovie(kTestMovie);
    EXPECT_EQ(host.FrameNum(), 1);
    EXPECT_TRUE(subject->playing());
    // Jumps stop at the ends of the ten frames: 99 becomes 10 and 0 becomes 1. The frame is read
    // back at once, since a playing timeline moves on.
    const struct { int written, read; } jumps[] = {{7, 7}, {99, 10}, {0, 1}, {3, 3}};
    for (const auto& jump : jumps) {
        host.setFrameNum(jump.written);
        EXPECT_EQ(host.FrameNum(), jump.read) << jump.written;
    }
    EXPECT_TRUE(subject->playing());
}

TEST_P(MovieHostContract, TheMovieShownStartsOverWithItsVariablesAndANewOneWithNone) {
    host.setMovie(kTestMovie);
    host.SetVariable(QStringLiteral("stateVar"), QStringLiteral("2"));
    host.setFrameNum(7);
    host.setMovie(kTestMovie);
    EXPECT_EQ(host.FrameNum(), 1);
    EXPECT_TRUE(subject->playing());
    EXPECT_EQ(host.GetVariable(QStringLiteral("stateVar")), QStringLiteral("2"));
    // A restart clears what the movie gathered and hands it the kept variable once; carrying the
    // old text over would give stateVar=2|stateVar=2|.
    EXPECT_EQ(host.GetVariable(QStringLiteral("received")), QStringLiteral("stateVar=2|"));

    // A different path drops the variables; the empty path further down also ends play and puts
    // the frame back to 1.
    host.setMovie(kStillMovie);
    EXPECT_EQ(host.Movie(), kStillMovie);
    EXPECT_EQ(host.GetVariable(QStringLiteral("stateVar")), QString());
    host.SetVariable(QStringLiteral("caption"), QStringLiteral("set right after the load"));
    EXPECT_EQ(host.GetVariable(QStringLiteral("caption")),
              QStringLiteral("set right after the load"));

    host.setMovie(QString());
    EXPECT_EQ(host.Movie(), QString());
    EXPECT_EQ(host.GetVariable(QStringLiteral("caption")), QString());
    EXPECT_FALSE(subject->playing());
    EXPECT_EQ(host.FrameNum(), 1);
}

TEST_P(MovieHostContract, AMissingMovieStandsStillAndStillKeepsVariables) {
    host.setMovie(kTestMovie);
    host.SetVariable(QStringLiteral("stateVar"), QStringLiteral("1"));
    // The second round loads the path already shown, which is the restart case; it must not start
    // a timeline either.
    for (int load = 0; load < 2; ++load) {
        host.setMovie(kMissingMovie);
        EXPECT_EQ(host.Movie(), kMissingMovie);
        EXPECT_FALSE(subject->playing()) << load;
        host.Play();
        host.setFrameNum(5);
        EXPECT_FALSE(subject->playing()) << load;
        EXPECT_EQ(host.FrameNum(), 1) << load;
    }
    EXPECT_EQ(host.GetVariable(QStringLiteral("stateVar")), QString());
    host.SetVariable(QStringLiteral("stateVar"), QStringLiteral("2"));
    EXPECT_EQ(host.GetVariable(QStringLiteral("stateVar")), QStringLiteral("2"));
    host.SetVariable(QStringLiteral("sendCommand"), QStringLiteral("Lost"));
    // Commands are delivered late, so without this turn of the event loop the empty list would
    // prove nothing.
    QCoreApplication::processEvents();
    EXPECT_TRUE(commands.isEmpty()) << "no movie answers";
}

// The returned names become the last part of each test's name, so they must differ and hold just
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Hosts, MovieHostContract, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "QmlMovieHost" : "FakeMovieHost");
                         });

}  // namespace
