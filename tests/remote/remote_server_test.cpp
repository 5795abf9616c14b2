/*
 * Drives RemoteServer over a real local socket, mostly against a whole program built on fake
 * players, movies and platform services. A Client sends JSON lines and reads replies or events,
 * while the test looks at the engine, the fakes and the settings store directly to see what a
 * command really did. Both ends live in one process, so waiting goes through waitUntil instead of
 * a plain blocking read. The reply to a movie command only says that it was accepted; its effect
 * is read with a later request on the same connection. The last test needs no stage and checks how
 * listen treats what it finds at the path.
 */
#include "remote/remote_server.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocalSocket>
#include <QSet>
#include <QTemporaryDir>

#include "app/program.h"
#include "controller/genre_browser.h"
#include "core/engine.h"
#include "selection/request_queue.h"
#include "settings/settings_store.h"
#include "support/fake_hosts.h"
#include "support/fake_platform.h"
#include "support/wait.h"

namespace {

/// A script's end of the socket.
class Client {
public:
    // The system completes a connection to a listening socket before the server has accepted it,
    // so a connected client is not necessarily counted yet. Tests that depend on the count wait
    // for clientCount() themselves.
    explicit Client(const QString& path) {
        m_socket.connectToServer(path);
        EXPECT_TRUE(m_socket.waitForConnected(1000)) << path.toStdString();
    }
    // Only queues the bytes in Qt's socket. They leave as events are handled or on flush(), which
    // the tests that hang up right afterwards call first.
    void send(const QByteArray& bytes) { m_socket.write(bytes); }
    /// The next line the program sends, as an object (empty when none comes).
    QJsonObject next() {
        // After five seconds without a whole line the result is an empty object, so a missing
        // reply fails the caller's comparison and does not hang the run.
        if (!waitUntil([this] { return m_socket.canReadLine(); }, 5000)) return {};
        return QJsonDocument::fromJson(m_socket.readLine()).object();
    }
    // Takes the very next line as the reply. On a connection that observes events that line could
    // be an event instead, which is why the tests use a separate client for watching.
    QJsonObject ask(const QByteArray& line) {
        send(line + '\n');
        return next();
    }
    // The name is pasted into the JSON without escaping, so it has to be a plain property name. An
    // error reply fails the test here and gives an undefined value.
    QJsonValue get(const char* name) {
        const QJsonObject reply =
            ask(QByteArray(R"({"command":["get",")") + name + QByteArray(R"("]})"));
        EXPECT_EQ(reply.value(QLatin1String("error")), QLatin1String("success")) << name;
        return reply.value(QLatin1String("data"));
    }
    QLocalSocket& socket() { return m_socket; }

private:
    QLocalSocket m_socket;
};

// A value that is no object, or one without the key, gives an empty string.
QString text(const QJsonValue& value, const char* key) {
    return value.toObject().value(QLatin1String(key)).toString();
}

/// The request line of the command `words`.
QByteArray commandLine(const QStringList& words) {
    // The JSON writer escapes what the words contain, so a name such as "Ann  \n Lee" travels as
    // one line; a raw newline would cut the request in two.
    return QJsonDocument(QJsonObject{{"command", QJsonArray::fromStringList(words)}})
        .toJson(QJsonDocument::Compact);
}

/// The field `key` of every object of `array`.
QStringList column(const QJsonValue& array, const char* key) {
    // Keeps one entry per object, an empty one where the field is missing, so positions in the
    // result match positions in the array.
    QStringList values;
    for (const QJsonValue& item : array.toArray()) values.append(text(item, key));
    return values;
}

// A whole program on fakes, its stage loaded on a music tree of two genres, with the control
// socket open.
class RemoteShow : public ::testing::Test {
protected:
    // Builds the music tree and the settings before the program that reads them. Two genres with
    // four songs each and one video in Rock make nine files, a number that later tests count on.
    // The splash movie's swfStart is what loads the stage, and the server comes last because it
    // needs the running program's engine.
    void SetUp() override {
        for (const char* genre : {"Disco", "Rock"}) {
            const QString folder = m_dir.filePath(QLatin1String("music/") + QLatin1String(genre));
            QDir().mkpath(folder);
            for (int i = 1; i <= 4; ++i)
                QFile(folder +
                      QStringLiteral("/%1 Band - Song %2.mp3").arg(QLatin1String(genre)).arg(i))
                    .open(QIODevice::WriteOnly);
            // The store is a temporary that is closed again at the end of the statement, so the
            // file is free when the program opens it below.
            SettingsStore(storePath())
                .WriteSetting(QStringLiteral("Folders"), folder, QLatin1String(genre));
        }
        QFile(musicPath("Rock/Rock Band - Clip.mpg")).open(QIODevice::WriteOnly);
        m_program = std::make_unique<Program>(std::make_unique<SettingsStore>(storePath()), m_hosts,
                                              m_fakes.platform(), m_dir.path());
        for (const char* name : {"ctlPlayer", "ctlPlayer2"})
            m_hosts.player(QLatin1String(name))->setNextDuration(60);
        m_program->start();
        m_hosts.movie(QStringLiteral("swfSplash"))->raise(QStringLiteral("swfStart"));
        ASSERT_TRUE(m_program->stageLoaded());

        m_server = std::make_unique<RemoteServer>(m_program->engine());
        QString problem;
        ASSERT_TRUE(m_server->listen(socketPath(), &problem)) << problem.toStdString();
    }
    QString storePath() const { return m_dir.filePath(QStringLiteral("settings.sqlite3")); }
    QString socketPath() const { return m_dir.filePath(QStringLiteral("control")); }
    QString musicPath(const char* file) const {
        return m_dir.filePath(QLatin1String("music/") + QLatin1String(file));
    }
    Engine& dj() { return m_program->engine(); }

    // The order matters at the end of a test: members are destroyed from the last to the first, so
    // the server goes before the program whose engine it uses, the program before its fakes, and
    // the directory after everything that has files in it.
    QTemporaryDir m_dir;
    FakePlatform m_fakes;
    FakeHostFactory m_hosts;
    std::unique_ptr<Program> m_program;
    std::unique_ptr<RemoteServer> m_server;
};

// One client watches and another gives commands, so replies and events never mix on a connection.
// The watcher reads its events one at a time and in order: track-started for the first song, then
// track-started and crossfade-started for the skip, then scene-changed. An extra or missing event
// would shift every comparison after it.
TEST_F(RemoteShow, MovieCommandsDriveTheShowAndObserversHearOfIt) {
    Client watcher(socketPath());
    EXPECT_EQ(watcher.ask(R"({"command":["observe"],"request_id":1})"),
              QJsonObject({{"error", "success"}, {"request_id", 1}}));
    Client script(socketPath());
    EXPECT_EQ(script.get("currentTrack"), QJsonValue::Null);
    EXPECT_EQ(script.get("playState"), "stopped");

    // The movie answers to "controller" here and to "swfController" for the skip below, and a
    // command's argument may be left out or be empty.
    EXPECT_EQ(script.ask(R"({"command":["movie-command","controller","swfPlay"]})"),
              QJsonObject({{"error", "success"}}));
    const QJsonValue first = script.get("currentTrack");
    EXPECT_TRUE(text(first, "path").startsWith(m_dir.filePath(QStringLiteral("music/"))));
    EXPECT_EQ(script.get("playState"), "playing");
    EXPECT_EQ(script.get("genre"), text(first, "genre"));
    EXPECT_EQ(script.get("position"), 0.0);
    EXPECT_EQ(script.get("volume"), 48.6);
    // The observe request named no events, and the watcher gets all three kinds that this test
    // causes.
    const QJsonObject started = watcher.next();
    EXPECT_EQ(started.value(QLatin1String("event")), "track-started");
    EXPECT_EQ(started.value(QLatin1String("path")), text(first, "path"));

    // The skip reaches the controller's handler exactly as the movie's own button would.
    EXPECT_EQ(script.ask(R"({"command":["movie-command","swfController","swfSkip",""]})"),
              QJsonObject({{"error", "success"}}));
    // Read on the same connection as the skip, so the answer already shows the new track, and the
    // player's file is compared with it.
    const QJsonValue second = script.get("currentTrack");
    EXPECT_NE(text(second, "path"), text(first, "path"));
    EXPECT_EQ(dj().objCurrentPlayer->FileName(), text(second, "path"));
    EXPECT_EQ(watcher.next(), QJsonObject({{"event", "track-started"},
                                           {"path", text(second, "path")},
                                           {"artist", text(second, "artist")},
                                           {"title", text(second, "title")},
                                           {"genre", text(second, "genre")},
                                           {"video", text(second, "path").endsWith(".mpg")}}));
    EXPECT_EQ(watcher.next(), QJsonObject({{"event", "crossfade-started"},
                                           {"from", text(first, "path")},
                                           {"to", text(second, "path")},
                                           {"beatMatched", false}}));

    // The stage movie reports the scene it starts.
    EXPECT_EQ(script.ask(R"({"command":["movie-command","stage","swfSceneIndex","3"]})"),
              QJsonObject({{"error", "success"}}));
    EXPECT_EQ(script.get("scene"), 3);
    EXPECT_EQ(watcher.next(), QJsonObject({{"event", "scene-changed"}, {"scene", 3}}));
}

// The slider on the controller's face shows a volume set from elsewhere, as it shows its own.
TEST_F(RemoteShow, AVolumeSetByAScriptMovesTheControllersSlider) {
    const FakeMovieHost& controller = *m_hosts.movie(QStringLiteral("swfController"));
    EXPECT_EQ(controller.GetVariable(QStringLiteral("volumeVar")), "48.6");
    Client script(socketPath());
    // The movie's variable holds text, so "30" has to arrive as "30" and not as another spelling
    // of the number. 100 and 0 are the two ends of the accepted range.
    for (const char* volume : {"30", "100", "0"}) {
        EXPECT_EQ(script.ask(commandLine({"movie-command", "controller", "swfVolume", volume})),
                  QJsonObject({{"error", "success"}}));
        EXPECT_EQ(controller.GetVariable(QStringLiteral("volumeVar")), volume);
    }
}

TEST_F(RemoteShow, GetQueueListsTheRequestsInOrder) {
    Client script(socketPath());
    EXPECT_EQ(script.get("queue"), QJsonArray());
    ListBox& pick = *dj().controls.lstPickList;
    ASSERT_GE(pick.ListCount(), 2);
    // The second row is requested before the first, so the queue's order differs from the pick
    // list's. A reply sorted like the list would fail the two name checks below.
    for (int row : {1, 0}) {
        pick.setListIndex(row);
        EXPECT_EQ(script.ask(R"({"command":["movie-command","controller","swfRequest"]})"),
                  QJsonObject({{"error", "success"}}));
    }
    const QJsonArray queue = script.get("queue").toArray();
    ASSERT_EQ(queue.size(), 2);
    EXPECT_EQ(text(queue[0], "name"), pick.List(1));
    EXPECT_EQ(text(queue[1], "name"), pick.List(0));
    EXPECT_EQ(text(queue[0], "genre"), dj().controls.cboGenres->Text());
    EXPECT_TRUE(QFile::exists(text(queue[0], "path")));
}

TEST_F(RemoteShow, ScriptsBrowseTheLibraryAsTheControllerDoesWithStableIds) {
    Client script(socketPath());
    EXPECT_EQ(script.get("genres"), QJsonArray({"Disco", "Rock"}));
    // Sends the words, insists on success and hands back the data alone. After a failure it
    // returns an undefined value, so the caller's comparison fails as well.
    auto data = [&](const QStringList& words) {
        const QJsonObject reply = script.ask(commandLine(words));
        EXPECT_EQ(reply.value(QLatin1String("error")), "success") << words.join(u' ').toStdString();
        return reply.value(QLatin1String("data"));
    };

    // The same rows as the genre browser's pick list.
    dj().controls.cboGenres->setListIndex(1);
    // The click handler is called directly to fill the pick list for the genre selected above; the
    // rows it leaves there are the yardstick for the library reply.
    cboGenres_Click(dj());
    ASSERT_EQ(dj().controls.cboGenres->Text(), "Rock");
    const QJsonValue rock = data({"library", "Rock"});
    QStringList pickRows;
    for (int i = 0; i < dj().controls.lstPickList->ListCount(); ++i)
        pickRows.append(dj().controls.lstPickList->List(i));
    EXPECT_EQ(column(rock, "name"), pickRows);
    EXPECT_EQ(pickRows.first(), "(video) - Rock Band - Clip");
    // The id is taken from the reply itself because the test does not predict it; only its length
    // of 12 is fixed, just below. The other fields are compared in full, so an added field would
    // fail here too.
    EXPECT_EQ(rock.toArray().first().toObject(),
              QJsonObject({{"id", text(rock.toArray().first(), "id")},
                           {"name", "(video) - Rock Band - Clip"},
                           {"genre", "Rock"},
                           {"path", musicPath("Rock/Rock Band - Clip.mpg")},
                           {"video", true}}));
    EXPECT_EQ(text(rock.toArray().first(), "id").size(), 12);

    // The search compares as the controller's does: case and punctuation aside, any folder.
    const QJsonValue found = data({"search", "BAND - song 2"});
    EXPECT_EQ(column(found, "name"), QStringList({"Disco Band - Song 2", "Rock Band - Song 2"}));
    EXPECT_EQ(column(found, "genre"), QStringList({"Disco", "Rock"}));
    EXPECT_EQ(column(found, "path"), QStringList({musicPath("Disco/Disco Band - Song 2.mp3"),
                                                  musicPath("Rock/Rock Band - Song 2.mp3")}));
    EXPECT_EQ(data({"search", "nothing like it"}), QJsonArray());

    // One file, one id, whichever way it was found and however often.
    EXPECT_EQ(found.toArray()[1], rock.toArray()[2]);
    EXPECT_EQ(data({"library", "Rock"}), rock);
    // An empty search matches the whole library: four songs in each genre and the video make nine.
    // The set keeps its size only if no two files share an id.
    const QStringList ids = column(data({"search", ""}), "id");
    EXPECT_EQ(ids.size(), 9);
    EXPECT_EQ(QSet<QString>(ids.begin(), ids.end()).size(), 9);
}

TEST_F(RemoteShow, RequestsQueueASongByIdOrPathAsAHandPickWithItsRequester) {
    Client script(socketPath());
    const QJsonValue rock = script.ask(commandLine({"library", "Rock"})).value("data");
    const QString clip = musicPath("Rock/Rock Band - Clip.mpg");
    const QString disco = musicPath("Disco/Disco Band - Song 3.mp3");
    // `index` is the place that the new entry takes in the queue, counted from 0. The third
    // request spells the second one's path with "..", and the same song is queued again rather
    // than merged with the earlier entry. Requests take a song's id or its path, with an optional
    // requester after it.
    const struct {
        QStringList words;
        int index;
    } requests[] = {
        {{"request", text(rock.toArray().first(), "id")}, 0},
        {{"request", disco, "Ann  \n Lee"}, 1},
        {{"request", musicPath("Disco/../Disco/Disco Band - Song 3.mp3")}, 2},
        {{"request", text(rock.toArray()[1], "id"), "Bo"}, 3},
    };
    for (const auto& request : requests)
        EXPECT_EQ(script.ask(commandLine(request.words)),
                  QJsonObject({{"error", "success"},
                               {"data", QJsonObject({{"index", request.index}, {"count", 1}})}}));

    const QJsonValue queue = script.get("queue");
    // The queue names the video without the "(video) - " that the library puts in front. A request
    // without a requester reports null, not an empty string.
    EXPECT_EQ(queue.toArray()[0].toObject(),
              QJsonObject({{"id", text(rock.toArray().first(), "id")},
                           {"name", "Rock Band - Clip"},
                           {"genre", "Rock"},
                           {"path", clip},
                           {"video", true},
                           {"requester", QJsonValue::Null}}));
    // The path spelled with ".." comes back in its plain form, equal to the one before it.
    EXPECT_EQ(column(queue, "path"),
              QStringList({clip, disco, disco, musicPath("Rock/Rock Band - Song 1.mp3")}));
    // The spaces and the newline inside the name are reduced to one space, so the name also fits
    // on one row of the controller's list.
    EXPECT_EQ(queue.toArray()[1].toObject().value("requester"), "Ann Lee");
    EXPECT_EQ(queue.toArray()[1].toObject().value("video"), false);
    // The movie gets the whole list as one text in which each row ends with a carriage return, and
    // the requester is added only where there is one.
    EXPECT_EQ(m_hosts.movie(QStringLiteral("swfController"))
                  ->writes(QStringLiteral("upcomingMusicVar"))
                  .last(),
              "Rock Band - Clip\rDisco Band - Song 3 (for Ann Lee)\rDisco Band - Song 3\r"
              "Rock Band - Song 1 (for Bo)\r");
    EXPECT_EQ(dj().controls.lstPlayList->ListCount(), 4);
    SettingsStore& store = dj().store;
    // Both spellings of the Disco song count under the same path, hence 2, and the video was
    // requested once.
    EXPECT_EQ(store.ReadSetting(QStringLiteral("Trends\\MostPicked"), disco), "2");
    EXPECT_EQ(store.ReadSetting(QStringLiteral("Trends\\MostPicked"), clip), "1");
}

// The head of the queue is the track prepared to play next, so every change to it prepares the
// new head.
TEST_F(RemoteShow, QueueEntriesAreMovedRemovedAndPlayedNextByIndex) {
    Client script(socketPath());
    const QString a = musicPath("Disco/Disco Band - Song 1.mp3");
    const QString b = musicPath("Disco/Disco Band - Song 2.mp3");
    const QString c = musicPath("Rock/Rock Band - Song 3.mp3");
    for (const QString& path : {a, b, c})
        ASSERT_EQ(script.ask(commandLine({"request", path})).value("error"), "success");
    // Each step goes on from the queue that the step before it left. From a, b, c, moving 0 to 2
    // gives b, c, a, so the second number is the place in the finished queue. Moving 2 to 1 gives
    // b, a, c; playing 2 next brings c to the front and keeps the others in order; the removals
    // then leave c, a and finally a.
    const struct {
        QStringList words;
        QStringList queue;
    } steps[] = {
        {{"queue-move", "0", "2"}, {b, c, a}}, {{"queue-move", "2", "1"}, {b, a, c}},
        {{"queue-play-next", "2"}, {c, b, a}}, {{"queue-remove", "1"}, {c, a}},
        {{"queue-remove", "0"}, {a}},
    };
    for (const auto& step : steps) {
        const QString what = step.words.join(u' ');
        EXPECT_EQ(script.ask(commandLine(step.words)), QJsonObject({{"error", "success"}}))
            << what.toStdString();
        EXPECT_EQ(column(script.get("queue"), "path"), step.queue) << what.toStdString();
        // The queue reply alone would not show whether the new head was prepared, so nextTrack is
        // asked for separately after each step.
        EXPECT_EQ(text(script.get("nextTrack"), "path"), step.queue.first()) << what.toStdString();
        EXPECT_EQ(dj().controls.lstPlayList->ListCount(), step.queue.size());
    }
    // The last entry out: the DJ chooses the next track himself, as after the controller's remove.
    EXPECT_EQ(script.ask(commandLine({"queue-remove", "0"})), QJsonObject({{"error", "success"}}));
    const QJsonValue chosen = script.get("queue");
    ASSERT_EQ(chosen.toArray().size(), 1);
    EXPECT_EQ(text(script.get("nextTrack"), "path"), text(chosen.toArray()[0], "path"));

    // The entry is at the head already; the command still succeeds, and the play that follows
    // starts that same song.
    EXPECT_EQ(script.ask(commandLine({"queue-play-next", "0"})),
              QJsonObject({{"error", "success"}}));
    EXPECT_EQ(script.ask(R"({"command":["movie-command","controller","swfPlay"]})"),
              QJsonObject({{"error", "success"}}));
    EXPECT_EQ(text(script.get("currentTrack"), "path"), text(chosen.toArray()[0], "path"));
}

TEST_F(RemoteShow, BadLibraryQueueAndControllerCommandsChangeNothing) {
    Client script(socketPath());
    const QString second = musicPath("Disco/Disco Band - Song 2.mp3");
    // Two entries make 0 and 1 the only valid indexes, so the table's "2" is the first one past
    // the end.
    for (const QString& path : {musicPath("Disco/Disco Band - Song 1.mp3"), second})
        ASSERT_EQ(script.ask(commandLine({"request", path})).value("error"), "success");
    // A file that exists inside a music folder but is no song. The table also tries a song that
    // does not exist, a file outside the music tree and a folder.
    QFile(musicPath("Disco/notes.txt")).open(QIODevice::WriteOnly);
    // Without a selected row in either list, the controller commands that act on a selection have
    // nothing to work on. The refusal comes in the command's only reply, so it has to be decided
    // before the handler runs.
    dj().controls.lstPickList->setListIndex(-1);
    dj().controls.lstPlayList->setListIndex(-1);
    const QJsonValue queueBefore = script.get("queue");
    const QJsonValue volumeBefore = script.get("volume");

    const struct {
        QStringList words;
        const char* error;
    } cases[] = {
        {{"library", "Jazz"}, "unknown genre"},
        {{"library"}, "wrong number of arguments"},
        {{"request", "0123456789ab"}, "unknown song"},
        {{"request", musicPath("Disco/Disco Band - Song 9.mp3")},
         "not a song of the music locations"},
        {{"request", musicPath("Disco/notes.txt")}, "not a song of the music locations"},
        {{"request", m_dir.filePath(QStringLiteral("settings.sqlite3"))},
         "not a song of the music locations"},
        {{"request", musicPath("Disco")}, "not a song of the music locations"},
        {{"request", "a", "b", "c"}, "wrong number of arguments"},
        {{"queue-move", "0", "x"}, "index must be a whole number"},
        {{"queue-move", "0", "2"}, "no such queue entry"},
        {{"queue-remove", "1.5"}, "index must be a whole number"},
        {{"queue-remove", ""}, "index must be a whole number"},
        {{"queue-remove", "2"}, "no such queue entry"},
        {{"queue-play-next", "-1"}, "no such queue entry"},
        {{"queue-play-next"}, "wrong number of arguments"},
        {{"movie-command", "controller", "swfRequest"}, "nothing selected"},
        {{"movie-command", "swfController", "swfPlaySongNext"}, "nothing selected"},
        {{"movie-command", "controller", "swfMoveUp"}, "nothing selected"},
        {{"movie-command", "controller", "swfMoveDown"}, "nothing selected"},
        {{"movie-command", "controller", "swfRemoveSong"}, "nothing selected"},
        {{"movie-command", "controller", "swfVolume", "101"},
         "volume must be a number from 0 to 100"},
        {{"movie-command", "controller", "swfVolume", "-0.5"},
         "volume must be a number from 0 to 100"},
        {{"movie-command", "controller", "swfVolume", "loud"},
         "volume must be a number from 0 to 100"},
        {{"movie-command", "controller", "swfVolume", "nan"},
         "volume must be a number from 0 to 100"},
        {{"movie-command", "controller", "swfVolume"}, "volume must be a number from 0 to 100"},
    };
    // "-1" is a whole number and fails only as an entry, whereas "1.5" and the empty text fail as
    // numbers. For the volume, "nan" is refused with the same message as a word or a number out of
    // range.
    for (const auto& c : cases) {
        const QString what = c.words.join(u' ');
        EXPECT_EQ(script.ask(commandLine(c.words)), QJsonObject({{"error", c.error}}))
            << what.toStdString();
    }
    EXPECT_EQ(script.get("queue"), queueBefore);
    EXPECT_EQ(script.get("volume"), volumeBefore);
    // A script cannot answer a message box, so a refused command must not have opened one.
    EXPECT_TRUE(m_fakes.messageBox.questions().isEmpty());

    // With a row selected, or a volume in range, the same commands run.
    dj().controls.lstPlayList->setListIndex(0);
    dj().controls.lstPlayList->setSelected(0, true);
    for (const QStringList& words : {QStringList{"movie-command", "controller", "swfVolume", "100"},
                                     QStringList{"movie-command", "controller", "swfVolume", "0"},
                                     QStringList{"movie-command", "controller", "swfRemoveSong"}})
        EXPECT_EQ(script.ask(commandLine(words)), QJsonObject({{"error", "success"}}))
            << words.join(u' ').toStdString();
    // The volume commands ran in order, 100 and then 0, and the removal took the selected row 0,
    // which leaves the second request.
    EXPECT_EQ(script.get("volume"), 0);
    EXPECT_EQ(column(script.get("queue"), "path"), QStringList{second});
}

TEST_F(RemoteShow, ARequestToAFullQueueIsRefusedWithoutAMessageBox) {
    // Fills the queue until it reports itself full, so its capacity is not repeated here. The same
    // path serves for every entry, since the queue accepts a song more than once.
    for (int i = 0; !dj().sv.arrPlaylist.isFull(); ++i)
        ASSERT_TRUE(AddRequest(dj(), QString::number(i), QStringLiteral("Disco"),
                               musicPath("Disco/Disco Band - Song 1.mp3")));
    Client script(socketPath());
    EXPECT_EQ(script.ask(commandLine({"request", musicPath("Disco/Disco Band - Song 2.mp3")})),
              QJsonObject({{"error", "queue full"}}));
    EXPECT_TRUE(m_fakes.messageBox.questions().isEmpty());
}

TEST_F(RemoteShow, EveryBadRequestIsAnsweredWithItsError) {
    struct Case {
        const char* line;
        QJsonObject reply;
    };
    const Case cases[] = {
        {"{\"command\":", {{"error", "invalid JSON"}}},
        {R"({"command":[1,2]})", {{"error", "command must be an array of strings"}}},
        {R"({"command":["play"],"request_id":5})",
         {{"error", "unknown command"}, {"request_id", 5}}},
        {R"({"command":["movie-command","jukebox","swfSkip"]})", {{"error", "unknown movie"}}},
        {R"({"command":["movie-command","controller"]})", {{"error", "wrong number of arguments"}}},
        {R"({"command":["get","mood"]})", {{"error", "unknown property"}}},
        {R"({"command":["get"]})", {{"error", "wrong number of arguments"}}},
        {R"({"command":["observe","track-started","applause"]})", {{"error", "unknown event"}}},
    };
    // One connection serves the whole table, so a bad request must not close it. Each row reads a
    // single line: a second reply to one request would be taken for the answer to the next. In the
    // same way, a reply to one of the blank lines below would show up in place of the scene.
    Client script(socketPath());
    for (const Case& c : cases) EXPECT_EQ(script.ask(c.line), c.reply) << c.line;
    // Blank lines are passed over; the connection still answers.
    EXPECT_EQ(script.ask("\n  \n"
                         R"({"command":["get","scene"],"request_id":9})"),
              QJsonObject({{"data", 0}, {"error", "success"}, {"request_id", 9}}));
}

TEST_F(RemoteShow, AFloodAndAClientLeavingMidLineLeaveTheServerAnswering) {
    Client flood(socketPath());
    // Ten megabytes in one line. The next two replies are the error and then the answer to an
    // ordinary request, so the long line is reported once and its remainder is skipped.
    flood.send(QByteArray(10 * 1024 * 1024, 'x') + '\n');
    EXPECT_EQ(flood.next(), QJsonObject({{"error", "line too long"}}));
    EXPECT_EQ(flood.get("scene"), 0);

    {
        Client leaving(socketPath());
        leaving.send(R"({"command":["get","que)");
        leaving.socket().flush();
        // Waits until the server counts both clients, so that it is really serving the second one
        // when that client leaves with half a request sent.
        waitUntil([this] { return m_server->clientCount() == 2; });
        leaving.socket().disconnectFromServer();
    }
    // The count falls back to the first client, whose connection is used again below to show that
    // the other's departure did not touch it.
    EXPECT_TRUE(waitUntil([this] { return m_server->clientCount() == 1; }));
    Client next(socketPath());
    EXPECT_EQ(next.get("queue"), QJsonArray());
    EXPECT_EQ(flood.get("playState"), "stopped");
    EXPECT_TRUE(m_fakes.errorLog.entries().isEmpty());
}

TEST_F(RemoteShow, ACommandSentJustBeforeHangingUpStillRuns) {
    {
        Client script(socketPath());
        script.send(R"({"command":["movie-command","controller","swfPlay"]})"
                    "\n");
        // Hands the command to the system before hanging up; otherwise it could still be waiting
        // in the client's own buffer.
        script.socket().flush();
        script.socket().disconnectFromServer();
    }
    // There is no client left to read a reply, so the player's state is the evidence that the
    // command ran. The count then shows that the connection was let go as well.
    EXPECT_TRUE(
        waitUntil([this] { return dj().objCurrentPlayer->PlayState() == MediaPlayer::kPlaying; }));
    EXPECT_TRUE(waitUntil([this] { return m_server->clientCount() == 0; }));
}

// A handler may wait for a person (a message box); the script has its answer before that.
TEST_F(RemoteShow, AMovieCommandIsAnsweredBeforeItsHandlerRuns) {
    Client script(socketPath());
    QJsonObject seenByHandler;
    // This slot runs while the command is being carried out. waitForReadyRead reads the socket
    // without running the event loop, so the server gets no turn in the meantime: the reply is
    // found only if it was sent before the signal was raised.
    QObject::connect(m_hosts.movie(QStringLiteral("swfController")), &MovieHost::FSCommand, [&] {
        if (script.socket().waitForReadyRead(1000))
            seenByHandler = QJsonDocument::fromJson(script.socket().readLine()).object();
    });
    // Sent without reading a reply, because the slot above takes it.
    script.send(R"({"command":["movie-command","controller","swfPlay"],"request_id":4})"
                "\n");
    EXPECT_TRUE(waitUntil([&] { return !seenByHandler.isEmpty(); }));
    EXPECT_EQ(seenByHandler, QJsonObject({{"error", "success"}, {"request_id", 4}}));
    // The next line is read once the command is done, so it sees what the command did.
    EXPECT_EQ(script.get("playState"), "playing");
}

// Leaves a socket file behind that nobody listens on, as a program that was killed does.
void leaveStaleSocket(const QString& path) {
    // Binding creates the socket file and closing the descriptor does not remove it. As nothing
    // ever listened on it, a connection attempt is refused, which is what tells a stale socket
    // from one in use.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    // The structure starts zeroed, so the copied path is followed by a null byte as long as it is
    // shorter than sun_path.
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(path);
    std::copy(name.begin(), name.end(), address.sun_path);
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ::close(fd);
}

mode_t modeOf(const QString& path) {
    // lstat describes the path itself, so a link to a socket would not pass for one. If the call
    // fails, the mode stays 0 and the caller's socket check fails too.
    struct stat info {};
    EXPECT_EQ(::lstat(QFile::encodeName(path).constData(), &info), 0) << path.toStdString();
    return info.st_mode;
}

TEST(RemoteServerListen, TheSocketIsTheUsersAloneAndOnlyAStaleOneIsReplaced) {
    FakePlatform fakes;
    QTemporaryDir dir;
    SettingsStore store(dir.filePath(QStringLiteral("settings.sqlite3")));
    Engine dj(store, fakes.platform(), dir.path());
    QString problem;

    const QString stale = dir.filePath(QStringLiteral("stale"));
    leaveStaleSocket(stale);
    RemoteServer server(dj);
    ASSERT_TRUE(server.listen(stale, &problem)) << problem.toStdString();
    EXPECT_TRUE(S_ISSOCK(modeOf(stale)));
    // The mask keeps the permission bits only; 0600 lets the owner alone read and write, and on
    // Linux connecting needs write permission on the socket file.
    EXPECT_EQ(modeOf(stale) & 0777, 0600u);
    EXPECT_EQ(Client(stale).get("scene"), 0);

    // The first server still holds the path, so the second has to give up and leave the file
    // alone. The client that connects afterwards shows that the first one can still be reached
    // there.
    RemoteServer second(dj);
    EXPECT_FALSE(second.listen(stale, &problem));
    EXPECT_TRUE(problem.contains(QLatin1String("another program listens")))
        << problem.toStdString();
    EXPECT_EQ(Client(stale).get("scene"), 0);

    const QString file = dir.filePath(QStringLiteral("notes.txt"));
    QFile notes(file);
    ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
    notes.write("keep me");
    notes.close();
    EXPECT_FALSE(second.listen(file, &problem));
    EXPECT_TRUE(problem.contains(QLatin1String("not a socket"))) << problem.toStdString();
    // "keep me" is seven bytes, so the refused listen neither removed nor emptied the file.
    EXPECT_EQ(QFileInfo(file).size(), 7);

    // The folder does not exist, and listen fails rather than making it. The same server object
    // can try again after each of these failures.
    EXPECT_FALSE(second.listen(dir.filePath(QStringLiteral("missing/control")), &problem));

    // The current folder belongs to the whole process, so it is put back before the last check.
    // The listen is an EXPECT and not an ASSERT, since a failed ASSERT would return before that
    // happens. The socket has to appear in the folder that was current during the call.
    const QString before = QDir::currentPath();
    QDir::setCurrent(dir.path());
    EXPECT_TRUE(second.listen(QStringLiteral("here.sock"), &problem)) << problem.toStdString();
    QDir::setCurrent(before);
    EXPECT_TRUE(S_ISSOCK(modeOf(dir.filePath(QStringLiteral("here.sock")))));
}

}  // namespace
