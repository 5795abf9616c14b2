/*
 * Answers the guest page's HTTP calls. handle() checks the path, the party code and the call rate
 * in that order, then passes the call to the method for its API name, which replies with a JSON
 * object holding a result or an `error` text. Songs go out under ids made by the guest library,
 * and a request sends such an id back to be looked up there. A request that passes its checks goes
 * into the engine's playlist. The queue reply is cached until a show event drops it.
 */
#include "guest/guest_api.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>
#include <algorithm>

#include "core/convert.h"
#include "core/engine.h"
#include "core/failure.h"
#include "core/file_kinds.h"
#include "core/logging.h"
#include "core/settings_keys.h"
#include "guest/guest_page.h"
#include "library/popularity.h"
#include "library/track_identity.h"
#include "selection/request_queue.h"
#include "settings/settings_store.h"
#include "show/titles.h"

namespace {

// The limit is given in calls per second, so this window has to stay one second long for the two
// to agree.
constexpr qint64 kFloodWindowMs = 1000;

GuestReply json(int status, const QJsonObject& object) {
    return {status, QByteArrayLiteral("application/json"),
            QJsonDocument(object).toJson(QJsonDocument::Compact)};
}

GuestReply error(int status, const QString& message) {
    return json(status, QJsonObject{{QLatin1String("error"), message}});
}

// Control characters would reach the stage's pager and the queue's lines.
QString plainText(const QString& text) {
    // Works on UTF-16 units: the halves of a surrogate pair are neither control nor format
    // characters, so an emoji in a name survives. simplified() then trims the ends and folds inner
    // runs of spaces into one.
    QString plain;
    for (const QChar c : text)
        if (!c.isNonCharacter() && c.category() != QChar::Other_Control &&
            c.category() != QChar::Other_Format)
            plain.append(c);
    return plain.simplified();
}

bool sameFile(const QString& a, const QString& b) {
    // The paths are compared as text after cleaning, so "a//b" equals "a/b", while letter case
    // counts and links are not followed. An empty path matches nothing, not even another empty
    // one.
    return !a.isEmpty() && QDir::cleanPath(a) == QDir::cleanPath(b);
}

}  // namespace

GuestApi::GuestApi(Engine& dj, QString partyCode, QByteArray idKey, GuestLimits limits)
    : m_dj(dj), m_partyCode(std::move(partyCode)), m_library(std::move(idKey)), m_limits(limits) {
    // m_subscriptions is the last member and so is destroyed first, which ends both connections
    // before the cached reply they reset is gone.
    for (auto event : {&ShowEvents::queueChanged, &ShowEvents::trackStarted})
        QObject::connect(&dj.events, event, &m_subscriptions, [this] { m_queueReply.reset(); });
}

GuestReply GuestApi::handle(const GuestCall& call) {
    // The page itself needs no party code and is not counted by flooding().
    if (call.path == QLatin1String("/") || call.path == QLatin1String("/index.html")) {
        if (call.method != "GET") return error(405, QStringLiteral("Only GET here."));
        return {200, QByteArrayLiteral("text/html; charset=utf-8"), guestPage()};
    }
    if (!call.path.startsWith(QLatin1String("/api/")))
        return error(404, QStringLiteral("No such page."));
    // Checked before the call rate, so that a call without the code adds no entry to
    // m_recentCalls.
    if (call.query.queryItemValue(QStringLiteral("party")) != m_partyCode)
        return error(403, QStringLiteral("This page needs the party's code: scan the code on the "
                                         "DJ's screen again."));
    if (flooding(call.client, call.nowMs))
        return error(429, QStringLiteral("Slow down a little, then try again."));

    const bool get = call.method == "GET";
    // Cuts off "/api/", so "/api/songs" gives "songs". A known name called with the wrong method
    // falls through to the 404 below.
    const QString name = call.path.mid(5);
    if (name == QLatin1String("genres") && get) return genres();
    if (name == QLatin1String("songs") && get) return songs(call);
    if (name == QLatin1String("search") && get) return search(call);
    if (name == QLatin1String("queue") && get) return queue();
    if (name == QLatin1String("request") && call.method == "POST") return request(call);
    return error(404, QStringLiteral("No such call."));
}

bool GuestApi::flooding(const QString& client, qint64 nowMs) {
    std::deque<qint64>& calls = m_recentCalls[client];
    while (!calls.empty() && nowMs - calls.front() >= kFloodWindowMs) calls.pop_front();
    // A refused call is not recorded, so it does not lengthen the wait. With a limit of 8 and
    // calls at 0, 10 and so on to 70 ms, one at 500 ms is refused, but one at 1000 ms passes
    // because the call at 0 has left the window.
    if (static_cast<int>(calls.size()) >= m_limits.callsPerSecond) return true;
    calls.push_back(nowMs);
    // A guest who left keeps no memory.
    if (m_recentCalls.size() > 4096) {
        // Sweeps out callers whose last call is at least a window old; the present caller has just
        // been recorded and stays. Erasing can invalidate the `calls` reference, so it must not be
        // used after this point.
        for (auto it = m_recentCalls.begin(); it != m_recentCalls.end();)
            it = it->empty() || nowMs - it->back() >= kFloodWindowMs ? m_recentCalls.erase(it)
                                                                     : std::next(it);
    }
    return false;
}

QJsonObject GuestApi::songObject(const GuestSong& song) const {
    return {{QLatin1String("id"), song.id},
            {QLatin1String("artist"), song.artist},
            {QLatin1String("title"), song.title},
            {QLatin1String("genre"), song.genre},
            {QLatin1String("video"), song.video}};
}

GuestReply GuestApi::genres() {
    return json(200,
                {{QLatin1String("genres"), QJsonArray::fromStringList(m_library.genres(m_dj))}});
}

GuestReply GuestApi::songs(const GuestCall& call) {
    // Full decoding turns escapes back into characters, so "R%26B" is looked up as "R&B". The name
    // is not cleaned by plainText() because the library compares it exactly.
    const QString genre = call.query.queryItemValue(QStringLiteral("genre"), QUrl::FullyDecoded);
    if (genre.size() > m_limits.textLength) return error(400, QStringLiteral("Genre too long."));
    QJsonArray list;
    for (const GuestSong& song : m_library.genreSongs(m_dj, genre, m_limits.listLength))
        list.append(songObject(song));
    return json(200, {{QLatin1String("songs"), list}});
}

GuestReply GuestApi::search(const GuestCall& call) {
    const QString text =
        plainText(call.query.queryItemValue(QStringLiteral("q"), QUrl::FullyDecoded));
    if (text.size() > m_limits.textLength)
        return error(400, QStringLiteral("Search text too long."));
    QJsonArray list;
    // Text that is empty after cleaning gets an empty list. Passed on, it would match every song,
    // since a search without words rejects nothing.
    if (!text.isEmpty()) {
        for (const GuestSong& song : m_library.search(m_dj, text, m_limits.listLength))
            list.append(songObject(song));
    }
    return json(200, {{QLatin1String("songs"), list}});
}

GuestReply GuestApi::queue() {
    // The reply holds nothing about the caller, so one copy serves all guests.
    if (!m_queueReply) m_queueReply = queueNow();
    return *m_queueReply;
}

GuestReply GuestApi::queueNow() {
    const auto& sv = m_dj.sv;
    QJsonValue now = QJsonValue::Null;
    // `now` stays null while there is no current track. Describing the songs here also registers
    // their ids with the library, so a guest can request a song seen only in this reply.
    if (!sv.strCurrentTrackPath.isEmpty())
        now = songObject(m_library.describe(sv.strCurrentTrackPath, sv.strCurrentGenre));
    QJsonArray entries;
    for (const PlaylistEntry& entry : sv.arrPlaylist) {
        QJsonObject song = songObject(m_library.describe(entry.path, entry.genre));
        if (!entry.requester.isEmpty()) song.insert(QLatin1String("guest"), entry.requester);
        entries.append(song);
    }
    return json(200, {{QLatin1String("now"), now}, {QLatin1String("queue"), entries}});
}

bool GuestApi::queuedForGuest(const QString& path) const {
    return std::any_of(m_dj.sv.arrPlaylist.begin(), m_dj.sv.arrPlaylist.end(),
                       [&](const PlaylistEntry& entry) {
                           // An entry without a requester does not count, so a song the host
                           // queues again after it has played takes up none of a guest's requests.
                           return !entry.requester.isEmpty() && sameFile(entry.path, path);
                       });
}

// The refusals come before any change to the playlist: malformed body or name, unknown id,
// explicit filter, song playing or queued, guest's own limit, full queue. A new check belongs
// before AddRequest.
GuestReply GuestApi::request(const GuestCall& call) {
    QJsonParseError parsed{};
    const QJsonDocument document = QJsonDocument::fromJson(call.body, &parsed);
    if (parsed.error != QJsonParseError::NoError || !document.isObject())
        return error(400, QStringLiteral("The request is not a JSON object."));
    const QJsonObject body = document.object();
    const QJsonValue id = body.value(QLatin1String("id"));
    const QJsonValue guestName = body.value(QLatin1String("name"));
    // The name may be missing, but a name of another type is refused, and so is a JSON null.
    if (!id.isString() || (!guestName.isUndefined() && !guestName.isString()))
        return error(400, QStringLiteral("A request names a song by its \"id\" (text) and may "
                                         "carry the guest's \"name\" (text)."));
    const QString name = plainText(guestName.toString());
    if (name.size() > m_limits.nameLength) return error(400, QStringLiteral("Name too long."));
    const std::optional<GuestSong> song = m_library.find(id.toString());
    if (!song) return error(404, QStringLiteral("That song is not in the DJ's library."));

    auto& sv = m_dj.sv;
    if (sv.blnFilterExplicit && isMarkedExplicit(m_dj, song->path))
        return error(403, QStringLiteral("That song can't be requested while the explicit filter "
                                         "is on."));
    if (sameFile(sv.strCurrentTrackPath, song->path))
        return error(409, QStringLiteral("That song is playing right now."));
    for (const PlaylistEntry& entry : sv.arrPlaylist)
        if (sameFile(entry.path, song->path))
            return error(409, QStringLiteral("That song is already in the queue."));
    // What a guest asked for stops counting once it has played or the host removed it.
    QStringList& mine = m_requested[call.client];
    // With a limit of 3, a guest whose first of three songs has played drops to 2 here and may ask
    // again.
    mine.removeIf([&](const QString& path) { return !queuedForGuest(path); });
    if (mine.size() >= m_limits.waitingRequestsPerGuest)
        return error(429, QStringLiteral("You have %1 requests waiting. Ask again once one has "
                                         "played.")
                              .arg(m_limits.waitingRequestsPerGuest));
    if (playlistIsFull(m_dj))
        return error(409, QStringLiteral("The DJ's queue is full. Try again in a few songs."));

    // The label is never empty, which matters because queuedForGuest() tells guests' entries by a
    // non-empty requester.
    const QString label = name.isEmpty() ? QStringLiteral("a guest") : name;
    QString shown;
    // If the display name cannot be made, AddRequest is not called and nothing is queued.
    if (!attempt(lcShow, [&] { shown = displayName(song->path, LetterCase::Any); }) ||
        !AddRequest(m_dj, shown, song->genre, song->path, label))
        return error(500, QStringLiteral("The DJ could not queue that song."));
    // The song is already queued here, so the result is ignored: failing to count the pick must
    // not turn the reply into an error.
    attempt(lcShow, [&] {
        m_dj.store.WriteSetting(kMostPickedSection, song->path,
                                toText(handPicks(m_dj, song->path) + 1));
    });
    mine.append(song->path);
    RefreshPlaylist(m_dj);
    Pager(m_dj, QStringLiteral("Request from %1: %2").arg(label, song->title));
    // The position is the playlist's count taken after the song was added.
    return json(200, {{QLatin1String("queued"), songObject(*song)},
                      {QLatin1String("position"), sv.intPlaylistCount()}});
}
