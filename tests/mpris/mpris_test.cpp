/*
 * Drives the MPRIS service of a DJ show over a real session bus and compares what a client reads
 * or hears there with the state of the engine behind it. The fixture builds the engine on fakes,
 * loads the main form, then registers the service and calls it through a second connection. Tests
 * act from either side: through bus calls, or on the controller directly and then waiting for the
 * signal. Service and client share one thread, so anything that waits for an answer has to keep
 * the event loop running.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

#include "app/startup.h"
#include "controller/controller_commands.h"
#include "mpris/mpris_service.h"
#include "support/test_engine.h"
#include "support/wait.h"

namespace {

const QString kPlayer = QStringLiteral("org.mpris.MediaPlayer2.Player");
const QString kRoot = QStringLiteral("org.mpris.MediaPlayer2");

/// Collects the PropertiesChanged signals of the player interface.
class ChangeRecorder : public QObject {
    Q_OBJECT
public:
    // One map per signal, in order of arrival. Names that were only invalidated, without a new
    // value, are not kept.
    QList<QVariantMap> changes;
public Q_SLOTS:
    // The SLOT() text in listen() names this signature, so both must change together; otherwise
    // the connection fails and listen() returns false.
    void propertiesChanged(const QString& interface, const QVariantMap& changed,
                           const QStringList&) {
        if (interface == kPlayer) changes << changed;
    }
};

/// A show on fakes with three tracks in one genre, offered on the session bus, and a client
/// of its own connection, so that every call really crosses the bus.
class Mpris : public ::testing::Test {
protected:
    void SetUp() override {
        // A skip in SetUp keeps the test body from running, but TearDown is still called.
        if (!QDBusConnection::sessionBus().isConnected())
            GTEST_SKIP() << "no session bus (run the test under dbus-run-session)";
        const QString folder = t.musicRoot() + QStringLiteral("/Rock");
        QDir().mkpath(folder);
        // Opening for writing is enough to create the files. They stay empty, so the artist and
        // title that the tests expect can only come from the file names.
        for (const char* name : {"Band - First.mp3", "Band - Second.mp3", "Band - Third.mp3"})
            QFile(folder + u'/' + QLatin1String(name)).open(QIODevice::WriteOnly);
        t.store().WriteSetting(QStringLiteral("Folders"), folder, QStringLiteral("Rock"));
        // Both players get the same length in seconds, so the tests need not know which one takes
        // the first track.
        for (const char* name : {"ctlPlayer", "ctlPlayer2"})
            t.player(QLatin1String(name)).setNextDuration(180);
        frmMainDJ_Load(dj);
        ASSERT_TRUE(service.registerOn(QDBusConnection::sessionBus()));
        ASSERT_TRUE(client.isConnected());
    }
    void TearDown() override {
        // Qt keeps named connections for the whole process. Without this, the next test would be
        // handed this same connection by its name.
        QDBusConnection::disconnectFromBus(QStringLiteral("mpris-test-client"));
    }

    /// `recorder` hears every PropertiesChanged the service sends.
    bool listen(ChangeRecorder& recorder) {
        // An empty service name matches any sender, so path, interface and signal name do the
        // filtering.
        return client.connect(QString(), QLatin1String(kMprisObjectPath),
                              QStringLiteral("org.freedesktop.DBus.Properties"),
                              QStringLiteral("PropertiesChanged"), &recorder,
                              SLOT(propertiesChanged(QString, QVariantMap, QStringList)));
    }
    // Returns error replies as well, including the one for a timeout after 5 seconds. A refused
    // call does not fail the test by itself; callers that care check the type.
    QDBusMessage call(const QString& interface, const QString& method,
                      const QVariantList& args = {}) {
        QDBusMessage message = QDBusMessage::createMethodCall(
            QLatin1String(kMprisBusName), QLatin1String(kMprisObjectPath), interface, method);
        message.setArguments(args);
        // The service answers from this thread's event loop, which the call must keep running.
        return client.call(message, QDBus::BlockWithGui, 5000);
    }
    QVariant get(const QString& interface, const QString& name) {
        const QDBusMessage reply = call(QStringLiteral("org.freedesktop.DBus.Properties"),
                                        QStringLiteral("Get"), {interface, name});
        EXPECT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
        // Get wraps its result in a D-Bus variant, which is unpacked here. An error reply holds no
        // such variant, so the caller then sees an invalid QVariant.
        return reply.arguments().value(0).value<QDBusVariant>().variant();
    }
    // Writes to the player interface only. The value is wrapped in QDBusVariant because Set takes
    // a variant; a bare double would give the call a different signature.
    void set(const QString& name, const QVariant& value) {
        const QDBusMessage reply =
            call(QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Set"),
                 {kPlayer, name, QVariant::fromValue(QDBusVariant(value))});
        EXPECT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
    }
    QString status() { return get(kPlayer, QStringLiteral("PlaybackStatus")).toString(); }
    QVariantMap metadata() {
        // A map nested in a variant arrives as a still packed QDBusArgument, which toMap() would
        // not unpack.
        return qdbus_cast<QVariantMap>(get(kPlayer, QStringLiteral("Metadata")));
    }
    // Looked up afresh on each call, since a track change may make the other player the current
    // one. The cast relies on the engine having been built on fakes.
    FakePlayer& current() { return static_cast<FakePlayer&>(*dj.objCurrentPlayer); }

    // The order of these members matters: dj refers into t and service is built on dj, so t must
    // be created first and destroyed last.
    TestEngine t;
    Engine& dj = t.dj();
    MprisService service{dj};
    QDBusConnection client = QDBusConnection::connectToBus(QDBusConnection::SessionBus,
                                                           QStringLiteral("mpris-test-client"));
};

TEST_F(Mpris, PlayStartsATrackThatTheMetadataDescribes) {
    EXPECT_EQ(status(), "Stopped");
    EXPECT_EQ(metadata().value(QStringLiteral("mpris:trackid")).value<QDBusObjectPath>().path(),
              "/org/mpris/MediaPlayer2/TrackList/NoTrack");

    call(kPlayer, QStringLiteral("Play"));
    ASSERT_EQ(current().PlayState(), MediaPlayer::kPlaying);
    EXPECT_EQ(status(), "Playing");
    const QVariantMap track = metadata();
    const QString path = dj.sv.strCurrentTrackPath;
    EXPECT_EQ(track.value(QStringLiteral("xesam:url")).toString(),
              QUrl::fromLocalFile(path).toString());
    EXPECT_EQ(track.value(QStringLiteral("xesam:title")).toString(), dj.sv.strSongTitle);
    EXPECT_FALSE(dj.sv.strSongTitle.isEmpty());
    EXPECT_EQ(track.value(QStringLiteral("xesam:artist")).toStringList(),
              QStringList{QStringLiteral("Band")});
    EXPECT_EQ(track.value(QStringLiteral("xesam:genre")).toStringList(),
              QStringList{QStringLiteral("Rock")});
    // MPRIS counts in microseconds: the 180 seconds given to the fake players become 180,000,000.
    EXPECT_EQ(track.value(QStringLiteral("mpris:length")).toLongLong(), 180'000'000);
    EXPECT_TRUE(track.value(QStringLiteral("mpris:trackid"))
                    .value<QDBusObjectPath>()
                    .path()
                    .startsWith(QStringLiteral("/org/djgrooza/track/")));

    current().setCurrentPosition(12.5);
    EXPECT_EQ(get(kPlayer, QStringLiteral("Position")).toLongLong(), 12'500'000);
}

TEST_F(Mpris, PauseAndPlayAskOnlyForTheirStateWhilePlayPauseAndStopPressTheButtons) {
    call(kPlayer, QStringLiteral("Play"));
    const QString first = dj.sv.strCurrentTrackPath;
    // Each row starts from the state the row before it left. A repeated Play or Pause changes
    // nothing, PlayPause toggles, and Pause after Stop stays at Stopped.
    const struct {
        const char* method;
        const char* status;
    } steps[] = {
        {"Play", "Playing"}, {"Pause", "Paused"},     {"Pause", "Paused"},
        {"Play", "Playing"}, {"PlayPause", "Paused"}, {"PlayPause", "Playing"},
        {"Stop", "Stopped"}, {"Pause", "Stopped"},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.method);
        call(kPlayer, QLatin1String(step.method));
        EXPECT_EQ(status(), QLatin1String(step.status));
        EXPECT_EQ(dj.sv.strCurrentTrackPath, first);
    }
    EXPECT_EQ(dj.objOtherPlayer->PlayState(), MediaPlayer::kStopped);
}

TEST_F(Mpris, NextSkipsToAnotherTrackAndTheChangeIsAnnounced) {
    ChangeRecorder recorder;
    // Listening starts before Play, so that the first recorded change is the one that reports
    // Playing.
    ASSERT_TRUE(listen(recorder));
    call(kPlayer, QStringLiteral("Play"));
    const QString first = dj.sv.strCurrentTrackPath;
    call(kPlayer, QStringLiteral("Next"));
    const QString second = dj.sv.strCurrentTrackPath;
    EXPECT_NE(second, first);
    EXPECT_EQ(current().FileName(), second);

    // A skip made on the controller itself is announced too.
    swfController_FSCommand(dj, QStringLiteral("swfSkip"), QString());
    const QString third = dj.sv.strCurrentTrackPath;
    ASSERT_NE(third, second);
    // Searches all the changes, as a signal may carry other properties only. Without Metadata the
    // cast gives an empty map, which matches no path.
    const auto announced = [&](const QString& path) {
        for (const QVariantMap& change : recorder.changes) {
            const QVariantMap track =
                qdbus_cast<QVariantMap>(change.value(QStringLiteral("Metadata")));
            if (track.value(QStringLiteral("xesam:url")) == QUrl::fromLocalFile(path).toString())
                return true;
        }
        return false;
    };
    EXPECT_TRUE(waitUntil([&] { return announced(third); }));
    // Needs no wait of its own: the bus delivers one sender's signals in order, so the earlier
    // skip has arrived by now.
    EXPECT_TRUE(announced(second));
    EXPECT_EQ(recorder.changes.first().value(QStringLiteral("PlaybackStatus")), "Playing");

    // Nothing changes while the track plays on: nothing more is announced.
    const qsizetype announcements = recorder.changes.size();
    // The condition never holds, so this just runs the event loop for the full time, giving a
    // stray signal the chance to arrive.
    waitUntil([] { return false; }, 600);
    EXPECT_EQ(recorder.changes.size(), announcements);
}

TEST_F(Mpris, VolumeMovesTheControllersSliderWithinItsRange) {
    const struct {
        double volume;
        const char* slider;
        double readBack;
    } cases[] = {{0.5, "50", 0.5}, {0.333, "33.3", 0.333}, {1.7, "100", 1}, {-0.2, "0", 0}};
    // The bus uses 0 to 1 and the slider text 0 to 100. So 0.333 becomes "33.3", while 1.7 is held
    // at "100" and reads back as 1.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.volume);
        set(QStringLiteral("Volume"), c.volume);
        EXPECT_EQ(dj.sv.strControllerVolume, QLatin1String(c.slider));
        EXPECT_DOUBLE_EQ(get(kPlayer, QStringLiteral("Volume")).toDouble(), c.readBack);
    }
}

// The slider moved on the controller itself, or by a script: the desktop hears of it too.
TEST_F(Mpris, AVolumeSetOutsideTheBusIsAnnounced) {
    ChangeRecorder recorder;
    ASSERT_TRUE(listen(recorder));
    swfController_FSCommand(dj, QStringLiteral("swfVolume"), QStringLiteral("25"));
    EXPECT_TRUE(waitUntil([&] {
        // The check for an empty list comes first because last() must not be called before a
        // signal has arrived.
        return !recorder.changes.isEmpty() &&
               recorder.changes.last().value(QStringLiteral("Volume")) == 0.25;
    }));
}

TEST_F(Mpris, SeekingMovesTheScrubberAndAStaleTrackIdIsIgnored) {
    call(kPlayer, QStringLiteral("Play"));
    const QVariant id = metadata().value(QStringLiteral("mpris:trackid"));
    call(kPlayer, QStringLiteral("SetPosition"), {id, qlonglong(30'000'000)});
    EXPECT_DOUBLE_EQ(current().CurrentPosition(), 30);
    // Seek is relative where SetPosition is absolute: 30 seconds less 10 gives 20.
    call(kPlayer, QStringLiteral("Seek"), {qlonglong(-10'000'000)});
    EXPECT_DOUBLE_EQ(current().CurrentPosition(), 20);

    const QVariant stale =
        QVariant::fromValue(QDBusObjectPath(QStringLiteral("/org/djgrooza/track/gone")));
    call(kPlayer, QStringLiteral("SetPosition"), {stale, qlonglong(5'000'000)});
    EXPECT_DOUBLE_EQ(current().CurrentPosition(), 20);

    const QString path = dj.sv.strCurrentTrackPath;
    // From 20 seconds, 600 more leads to 620, beyond the track's 180.
    call(kPlayer, QStringLiteral("Seek"), {qlonglong(600'000'000)});
    EXPECT_NE(dj.sv.strCurrentTrackPath, path) << "past the end is a skip";
}

TEST_F(Mpris, TheApplicationNamesItselfRaisesTheStageAndQuits) {
    EXPECT_EQ(get(kRoot, QStringLiteral("Identity")).toString(), "DJ Grooza");
    EXPECT_EQ(get(kRoot, QStringLiteral("DesktopEntry")).toString(), "djgrooza");
    EXPECT_FALSE(get(kRoot, QStringLiteral("HasTrackList")).toBool());
    EXPECT_TRUE(get(kRoot, QStringLiteral("SupportedUriSchemes")).toStringList().isEmpty());

    ASSERT_FALSE(dj.windows.frmMainDJ->Visible());
    dj.windows.frmController->setMinimized(true);
    call(kRoot, QStringLiteral("Raise"));
    EXPECT_TRUE(dj.windows.frmMainDJ->Visible());
    EXPECT_TRUE(dj.sv.blnShowDJ);
    EXPECT_FALSE(t.window(QStringLiteral("frmController")).minimized());

    // The refusal has to reach the client as an error reply, in keeping with the empty list of URI
    // schemes above.
    EXPECT_EQ(call(kPlayer, QStringLiteral("OpenUri"), {QStringLiteral("file:///x.mp3")}).type(),
              QDBusMessage::ErrorMessage);

    // Quit is observed through the engine's flag; the test process itself runs on.
    call(kRoot, QStringLiteral("Quit"));
    EXPECT_TRUE(dj.sv.blnQuitRequested);
}

TEST_F(Mpris, ASecondCopyTakesAnInstanceNameAndNoBusIsNoError) {
    const QString secondBus = QStringLiteral("mpris-test-second");
    {
        MprisService second(dj);
        // The fixture's service already holds the plain name, so the second one, on its own
        // connection, falls back to a name ending in the process id, such as ".instance4711" for
        // process 4711.
        ASSERT_TRUE(second.registerOn(
            QDBusConnection::connectToBus(QDBusConnection::SessionBus, secondBus)));
        EXPECT_EQ(second.busName(), QLatin1String(kMprisBusName) + QStringLiteral(".instance") +
                                        QString::number(QCoreApplication::applicationPid()));
    }
    QDBusConnection::disconnectFromBus(secondBus);

    MprisService offline(dj);
    // A connection object made from an unknown name is simply not connected, which stands in for a
    // desktop without a bus.
    EXPECT_FALSE(offline.registerOn(QDBusConnection(QStringLiteral("no such connection"))));
    EXPECT_TRUE(offline.busName().isEmpty());
    EXPECT_TRUE(t.fakes().messageBox.questions().isEmpty());
}

/// Runs playerctl against the show, keeping the event loop going so that the show can answer.
QString playerctl(const QStringList& args) {
    QProcess process;
    process.start(QStringLiteral("playerctl"),
                  QStringList{QStringLiteral("--player=djgrooza")} + args);
    // QProcess::waitForFinished() would block this thread, and with it the service that playerctl
    // is waiting for. The state leaves NotRunning as soon as start() is called, so the wait cannot
    // end too early.
    EXPECT_TRUE(waitUntil([&] { return process.state() == QProcess::NotRunning; }, 10000));
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

TEST_F(Mpris, PlayerctlFindsAndDrivesTheShow) {
    if (QStandardPaths::findExecutable(QStringLiteral("playerctl")).isEmpty())
        GTEST_SKIP() << "playerctl is not installed";
    playerctl({QStringLiteral("play")});
    EXPECT_EQ(playerctl({QStringLiteral("status")}), "Playing");
    EXPECT_EQ(playerctl({QStringLiteral("metadata"), QStringLiteral("xesam:title")}),
              dj.sv.strSongTitle);
    playerctl({QStringLiteral("volume"), QStringLiteral("0.25")});
    EXPECT_EQ(dj.sv.strControllerVolume, "25");
    playerctl({QStringLiteral("play-pause")});
    EXPECT_EQ(current().PlayState(), MediaPlayer::kPaused);
}

}  // namespace

#include "mpris_test.moc"
