#pragma once

#include <QByteArray>
#include <QHash>
#include <QJsonObject>
#include <QObject>
#include <QString>
#include <QUrlQuery>
#include <deque>
#include <optional>

#include "guest/guest_library.h"

class Engine;

/// One call of the guest page, as the server read it.
struct GuestCall {
    QByteArray method;
    QString path;
    QUrlQuery query;
    QByteArray body;
    /// The caller's address: a guest is told apart by it.
    QString client;
    qint64 nowMs = 0;
};

struct GuestReply {
    int status = 200;
    QByteArray contentType;
    QByteArray body;
};

/// The bounds that keep one guest from filling the queue or loading the show.
struct GuestLimits {
    int waitingRequestsPerGuest = 3;
    int callsPerSecond = 8;
    int textLength = 100;
    int nameLength = 40;
    int listLength = 100;
};

/// The page and its JSON API: the genres, a genre's songs, a search, what plays and what is
/// queued, and a request. Every API call carries the party's code; songs are named by ids.
class GuestApi {
public:
    GuestApi(Engine& dj, QString partyCode, QByteArray idKey, GuestLimits limits = {});

    GuestReply handle(const GuestCall& call);
    const QString& partyCode() const { return m_partyCode; }

private:
    GuestReply genres();
    GuestReply songs(const GuestCall& call);
    GuestReply search(const GuestCall& call);
    GuestReply queue();
    GuestReply queueNow();
    GuestReply request(const GuestCall& call);
    bool flooding(const QString& client, qint64 nowMs);
    bool queuedForGuest(const QString& path) const;
    QJsonObject songObject(const GuestSong& song) const;

    Engine& m_dj;
    QString m_partyCode;
    GuestLibrary m_library;
    GuestLimits m_limits;
    QHash<QString, std::deque<qint64>> m_recentCalls;
    /// The songs each guest asked for; those still queued count as waiting.
    QHash<QString, QStringList> m_requested;
    /// What plays and what is queued, as last answered: every guest's page asks for it again
    /// and again, and it changes only when the show says so.
    std::optional<GuestReply> m_queueReply;
    /// Holds the subscriptions to the show's events for as long as the API lives.
    QObject m_subscriptions;
};
