/*
 * Drives the guest page's HTTP server over real loopback sockets and checks both its answers and
 * their effect on the running program. The fixture builds a Program on fakes over a temporary
 * music tree, brings its stage up and puts a GuestServer on its engine, so a call travels from the
 * socket through the server to the engine's queue and settings, where the tests look. A request
 * names a song by an id, which has to be fetched by a search first. The calls share one address
 * and so one flood limit, hence the pauses between them. The QR code test needs none of this.
 */
#include "guest/guest_server.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <functional>

#include "app/program.h"
#include "core/engine.h"
#include "core/settings_keys.h"
#include "guest/qr_code.h"
#include "library/track_identity.h"
#include "settings/settings_store.h"
#include "support/fake_hosts.h"
#include "support/fake_platform.h"
#include "support/wait.h"

namespace {

// The whole query part, with the same code that startServer() hands to the server; the wrong-code
// cases swap in another string.
constexpr const char* kParty = "party=k7m2x9pq";

// Status stays 0 when no answer came, and json stays empty when the body is not a JSON object, as
// with the HTML page.
struct Answer {
    int status = 0;
    QJsonObject json;
    QByteArray body;
    bool closed = false;
};

// One HTTP exchange over a real socket, written by hand so that broken requests can be sent.
Answer exchange(quint16 port, const QByteArray& request, int waitMs = 5000) {
    // The socket lives for this one exchange, so leaving the function ends the connection even
    // when the server would keep it open.
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, port);
    EXPECT_TRUE(socket.waitForConnected(2000));
    socket.write(request);
    QByteArray data;
    Answer answer;
    // An answer may arrive in pieces, so the bytes gather in data across calls. The wait ends when
    // the head and the announced body are in, or when the server closes.
    waitUntil(
        [&] {
            // Read before the state is looked at, so bytes that arrived together with the close
            // still count.
            data += socket.readAll();
            if (socket.state() == QAbstractSocket::UnconnectedState) answer.closed = true;
            const qsizetype headEnd = data.indexOf("\r\n\r\n");
            if (headEnd < 0) return answer.closed;
            const QByteArray head = data.left(headEnd).toLower();
            // Header names may come in any case, hence the lowered head. The 15 is the length of
            // "content-length:"; from "content-length: 42" the slice keeps " 42", which trims to
            // 42.
            const qsizetype at = head.indexOf("content-length:");
            const qsizetype length =
                at < 0 ? 0
                       : head.mid(at + 15, head.indexOf("\r\n", at) - at - 15).trimmed().toInt();
            // The 4 is the blank line that ends the head: a head of 100 bytes that announces 20 is
            // complete at 124 bytes.
            return data.size() >= headEnd + 4 + length || answer.closed;
        },
        waitMs);
    const qsizetype headEnd = data.indexOf("\r\n\r\n");
    // In "HTTP/1.1 200 OK" the digits start at offset 9. With no data the slice is empty and the
    // status becomes 0.
    answer.status = data.mid(9, 3).toInt();
    answer.body = headEnd < 0 ? QByteArray() : data.mid(headEnd + 4);
    answer.json = QJsonDocument::fromJson(answer.body).object();
    return answer;
}

// The target goes out as given, so a caller must escape spaces itself or they would split the
// request line.
QByteArray get(const QString& target) {
    return "GET " + target.toUtf8() + " HTTP/1.1\r\nHost: dj\r\n\r\n";
}

// The length is counted in bytes of the body, so an oversized body is announced at its true size.
QByteArray post(const QString& target, const QByteArray& body) {
    return "POST " + target.toUtf8() +
           " HTTP/1.1\r\nHost: dj\r\nContent-Type: application/json\r\n"
           "Content-Length: " +
           QByteArray::number(body.size()) + "\r\n\r\n" + body;
}

// A missing or wrong value gives an empty list, so a failed call shows up as a mismatch in the
// comparison.
QStringList titles(const QJsonValue& songs) {
    QStringList names;
    for (const QJsonValue& song : songs.toArray())
        names << song.toObject().value(QLatin1String("title")).toString();
    return names;
}

// A whole program on fakes over two genres of four songs, one of them marked explicit, with the
// guest page listening on the loopback address.
class GuestPage : public ::testing::Test {
protected:
    // Files and settings must be in place before the Program is built on the same store path,
    // because it starts from what it finds there.
    void SetUp() override {
        for (const char* genre : {"Disco", "Rock"}) {
            const QString folder = m_dir.filePath(QLatin1String("music/") + QLatin1String(genre));
            QDir().mkpath(folder);
            // Opening for writing is enough to create an empty song file, and the temporary QFile
            // closes it again at once.
            for (int i = 1; i <= 4; ++i)
                QFile(folder +
                      QStringLiteral("/%1 Band - Song %2.mp3").arg(QLatin1String(genre)).arg(i))
                    .open(QIODevice::WriteOnly);
            // The folder path is the key and the genre the value. The temporary store is gone at
            // the end of the statement, before the Program opens the same database.
            SettingsStore(storePath()).WriteSetting(kFoldersSection, folder, QLatin1String(genre));
        }
        SettingsStore(storePath())
            .WriteSetting(songInfoSection(songPath("Rock", 4)), kExplicitKey,
                          QStringLiteral("Yes"));
        m_program = std::make_unique<Program>(std::make_unique<SettingsStore>(storePath()), m_hosts,
                                              m_fakes.platform(), m_dir.path());
        m_program->start();
        // No real splash movie runs, so the test raises its start event itself; the stage has to
        // be loaded when the call returns, as nothing waits in between.
        m_hosts.movie(QStringLiteral("swfSplash"))->raise(QStringLiteral("swfStart"));
        ASSERT_TRUE(m_program->stageLoaded());
        startServer({});
    }
    // May be called again to replace the running server with one that has other limits. Port 0
    // lets the system choose a free port, so calls must ask port() each time.
    void startServer(ConnectionLimits connections) {
        m_server = std::make_unique<GuestServer>(dj(), QStringLiteral("k7m2x9pq"), GuestLimits{},
                                                 connections);
        QString problem;
        ASSERT_TRUE(m_server->listen({QHostAddress(QHostAddress::LocalHost)}, 0, &problem))
            << problem.toStdString();
    }
    QString storePath() const { return m_dir.filePath(QStringLiteral("settings.sqlite3")); }
    // Must spell the path just as SetUp() does, since it also serves as a settings key:
    // songPath("Rock", 4) ends in music/Rock/Rock Band - Song 4.mp3.
    QString songPath(const char* genre, int i) const {
        return m_dir.filePath(
            QStringLiteral("music/%1/%1 Band - Song %2.mp3").arg(QLatin1String(genre)).arg(i));
    }
    Engine& dj() { return m_program->engine(); }
    Answer call(const QString& target) { return exchange(m_server->port(), get(target)); }
    // The id the page is given for a song of a search.
    QString idOf(const QString& text, const QString& title) {
        // Callers need no pause before this search, only before the calls that follow it.
        pace();
        const Answer found = call(
            QStringLiteral("/api/search?%1&q=%2")
                .arg(QLatin1String(kParty), QString::fromLatin1(QUrl::toPercentEncoding(text))));
        // Titles repeat across genres, so the genre must match too. It is taken from the first
        // word of the text: "Disco song 2" accepts only songs in Disco. No match gives an empty
        // id.
        for (const QJsonValue& song : found.json.value(QLatin1String("songs")).toArray())
            if (song.toObject().value(QLatin1String("title")).toString() == title &&
                song.toObject().value(QLatin1String("genre")).toString() ==
                    text.section(u' ', 0, 0))
                return song.toObject().value(QLatin1String("id")).toString();
        return {};
    }
    // The party argument is the whole query string, so an empty one sends no code at all. The call
    // does not pause by itself; a test that sends several has to pace them.
    Answer request(const QString& id, const QString& name = QString(), const char* party = kParty) {
        return exchange(m_server->port(),
                        post(QStringLiteral("/api/request?") + QLatin1String(party),
                             QJsonDocument(QJsonObject{{"id", id}, {"name", name}})
                                 .toJson(QJsonDocument::Compact)));
    }
    // Keeps a test's calls under the flood limit.
    void pace() { QThread::msleep(130); }

    // Members are destroyed in reverse order, so the server goes before the program whose engine
    // it uses, and the program before the fakes and the folder it runs on.
    QTemporaryDir m_dir;
    FakePlatform m_fakes;
    FakeHostFactory m_hosts;
    std::unique_ptr<Program> m_program;
    std::unique_ptr<GuestServer> m_server;
};

// The first four calls go out without a pause; the flood limit lets such a short burst through.
TEST_F(GuestPage, GuestsBrowseTheGenresSearchAndSeeWhatPlays) {
    const Answer page = call(QStringLiteral("/?") + QLatin1String(kParty));
    EXPECT_EQ(page.status, 200);
    EXPECT_TRUE(page.body.contains("<title>Request a song"));

    const Answer genres = call(QStringLiteral("/api/genres?") + QLatin1String(kParty));
    EXPECT_EQ(genres.status, 200);
    // The whole array is compared, so an extra entry beside the two music folders would fail as
    // well.
    EXPECT_EQ(genres.json.value(QLatin1String("genres")).toArray(), QJsonArray({"Disco", "Rock"}));

    // The explicit song is hidden while the filter is on, as the pick list hides it.
    dj().sv.blnFilterExplicit = true;
    // The filter is switched on the live engine, and the next call must already follow it: song 4,
    // marked in SetUp(), is missing.
    const Answer rock = call(QStringLiteral("/api/songs?%1&genre=Rock").arg(QLatin1String(kParty)));
    EXPECT_EQ(titles(rock.json.value(QLatin1String("songs"))),
              QStringList({"Song 1", "Song 2", "Song 3"}));
    // No artist, title or genre here contains a slash, so any slash in the body would come from a
    // path.
    EXPECT_FALSE(rock.body.contains('/')) << "no path reaches a guest: " << rock.body.constData();
    dj().sv.blnFilterExplicit = false;

    // The controller's search rules: any case, dashes and dots ignored.
    const Answer found =
        call(QStringLiteral("/api/search?%1&q=ROCK+band.%20song%203").arg(QLatin1String(kParty)));
    EXPECT_EQ(found.status, 200);
    const QJsonArray songs = found.json.value(QLatin1String("songs")).toArray();
    ASSERT_EQ(songs.size(), 1);
    // The id cannot be known beforehand and is copied from the answer. Comparing the whole object
    // also proves that no further field is sent.
    EXPECT_EQ(songs[0].toObject(), QJsonObject({{"id", songs[0].toObject().value("id")},
                                                {"artist", "Rock Band"},
                                                {"title", "Song 3"},
                                                {"genre", "Rock"},
                                                {"video", false}}));

    // Something has to be playing before the queue call can report a title to compare with the
    // engine's.
    m_hosts.movie(QStringLiteral("swfController"))->raise(QStringLiteral("swfPlay"));
    pace();
    const Answer queue = call(QStringLiteral("/api/queue?") + QLatin1String(kParty));
    EXPECT_EQ(queue.status, 200);
    EXPECT_EQ(queue.json.value(QLatin1String("now")).toObject().value(QLatin1String("title")),
              dj().sv.strSongTitle);
    EXPECT_FALSE(queue.body.contains('/'));
}

TEST_F(GuestPage, ARequestIsQueuedCountedAndAnnouncedOnTheStage) {
    const QString id = idOf(QStringLiteral("Disco song 2"), QStringLiteral("Song 2"));
    ASSERT_FALSE(id.isEmpty());
    // The line break after the name must be gone wherever the name turns up later: in the queue,
    // the pager message and the stage text.
    const Answer answer = request(id, QStringLiteral("Ann\n"));
    EXPECT_EQ(answer.status, 200) << answer.body.constData();

    const auto& sv = dj().sv;
    ASSERT_EQ(sv.intPlaylistCount(), 1);
    EXPECT_EQ(sv.arrPlaylist.at(0).path, songPath("Disco", 2));
    EXPECT_EQ(sv.arrPlaylist.at(0).requester, QStringLiteral("Ann"));
    // The song had no pick count before, so one request must bring it to 1.
    EXPECT_EQ(dj().store.ReadSetting(kMostPickedSection, songPath("Disco", 2), QString()),
              QStringLiteral("1"));
    EXPECT_EQ(sv.strLastPagerMsg, QStringLiteral("Request from Ann: Song 2"));
    EXPECT_TRUE(m_hosts.movie(QStringLiteral("swfController"))
                    ->GetVariable(QStringLiteral("upcomingMusicVar"))
                    .contains(QStringLiteral("Song 2 (for Ann)")));

    pace();
    const Answer queue = call(QStringLiteral("/api/queue?") + QLatin1String(kParty));
    const QJsonObject entry = queue.json.value(QLatin1String("queue")).toArray()[0].toObject();
    EXPECT_EQ(entry.value(QLatin1String("guest")), QStringLiteral("Ann"));
    // The queue gives a song the same id as the search did, so the page can match the two.
    EXPECT_EQ(entry.value(QLatin1String("id")), id);
}

TEST_F(GuestPage, TheQueuesRulesHoldForGuests) {
    // The filter is off while the ids are collected, so that the explicit song can be found and
    // asked for by id later.
    dj().sv.blnFilterExplicit = false;
    const QStringList ids = {idOf(QStringLiteral("Disco song"), QStringLiteral("Song 1")),
                             idOf(QStringLiteral("Disco song"), QStringLiteral("Song 2")),
                             idOf(QStringLiteral("Disco song"), QStringLiteral("Song 3")),
                             idOf(QStringLiteral("Disco song"), QStringLiteral("Song 4"))};
    const QString explicitSong = idOf(QStringLiteral("Rock song"), QStringLiteral("Song 4"));
    // Three accepted songs use up what one guest may have waiting, which the cases below rely on.
    for (const QString& id : ids.mid(0, 3)) {
        pace();
        EXPECT_EQ(request(id).status, 200);
    }
    struct Case {
        const char* what;
        // Runs just before the request, and its effect lasts into later cases; the case that turns
        // the filter on therefore stands last.
        std::function<void()> arrange;
        QString id;
        const char* party;
        int status;
    };
    const Case cases[] = {
        {"the same song twice", [] {}, ids[0], kParty, 409},
        {"a fourth request waiting", [] {}, ids[3], kParty, 429},
        {"an id never handed out", [] {}, QStringLiteral("0123456789abcdef"), kParty, 404},
        {"a wrong party code", [] {}, ids[3], "party=guessed1", 403},
        {"no party code", [] {}, ids[3], "", 403},
        {"an explicit song under the filter", [this] { dj().sv.blnFilterExplicit = true; },
         explicitSong, kParty, 403},
    };
    // Three songs wait during every case, yet only the plain fourth request gets 429. The
    // duplicate, the unknown id, the party code and the filter are thus judged before the limit.
    for (const Case& c : cases) {
        c.arrange();
        pace();
        const Answer answer = request(c.id, QString(), c.party);
        EXPECT_EQ(answer.status, c.status) << c.what << ": " << answer.body.constData();
        EXPECT_FALSE(answer.json.value(QLatin1String("error")).toString().isEmpty()) << c.what;
    }
    EXPECT_EQ(dj().sv.intPlaylistCount(), 3);

    // A full queue refuses without a dialog on the host's screen; once one of the guest's songs
    // has left the queue the guest may ask again.
    dj().sv.blnFilterExplicit = false;
    // Removal works on the row selected in the host's list, so the first song is selected before
    // the controller raises its event.
    dj().controls.lstPlayList->setListIndex(0);
    dj().controls.lstPlayList->setSelected(0, true);
    m_hosts.movie(QStringLiteral("swfController"))->raise(QStringLiteral("swfRemoveSong"));
    ASSERT_EQ(dj().sv.intPlaylistCount(), 2);
    // The fillers go straight into the queue and not through the server. The guest has only two
    // songs waiting, so the refusal can come only from the full queue.
    PlaylistQueue& queue = dj().sv.arrPlaylist;
    while (!queue.isFull()) queue.append({.name = QStringLiteral("Filler")});
    pace();
    // The status is kept while the fillers are taken out again from index 2, which leaves the
    // guest's own two songs in place.
    const int full = request(ids[3]).status;
    while (queue.count() > 2) queue.removeAt(2);
    EXPECT_EQ(full, 409);
    pace();
    // The same song got 429 with three waiting and is accepted now that two are.
    EXPECT_EQ(request(ids[3]).status, 200);
    EXPECT_TRUE(m_fakes.messageBox.questions().isEmpty())
        << "a guest never raises a dialog on the host's screen";
}

TEST_F(GuestPage, BrokenOversizedAndFloodingCallsGetClearErrorsAndTheServerStays) {
    const QString target = QStringLiteral("/api/request?") + QLatin1String(kParty);
    struct Case {
        const char* what;
        QByteArray request;
        int status;
    };
    // The announced 20000000 bytes are never sent, so that answer must come from the head alone.
    // The id "x" was never handed out, yet the long name gives 400 and not 404, so the name is
    // checked before the song is looked up.
    const Case cases[] = {
        {"not JSON", post(target, "{id: nope"), 400},
        {"not an object", post(target, "[1, 2]"), 400},
        {"an id that is not text", post(target, R"({"id": 7})"), 400},
        {"a name too long", post(target, R"({"id": "x", "name": ")" + QByteArray(41, 'a') + "\"}"),
         400},
        {"a search too long",
         get(QStringLiteral("/api/search?%1&q=%2").arg(QLatin1String(kParty), QString(101, u'a'))),
         400},
        {"an unknown call", get(QStringLiteral("/api/files?") + QLatin1String(kParty)), 404},
        {"a body over the limit", post(target, QByteArray(20000, 'x')), 413},
        {"a length announced over the limit",
         "POST " + target.toUtf8() + " HTTP/1.1\r\nHost: dj\r\nContent-Length: 20000000\r\n\r\n",
         413},
    };
    for (const Case& c : cases) {
        pace();
        const Answer answer = exchange(m_server->port(), c.request);
        EXPECT_EQ(answer.status, c.status) << c.what << ": " << answer.body.constData();
        EXPECT_TRUE(answer.json.contains(QLatin1String("error"))) << c.what;
    }

    // A flood from one address is slowed down; a second later the guest is served again.
    int refused = 0;
    // No pause here on purpose. Each 429 adds one to the count; how many calls slip through
    // depends on the machine's speed, so only half of the 20 must be refused.
    for (int i = 0; i < 20; ++i)
        refused += call(QStringLiteral("/api/genres?") + QLatin1String(kParty)).status == 429;
    EXPECT_GE(refused, 10);
    QThread::msleep(1100);
    EXPECT_EQ(call(QStringLiteral("/api/genres?") + QLatin1String(kParty)).status, 200);
    // None of the broken requests may have left a song in the queue.
    EXPECT_EQ(dj().sv.intPlaylistCount(), 0);
}

// HTTP/1.1 keeps a connection by default and HTTP/1.0 closes it, while a Connection header
// overrides either. The socket is handled here directly because exchange() drops it as soon as the
// answer is in.
TEST_F(GuestPage, AClientThatAsksForCloseOrSpeaksHttp10IsLetGoRightAfterTheAnswer) {
    const QByteArray target = "/api/genres?" + QByteArray(kParty);
    struct Case {
        const char* what;
        QByteArray head;
        // Covers both the header in the answer and what the socket really does, which must agree.
        bool closes;
    };
    const Case cases[] = {
        {"Connection: close", "GET " + target + " HTTP/1.1\r\nHost: dj\r\nConnection: close", true},
        {"HTTP/1.0", "GET " + target + " HTTP/1.0", true},
        {"an unknown address over HTTP/1.0", "GET /nothing HTTP/1.0", true},
        {"HTTP/1.0 asking to keep the connection",
         "GET " + target + " HTTP/1.0\r\nConnection: Keep-Alive", false},
        {"HTTP/1.1", "GET " + target + " HTTP/1.1\r\nHost: dj", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        pace();
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, m_server->port());
        ASSERT_TRUE(socket.waitForConnected(2000));
        socket.write(c.head + "\r\n\r\n");
        QByteArray data;
        // Waits for the complete answer first, by the same length rule as exchange(), so that the
        // time to the close is measured from there.
        ASSERT_TRUE(waitUntil([&] {
            data += socket.readAll();
            const qsizetype headEnd = data.indexOf("\r\n\r\n");
            const qsizetype at = data.toLower().indexOf("content-length:");
            return headEnd > 0 && at > 0 &&
                   data.size() >=
                       headEnd + 4 +
                           data.mid(at + 15, data.indexOf("\r\n", at) - at - 15).trimmed().toInt();
        }));
        // A close has to follow within 100 ms. For a kept connection the wait must run out, and
        // 300 ms without a close counts as staying open.
        const bool closed =
            waitUntil([&] { return socket.state() == QAbstractSocket::UnconnectedState; },
                      c.closes ? 100 : 300);
        EXPECT_EQ(closed, c.closes);
        EXPECT_EQ(data.toLower().contains("\r\nconnection: close\r\n"), c.closes);
    }
}

TEST_F(GuestPage, AStalledClientIsCutOffAndOneAddressCannotHoldEveryConnection) {
    // Replaces the server from SetUp(). The 8192 bytes allowed are far more than the few sent
    // below, so only the connection count and the idle time come into play.
    startServer({.requestBytes = 8 * 1024, .connectionsPerAddress = 3, .idleMs = 300});
    std::vector<std::unique_ptr<QTcpSocket>> held;
    for (int i = 0; i < 4; ++i) {
        held.push_back(std::make_unique<QTcpSocket>());
        held.back()->connectToHost(QHostAddress::LocalHost, m_server->port());
        // The fourth connects as well, because the system completes the handshake before the
        // server can decide; its refusal shows only as a later disconnect.
        ASSERT_TRUE(held.back()->waitForConnected(2000));
        // Stops inside a header name, so the request never becomes complete.
        held.back()->write("GET /api/genres HTTP/1.1\r\nHo");
    }
    EXPECT_TRUE(waitUntil([&] { return held[3]->state() == QAbstractSocket::UnconnectedState; }))
        << "the fourth connection from one address is refused";
    EXPECT_TRUE(waitUntil(
        [&] {
            return std::all_of(held.begin(), held.end(), [](const auto& socket) {
                return socket->state() == QAbstractSocket::UnconnectedState;
            });
        },
        3000))
        << "a client that stops in the middle of a request is let go";
    pace();
    // The cut-off connections must no longer count against the address, or this new one would be
    // refused too.
    EXPECT_EQ(call(QStringLiteral("/api/genres?") + QLatin1String(kParty)).status, 200);
}

TEST(GuestQrCode, APhoneReadsTheAddressBack) {
    const QString zbar = QStandardPaths::findExecutable(QStringLiteral("zbarimg"));
    if (zbar.isEmpty()) GTEST_SKIP() << "needs zbarimg";
    const QString address = QStringLiteral("http://192.168.1.20:8088/?party=k7m2x9pq");
    const QImage image = qrCodeImage(address, 6);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.width(), image.height());
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("code.png"));
    ASSERT_TRUE(image.save(file));
    QProcess reader;
    // With --raw only the decoded text is printed, without the code type in front; the line break
    // after it is trimmed before the comparison.
    reader.start(zbar, {QStringLiteral("--raw"), QStringLiteral("-q"), file});
    ASSERT_TRUE(reader.waitForFinished(10000));
    EXPECT_EQ(QString::fromUtf8(reader.readAllStandardOutput()).trimmed(), address);
}

}  // namespace
