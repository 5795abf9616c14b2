#include "generated_input.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocalSocket>
#include <QTemporaryDir>

#include "app/show_timer.h"
#include "app/startup.h"
#include "controller/controller_commands.h"
#include "core/failure.h"
#include "core/file_kinds.h"
#include "core/shape/create_polygon.h"
#include "library/mix_file.h"
#include "library/track_identity.h"
#include "playback/deck.h"
#include "remote/protocol.h"
#include "remote/remote_server.h"
#include "remote/show_state.h"
#include "selection/install_selection.h"
#include "settings/presets.h"
#include "show/dj_description.h"
#include "show/stage.h"
#include "show/stage_setup.h"
#include "support/test_engine.h"
#include "support/wait.h"

namespace {

constexpr uint32_t kSeed = 20261213;

void emptyQueue(TestEngine& t) {
    t.sv().arrPlaylist.clear();
    t.lstPlayList.Clear();
}

// The queue and the playlist box hold the same entries, within the table.
void expectQueueInStep(TestEngine& t, int step) {
    const sharedVariables& sv = t.sv();
    ASSERT_LE(sv.intPlaylistCount(), PlaylistQueue::kCapacity) << step;
    ASSERT_EQ(t.lstPlayList.ListCount(), sv.intPlaylistCount()) << step;
    for (int i = 0; i < sv.intPlaylistCount(); ++i)
        ASSERT_EQ(t.lstPlayList.List(i), sv.arrPlaylist.at(i).name) << step << " row " << i;
}

void writeFile(const QString& path, const QByteArray& content) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
}

// Mix files of every shape, read into empty, half-full and nearly full queues: the queue
// never passes its table, a read adds at most 100 entries, and only lines that hold a
// separator become entries.
TEST(GeneratedInput, MixFilesNeverOverrunTheQueue) {
    TestEngine t;
    const QString path = t.appPath() + QStringLiteral("/Mixes/generated.pla");
    InputGenerator input(kSeed, {QStringLiteral("','"), QStringLiteral("'"),
                                 QStringLiteral("(video) - "), QStringLiteral("(mix) - "),
                                 QStringLiteral(".mp3"), QStringLiteral("/music/Rock/")});
    for (int step = 0; step < 600; ++step) {
        QByteArray content;
        const int lines = input.below(step % 10 == 0 ? 300 : 12);
        for (int i = 0; i < lines; ++i)
            content += input.bytes(14) + (input.chance(50) ? "\r\n" : "\n");
        if (step % 151 == 0) content += QByteArray(100000, 'a') + "','b'";
        writeFile(path, content);
        if (t.sv().intPlaylistCount() > 990 || input.chance(5)) emptyQueue(t);
        const int before = t.sv().intPlaylistCount();
        LoadMix(t.dj(), path);
        const int added = t.sv().intPlaylistCount() - before;
        ASSERT_GE(added, 0) << step;
        ASSERT_LE(added, kMaxMixLines) << step;
        if (!content.contains("','")) {
            ASSERT_EQ(added, 0) << step;
        }
        expectQueueInStep(t, step);
    }
    const int before = t.sv().intPlaylistCount();
    LoadMix(t.dj(), t.appPath() + QStringLiteral("/Mixes/missing.pla"));
    EXPECT_EQ(t.sv().intPlaylistCount(), before);
}

// Coordinate strings of every shape give a full outline table or a typed failure; design
// pixels at 15 twips per pixel are screen pixels, the offsets move only the given points,
// and the rest of the table is the window's corner.
TEST(GeneratedInput, OutlineStringsGiveAFullTableOrAFailure) {
    TestEngine t;
    Engine& dj = t.dj();
    t.sv().intTwipsPerPixelX = t.sv().intTwipsPerPixelY = 15;
    InputGenerator input(kSeed + 1, {QStringLiteral(","), QStringLiteral(", "),
                                     QStringLiteral(" ,"), QStringLiteral(",,")});
    MemoryWindow window;
    for (int step = 0; step < 2000; ++step) {
        QStringList pieces;
        const int count = step % 50 == 0 ? 2000 + input.below(5) : input.below(40);
        const bool numbersOnly = input.chance(60);
        for (int i = 0; i < count; ++i)
            pieces << (numbersOnly ? QString::number(input.below(3000)) : input.text(2));
        const QString coordinates = pieces.join(u',');
        // Even offsets: a half rounds to the even neighbour, so an odd one would move it.
        const int dx = 2 * (input.below(100) - 50);
        const int dy = 2 * (input.below(100) - 50);
        try {
            const QList<QPoint> plain = PolygonTable(dj, coordinates, 0, 0, false);
            const QList<QPoint> moved = PolygonTable(dj, coordinates, dy, dx, false);
            ASSERT_EQ(plain.size(), kPolygonPoints) << step;
            ASSERT_LE(count, 2 * kPolygonPoints) << step;
            const int given = static_cast<int>((coordinates.count(u',') + 2) / 2);
            for (int i = 0; i < kPolygonPoints; ++i) {
                if (i >= given) {
                    ASSERT_EQ(plain[i], QPoint(0, 0)) << step << " point " << i;
                    ASSERT_EQ(moved[i], QPoint(0, 0)) << step << " point " << i;
                } else {
                    const bool hasY = 2 * i + 1 <= coordinates.count(u',');
                    ASSERT_EQ(moved[i].x(), plain[i].x() + dx) << step << " point " << i;
                    ASSERT_EQ(moved[i].y(), hasY ? plain[i].y() + dy : 0) << step << " point " << i;
                }
            }
            if (numbersOnly)
                for (int i = 0; i < count; ++i) {
                    const QPoint& point = plain[i / 2];
                    ASSERT_EQ(i % 2 == 0 ? point.x() : point.y(), pieces[i].toInt()) << step;
                }
            CreatePolygon(dj, window, coordinates, dy, dx, input.chance(50));
        } catch (const Failure& failure) {
            const int number = failure.number();
            ASSERT_TRUE(number == kTypeMismatch || number == kOverflow ||
                        number == kSubscriptOutOfRange)
                << step << ": " << number;
            if (count > 2 * kPolygonPoints) {
                ASSERT_EQ(number, kSubscriptOutOfRange) << step;
            }
            if (numbersOnly && count > 0 && count <= 2 * kPolygonPoints) ADD_FAILURE() << step;
        }
    }
}

// A few random edits to the built-in DJ: whatever the reader accepts is handed on as it is,
// whatever it refuses is replaced by the built-in DJ with one line in the error log.
TEST(GeneratedInput, DJDescriptionsAreUsedAsTheyAreOrReplacedWithOneLogLine) {
    TestEngine t;
    const QString builtIn = fallbackDJText();
    ASSERT_EQ(djRecordProblem(builtIn), QString());
    InputGenerator input(kSeed + 2, {QStringLiteral("<"), QStringLiteral(">"), QStringLiteral("</"),
                                     QStringLiteral("'"), QStringLiteral("Packs:"),
                                     QStringLiteral("<DJ lastSaved='"), QStringLiteral("</DJ>"),
                                     QStringLiteral("-")});
    int accepted = 0;
    for (int step = 0; step < 2000; ++step) {
        QString description = input.chance(10) ? input.text(30) : withPackSuffix(builtIn);
        for (int edits = input.below(4); edits > 0; --edits) {
            const int at = input.below(static_cast<int>(description.size()) + 1);
            switch (input.below(3)) {
                case 0:
                    description.insert(at, input.text(2));
                    break;
                case 1:
                    description.remove(at, input.below(8));
                    break;
                default:
                    description.insert(at, description.mid(at, input.below(60)));
            }
        }
        const qsizetype logged = t.fakes().errorLog.entries().size();
        const QString used = usableDJ(t.dj(), description, QStringLiteral("a test"));
        if (djRecordProblem(description).isEmpty()) {
            ++accepted;
            ASSERT_EQ(used, description) << step;
            ASSERT_EQ(t.fakes().errorLog.entries().size(), logged) << step;
        } else {
            ASSERT_EQ(used, builtIn) << step;
            ASSERT_EQ(t.fakes().errorLog.entries().size(), logged + 1) << step;
        }
    }
    EXPECT_GT(accepted, 300) << "edits that keep the record valid are found too";
}

// The pack list after "Packs:" is read back entry by entry, spaces trimmed, whatever the
// entries hold; an index before or past the list gives empty text.
TEST(GeneratedInput, PackEntriesAreReadBackAsWritten) {
    InputGenerator input(kSeed + 3,
                         {QStringLiteral(" "), QStringLiteral("Default"), QStringLiteral("<DJ>")});
    for (int step = 0; step < 5000; ++step) {
        QStringList packs;
        for (int n = input.below(6); n > 0; --n)
            packs << input.text(4).remove(u';').remove(QStringLiteral("Packs:"));
        QString head = input.text(6);
        while (head.contains(QStringLiteral("Packs:"))) head.remove(QStringLiteral("Packs:"));
        const QString description = head + QStringLiteral("Packs:") + packs.join(u';');
        for (int i = -1; i <= packs.size(); ++i) {
            const QString pack = GetPacks(description, i);
            if (i < 0 || i >= std::max<qsizetype>(packs.size(), 1)) {
                ASSERT_EQ(pack, QString()) << step << " pack " << i;
                continue;
            }
            const QString written = packs.isEmpty() ? QString() : packs[i];
            ASSERT_FALSE(pack.startsWith(u' ') || pack.endsWith(u' ')) << step;
            ASSERT_TRUE(written.contains(pack)) << step << " pack " << i;
            if (written.count(u' ') == written.size()) {
                ASSERT_EQ(pack, QString()) << step;
            }
        }
        ASSERT_EQ(GetPacks(head, 0), QString()) << step;
    }
}

// The background rewrite on any stage DJ: the stage always ends with a DJ it can draw, the
// description does not grow, and the stage movie gets exactly the stage's description.
TEST(GeneratedInput, TheBackgroundRewriteAlwaysLeavesADrawableDJ) {
    TestEngine t;
    Engine& dj = t.dj();
    sharedVariables& sv = t.sv();
    FakeMovieHost& stage = t.movie(QStringLiteral("swfNewGrooza"));
    const QString builtIn = withPackSuffix(fallbackDJText());
    InputGenerator input(kSeed + 4,
                         {QStringLiteral("<backgroundIndex>"), QStringLiteral("</backgroundIndex>"),
                          QStringLiteral(";"), QStringLiteral("Packs:")});
    for (int step = 0; step < 3000; ++step) {
        sv.strCurrentDJ = input.chance(50) ? builtIn : input.text(20);
        if (input.chance(50))
            sv.strCurrentDJ.insert(input.below(static_cast<int>(sv.strCurrentDJ.size()) + 1),
                                   input.text(3));
        sv.strBackgroundList = input.text(8);
        sv.strBackgroundIndex = input.chance(50) ? QString::number(input.below(12)) : input.text(2);
        const QString before = sv.strCurrentDJ;
        stage.clearLog();
        SetRandomBackground(dj);
        const QStringList sent = stage.writes(QStringLiteral("_level0.xmlString"));
        if (sent.isEmpty()) {
            ASSERT_EQ(sv.strCurrentDJ, before) << step;
            continue;
        }
        ASSERT_EQ(sent, QStringList{sv.strCurrentDJ}) << step;
        ASSERT_EQ(djRecordProblem(sv.strCurrentDJ), QString()) << step;
        ASSERT_LE(sv.strCurrentDJ.size(), std::max(before.size(), builtIn.size()) + 10) << step;
    }
}

// Names of every shape: a name too short for an extension is refused with the invalid-argument
// failure; otherwise the display name turns back into the same path, and artist and title
// split a name at its first " - " and join to it again.
TEST(GeneratedInput, TrackNamesSplitAndRoundTrip) {
    InputGenerator input(
        kSeed + 5, {QStringLiteral(" - "), QStringLiteral("-"), QStringLiteral("(video) - "),
                    QStringLiteral("(mix) - "), QStringLiteral(".mp3"), QStringLiteral(".mpg"),
                    QStringLiteral(".MPG"), QStringLiteral(".pla"), QStringLiteral("/"),
                    QStringLiteral("Artist")});
    for (int step = 0; step < 10000; ++step) {
        const QString folder = QStringLiteral("/music/") + input.text(2).remove(u'/') + u'/';
        const QString file = input.text(6).remove(u'/');
        const QString path = folder + file;

        const QString artist = GetArtistName(file);
        const QString title = GetTitle(file);
        if (file.contains(QStringLiteral(" - "))) {
            ASSERT_EQ(artist + QStringLiteral(" - ") + title, file) << step;
            ASSERT_FALSE(artist.contains(QStringLiteral(" - "))) << step;
        } else {
            ASSERT_EQ(artist, QStringLiteral("Unspecified")) << step;
            ASSERT_EQ(title, file) << step;
        }

        if (file.size() < 4) {
            try {
                trackName(path);
                ADD_FAILURE() << step << ": a name of " << file.size() << " characters";
            } catch (const Failure& failure) {
                ASSERT_EQ(failure.number(), kInvalidArgument) << step;
            }
            continue;
        }
        const QString name = trackName(path);
        ASSERT_TRUE(file.startsWith(name)) << step;
        ASSERT_EQ(GetTrackPath(QString(), path), folder) << step;
        const FileKind kind = fileKind(path, LetterCase::Exact, ExtensionDot::Required);
        const QString shown = displayName(path);
        ASSERT_TRUE(shown.endsWith(name)) << step;
        // The pick rebuilds the path from the shown name; names that carry a prefix of their
        // own cannot come back whole.
        if (kind != FileKind::Other && !name.contains(QStringLiteral("(video)")) &&
            !name.contains(QStringLiteral("(mix)"))) {
            const FileKind shownAs = shownKind(shown, LetterCase::Exact);
            ASSERT_EQ(folder + withoutPrefix(shown, shownAs) + dottedExtension(shownAs), path)
                << step;
        }
    }
}

// An engine playing a small library, for the command tests.
class GeneratedCommands : public ::testing::Test {
protected:
    GeneratedCommands() : dj(t.dj()), sv(t.sv()) {
        for (const char* genre : {"Rock", "Jazz"}) {
            const QString folder = t.musicRoot() + u'/' + QLatin1String(genre);
            QDir().mkpath(folder);
            for (int i = 0; i < 6; ++i)
                QFile(folder + QStringLiteral("/Band %1 - Song.mp3").arg(i))
                    .open(QIODevice::WriteOnly);
            t.store().WriteSetting(QStringLiteral("Folders"), folder, QLatin1String(genre));
        }
        installSelection(dj);
        installPlayback(dj);
        frmMainDJ_Load(dj);
        PlayTrack(dj);
    }

    void tick(int ticks) {
        for (int i = 0; i < ticks; ++i) {
            t.hosts().advance(10);
            DJTimer_Timer(dj);
        }
        QCoreApplication::processEvents();
    }

    TestEngine t;
    Engine& dj;
    sharedVariables& sv;
};

// Commands of the controller movie with arguments of every shape, between ticks of the show:
// the queue stays in step with its box and within its table, and the players never play
// above full volume.
TEST_F(GeneratedCommands, ControllerCommandsKeepTheQueueAndVolumeSound) {
    const QStringList commands = {
        "swfPlay",       "swfPause",        "swfStop",        "swfSkip",
        "swfRewind",     "swfScrubberMove", "swfScrubberPos", "swfVolume",
        "swfVolumeUp",   "swfVolumeDown",   "VolumeUp2",      "VolumeDown2",
        "swfBegin",      "swfEnd",          "swfClear",       "swfExplicit",
        "swfRequest",    "swfPlaySongNext", "swfMoveUp",      "swfMoveDown",
        "swfRemoveSong", "SongList",        "swfSearch",      "swfFX",
        "swfHide",       "swfMinimize",     "swfUnknown",     "",
    };
    InputGenerator input(kSeed + 6, {QStringLiteral("undefined"), QStringLiteral("NaN"),
                                     QStringLiteral("Infinity"), QStringLiteral("100")});
    for (int step = 0; step < 1000; ++step) {
        if (input.chance(30)) {
            t.lstPickList.setListIndex(input.below(t.lstPickList.ListCount() + 1) - 1);
            t.lstPlayList.setListIndex(input.below(t.lstPlayList.ListCount() + 1) - 1);
        }
        const QString command = commands[input.below(static_cast<int>(commands.size()))];
        swfController_FSCommand(dj, command, input.text(3));
        if (input.chance(20)) tick(input.below(50));
        expectQueueInStep(t, step);
        // The fade rests a track 2 above its target; the players take no more than full.
        ASSERT_LE(sv.intCurrentVolume, 2) << step << " after " << command.toStdString();
        ASSERT_LE(dj.objCurrentPlayer->Volume(), 0) << step;
        ASSERT_FALSE(sv.blnQuitRequested) << step;
    }
}

// Commands of the stage and pulse movies with arguments of every shape: a reported scene is
// taken only when it is a number, and the stage's DJ always carries its pack list.
TEST_F(GeneratedCommands, StageCommandsKeepTheSceneAndTheDJSound) {
    const QStringList commands = {"swfDefaultScene", "swfSceneIndex", "swfBGChange",
                                  "swfOpenPanel",    "Save",          "Close",
                                  "StoreXML",        "swfUnknown",    ""};
    const QString builtIn = fallbackDJText();
    InputGenerator input(kSeed + 7, {QStringLiteral("<backgroundIndex>0</backgroundIndex>"),
                                     QStringLiteral("Packs:"), QStringLiteral(";")});
    for (int step = 0; step < 3000; ++step) {
        const QString command = commands[input.below(static_cast<int>(commands.size()))];
        QString args = input.text(3);
        if (command == QLatin1String("StoreXML") && input.chance(70))
            args = QString(builtIn).insert(input.below(static_cast<int>(builtIn.size())), args);
        const int sceneBefore = sv.intSceneIndex;
        swfNewGrooza_FSCommand(dj, command, args);
        if (command == QLatin1String("swfSceneIndex")) {
            bool isNumber = false;
            const int scene = args.trimmed().toInt(&isNumber);
            ASSERT_EQ(sv.intSceneIndex, isNumber ? scene : sceneBefore) << step;
        }
        if (command == QLatin1String("StoreXML")) {
            ASSERT_TRUE(sv.strCurrentDJ.contains(QStringLiteral("Packs:"))) << step;
        }
        swfPulse_FSCommand(dj, input.chance(30)   ? QStringLiteral("swfBannerControls")
                               : input.chance(10) ? QStringLiteral("Minimize")
                                                  : input.text(2));
        if (input.chance(20)) tick(input.below(30));
    }
}

// One request line for the control socket and what must come back: the exact error for a
// request built whole (or with one fault of its own), any documented reply for the rest.
struct SocketLine {
    QByteArray text;
    QString error;
    QJsonValue requestId = QJsonValue::Undefined;
};

// The answer a whole request's words call for.
QString answerFor(const QStringList& words) {
    static const QStringList movies = {"controller", "swfController", "stage",
                                       "swfPlayer2", "splash",        "swfDJPreview"};
    static const QStringList values = {"currentTrack", "nextTrack", "playState", "position",
                                       "queue",        "genre",     "scene",     "volume"};
    const QString& name = words.first();
    if (name == QLatin1String("get")) {
        if (words.size() != 2) return kWrongArguments;
        return values.contains(words[1]) ? kSuccess : kUnknownProperty;
    }
    if (name == QLatin1String("movie-command")) {
        if (words.size() < 3 || words.size() > 4) return kWrongArguments;
        return movies.contains(words[1]) ? kSuccess : kUnknownMovie;
    }
    if (name == QLatin1String("observe")) {
        const QStringList known = showEventNames();
        for (const QString& event : words.mid(1))
            if (!known.contains(event)) return kUnknownEvent;
        return kSuccess;
    }
    return kUnknownCommand;
}

SocketLine socketLine(InputGenerator& input, int id) {
    static const QStringList names = {"get", "observe", "movie-command", "Get", "play", ""};
    static const QStringList words = {
        "controller",   "swfController", "stage",         "swfPlayer2",    "splash",
        "swfDJPreview", "jukebox",       "currentTrack",  "nextTrack",     "playState",
        "position",     "queue",         "genre",         "scene",         "volume",
        "Volume",       "mood",          "track-started", "scene-changed", "crossfade-started",
        "applause",     "swfVolume",     "swfSceneIndex", "swfNoSuch",     "",
    };
    QStringList command{names[input.below(static_cast<int>(names.size()))]};
    // Odd words pass through UTF-8 first: a lone surrogate has no JSON text to send.
    for (int i = input.below(5); i > 0; --i)
        command << (input.chance(85) ? words[input.below(static_cast<int>(words.size()))]
                                     : QString::fromUtf8(input.text(2).toUtf8()));
    QJsonObject request{{"command", QJsonArray::fromStringList(command)}};
    SocketLine line;
    line.error = answerFor(command);
    if (input.chance(80)) line.requestId = id;
    switch (input.below(8)) {
        case 0: {  // an id that is no whole number
            const QJsonValue bad[] = {2.5, "7", true, QJsonValue::Null, QJsonArray{1}};
            request.insert("request_id", bad[input.below(static_cast<int>(std::size(bad)))]);
            return {QJsonDocument(request).toJson(QJsonDocument::Compact), kBadRequestId,
                    QJsonValue::Undefined};
        }
        case 1: {  // a command that is no array of strings
            const QJsonValue bad[] = {QJsonArray{},
                                      "get",
                                      QJsonArray{1},
                                      QJsonArray{"get", 2},
                                      QJsonObject{{"get", "scene"}},
                                      QJsonValue::Null};
            const int which = input.below(static_cast<int>(std::size(bad)) + 1);
            if (which < static_cast<int>(std::size(bad)))
                request.insert("command", bad[which]);
            else
                request.remove("command");
            line.error = kBadCommand;
            break;
        }
        case 2: {  // valid JSON that is no object
            const char* bad[] = {"[]", "\"get\"", "5", "null", "[{\"command\":[\"get\"]}]"};
            return {bad[input.below(static_cast<int>(std::size(bad)))], kNotAnObject,
                    QJsonValue::Undefined};
        }
        default:
            if (input.chance(20))
                request.insert("extra", QString::fromUtf8(input.text(2).toUtf8()));
    }
    if (!line.requestId.isUndefined()) request.insert("request_id", line.requestId);
    line.text = QJsonDocument(request).toJson(QJsonDocument::Compact);
    return line;
}

// Cuts, splices or replaces a line so that it is near a request but anything may come back.
QByteArray damagedLine(InputGenerator& input, QByteArray line) {
    switch (input.below(3)) {
        case 0:
            line.truncate(input.below(static_cast<int>(line.size()) + 1));
            break;
        case 1:
            line.insert(input.below(static_cast<int>(line.size()) + 1), input.bytes(3));
            break;
        default:
            line = input.bytes(8);
    }
    return line.replace('\n', ' ');
}

// Thousands of request lines of every shape in one stream: every line that is not blank gets
// exactly one reply, in order, with a documented error; a line built whole gets the reply its
// words call for; an id is echoed only when the line carried it; and the connection still
// answers afterwards.
TEST(GeneratedInput, EverySocketLineGetsOneDocumentedReply) {
    const QStringList documented = {kSuccess,        kInvalidJson,  kNotAnObject,
                                    kBadCommand,     kBadRequestId, kUnknownCommand,
                                    kWrongArguments, kUnknownMovie, kUnknownProperty,
                                    kUnknownEvent,   kLineTooLong};
    TestEngine t;
    RemoteServer server(t.dj());
    const QString socketPath = t.appPath() + QStringLiteral("/control");
    QString problem;
    ASSERT_TRUE(server.listen(socketPath, &problem)) << problem.toStdString();
    for (uint32_t seed = kSeed + 8; seed < kSeed + 11; ++seed) {
        InputGenerator input(seed, {"{", "}", "[", "]", ",", ":", "\"", "\"command\"",
                                    "\"request_id\"", "\"get\"", "true", "null", "\\u0000"});
        QLocalSocket client;
        client.connectToServer(socketPath);
        ASSERT_TRUE(client.waitForConnected(1000));
        QByteArray stream;
        std::vector<SocketLine> sent;
        for (int i = 0; i < 3000; ++i) {
            SocketLine line = socketLine(input, i);
            if (input.chance(25)) line = {damagedLine(input, line.text), {}, QJsonValue::Undefined};
            if (input.chance(5))
                line = {QByteArray(input.below(4), ' '), {}, QJsonValue::Undefined};
            if (i % 1000 == 999)
                line = {QByteArray(kMaxLineBytes + 1 + input.below(3000), '['), kLineTooLong,
                        QJsonValue::Undefined};
            stream += line.text + (input.chance(20) ? "\r\n" : "\n");
            if (!line.text.trimmed().isEmpty()) sent.push_back(line);
        }
        client.write(stream);
        QList<QByteArray> replies;
        ASSERT_TRUE(waitUntil(
            [&] {
                while (client.canReadLine()) {
                    const QByteArray reply = client.readLine();
                    if (!reply.contains("\"event\"")) replies.append(reply);
                }
                return replies.size() >= static_cast<qsizetype>(sent.size());
            },
            30000))
            << seed << ": " << replies.size() << " of " << sent.size() << " replies";
        for (size_t i = 0; i < sent.size(); ++i) {
            const QByteArray& reply = replies[static_cast<qsizetype>(i)];
            const std::string where = std::to_string(seed) + " line " + std::to_string(i) + ": " +
                                      sent[i].text.left(200).toStdString();
            ASSERT_TRUE(reply.endsWith('\n') && reply.count('\n') == 1) << where;
            const QJsonObject object = QJsonDocument::fromJson(reply).object();
            const QString error = object.value("error").toString();
            ASSERT_TRUE(documented.contains(error)) << where << " -> " << reply.toStdString();
            for (const QString& key : object.keys())
                ASSERT_TRUE(key == "error" || key == "request_id" || key == "data") << where;
            const QJsonValue id = object.value("request_id");
            if (!sent[i].error.isEmpty()) {
                ASSERT_EQ(error, sent[i].error) << where;
                ASSERT_EQ(id, sent[i].requestId) << where;
            } else if (!id.isUndefined()) {
                ASSERT_EQ(QJsonDocument::fromJson(sent[i].text).object().value("request_id"), id)
                    << where;
            }
        }
        ASSERT_EQ(replies.size(), static_cast<qsizetype>(sent.size())) << seed;
        client.write(R"({"command":["get","scene"],"request_id":-1})"
                     "\n");
        ASSERT_TRUE(waitUntil([&] { return client.canReadLine(); }, 5000)) << seed;
        EXPECT_EQ(QJsonDocument::fromJson(client.readLine()).object().value("request_id"), -1)
            << seed;
    }
    EXPECT_TRUE(t.fakes().errorLog.entries().isEmpty());
}

}  // namespace
