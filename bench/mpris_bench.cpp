/*
 * Times one D-Bus property read between two connections of the same process. The benchmark puts a
 * song on the fake deck, registers an MprisService on the session bus, then calls it repeatedly
 * from a separately named client connection. Without a bus or a registered service it is skipped
 * before any timing starts.
 */
#include <benchmark/benchmark.h>

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>

#include "deck_song.h"
#include "mpris/mpris_service.h"

namespace {

// A desktop client reading the now-playing record: Properties.Get("Metadata") from a second
// connection, through the bus daemon and back, with a track playing on the fake deck. Needs a
// session bus: run the benchmarks under dbus-run-session.
void BM_MprisMetadataRoundTrip(benchmark::State& state) {
    if (!QDBusConnection::sessionBus().isConnected()) {
        state.SkipWithError("no session bus");
        return;
    }
    TestEngine t;
    Engine& dj = t.dj();
    sharedVariables& sv = dj.sv;
    startWithSongOnDeck(t, QStringLiteral("Artist - Song.mp3"), 240);
    sv.strSongTitle = QStringLiteral("Song");
    sv.strCurrentArtist = QStringLiteral("Artist");
    sv.strCurrentGenre = QStringLiteral("Rock");

    MprisService service(dj);
    if (!service.registerOn(QDBusConnection::sessionBus())) {
        state.SkipWithError("the service could not register");
        return;
    }
    const QString clientName = QStringLiteral("mpris-bench-client");
    {
        QDBusConnection client =
            QDBusConnection::connectToBus(QDBusConnection::SessionBus, clientName);
        QDBusMessage get = QDBusMessage::createMethodCall(
            service.busName(), QLatin1String(kMprisObjectPath),
            QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
        get << QStringLiteral("org.mpris.MediaPlayer2.Player") << QStringLiteral("Metadata");
        for (auto _ : state) {
            // The service answers on this same thread, so the wait has to keep the event loop
            // running; a plain blocking call would hold up the reply it waits for.
            const QDBusMessage reply = client.call(get, QDBus::BlockWithGui);
            if (reply.type() != QDBusMessage::ReplyMessage) {
                state.SkipWithError("the Metadata read failed");
                // Leaving only the loop, not the function, lets the client connection still be
                // closed below.
                break;
            }
            benchmark::DoNotOptimize(reply.arguments());
        }
    }
    QDBusConnection::disconnectFromBus(clientName);
}
BENCHMARK(BM_MprisMetadataRoundTrip)->Unit(benchmark::kMicrosecond);

}  // namespace
