/*
 * Checks the JSON side of the room control without a connection: parseStatusReply turns a reply
 * line into rooms or a problem text, and setVolumeRequest and statusRequest build the lines that
 * are sent. The helpers client and reply paste JSON text together, so a case can spoil one value
 * and leave the rest of the reply valid. Requests are parsed again before they are compared, which
 * keeps the checks free of key order.
 */
#include "rooms/snapcast_status.h"

#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>

namespace {

// The volume is passed as raw JSON, which lets a case give a wrong type or range. Nothing is
// escaped here, so an id or name with a quote would break the line.
QByteArray client(const char* id, const char* name, const char* volume) {
    return QByteArrayLiteral("{\"id\":\"") + id +
           "\",\"connected\":true,\"host\":{\"name\":\"laptop\"},\"config\":{\"name\":\"" + name +
           "\",\"volume\":" + volume + "}}";
}

QByteArray reply(const QByteArray& clients) {
    return QByteArrayLiteral(
               "{\"id\":1,\"jsonrpc\":\"2.0\",\"result\":{\"server\":{\"groups\":["
               "{\"clients\":[") +
           clients + "]}]}}}";
}

TEST(SnapcastStatus, ReadsEveryGroupsClientsWithTheirVolumes) {
    // Written out by hand because reply puts its clients into one group, and this case needs two.
    const QByteArray line =
        QByteArrayLiteral("{\"id\":1,\"result\":{\"server\":{\"groups\":[{\"clients\":[") +
        client("kitchen", "Kitchen", "{\"percent\":40,\"muted\":false}") + "]},{\"clients\":[" +
        client("garden", "", "{\"percent\":100,\"muted\":true}") + "]}]}}}";
    QString problem;
    const std::optional<QList<Room>> rooms = parseStatusReply(line, &problem);
    ASSERT_TRUE(rooms) << problem.toStdString();
    ASSERT_EQ(rooms->size(), 2);
    EXPECT_EQ((*rooms)[0], (Room{"kitchen", "Kitchen", true, 40, false}));
    // Without a name of its own a room goes by its computer's.
    EXPECT_EQ((*rooms)[1], (Room{"garden", "laptop", true, 100, true}));
}

TEST(SnapcastStatus, RefusesAReplyThatIsNotAStatusOrHasBadClients) {
    const char* good = "{\"percent\":50,\"muted\":false}";
    // The first cases break the line from the outside in: no JSON, no object, an error, then a
    // missing or mistyped result, groups or clients. The later ones spoil one client: an empty or
    // 300-character id, a percent of 101, -1, "50" or 50.5, a muted that is a number, or no
    // config.
    const QByteArray cases[] = {
        "",
        "not json",
        "[1,2]",
        "{\"id\":1,\"error\":{\"code\":-32601,\"message\":\"Method not found\"}}",
        "{\"id\":1,\"result\":{}}",
        "{\"id\":1,\"result\":{\"server\":{\"groups\":{}}}}",
        "{\"id\":1,\"result\":{\"server\":{\"groups\":[{\"clients\":7}]}}}",
        reply(client("", "x", good)),
        reply(client(QByteArray(300, 'a').constData(), "x", good)),
        reply(client("a", "x", "{\"percent\":101,\"muted\":false}")),
        reply(client("a", "x", "{\"percent\":-1,\"muted\":false}")),
        reply(client("a", "x", "{\"percent\":\"50\",\"muted\":false}")),
        reply(client("a", "x", "{\"percent\":50.5,\"muted\":false}")),
        reply(client("a", "x", "{\"percent\":50,\"muted\":1}")),
        reply("{\"id\":7}"),
    };
    for (const QByteArray& line : cases) {
        QString problem;
        EXPECT_FALSE(parseStatusReply(line, &problem)) << line.left(120).toStdString();
        EXPECT_FALSE(problem.isEmpty()) << line.left(120).toStdString();
    }
}

TEST(SnapcastStatus, RefusesMoreRoomsThanAHouseHas) {
    QByteArray clients;
    // The ids run from "0" to "256" and each client is valid by itself, so the count of 257 is the
    // one reason to refuse.
    for (int i = 0; i < 257; ++i) {
        if (i) clients += ',';
        clients +=
            client(QByteArray::number(i).constData(), "r", "{\"percent\":1,\"muted\":false}");
    }
    QString problem;
    EXPECT_FALSE(parseStatusReply(reply(clients), &problem));
}

// An id from the server goes into the request as a JSON string, whatever it holds.
TEST(SnapcastStatus, AVolumeRequestCarriesTheIdAsTextAndAVolumeInRange) {
    // Pasted in unescaped, this id would close its string and add a second method key. The volume
    // of 130 must come out as 100.
    const QByteArray line =
        setVolumeRequest(3, QStringLiteral("a\",\"method\":\"Server.DeleteClient"), 130, true);
    ASSERT_TRUE(line.endsWith("\r\n"));
    const QJsonObject request = QJsonDocument::fromJson(line).object();
    EXPECT_EQ(request.value(QStringLiteral("method")).toString(), "Client.SetVolume");
    const QJsonObject params = request.value(QStringLiteral("params")).toObject();
    EXPECT_EQ(params.value(QStringLiteral("id")).toString(),
              "a\",\"method\":\"Server.DeleteClient");
    const QJsonObject volume = params.value(QStringLiteral("volume")).toObject();
    EXPECT_EQ(volume.value(QStringLiteral("percent")).toInt(), 100);
    EXPECT_TRUE(volume.value(QStringLiteral("muted")).toBool());
    EXPECT_EQ(QJsonDocument::fromJson(statusRequest(4)).object().value(QStringLiteral("method")),
              QStringLiteral("Server.GetStatus"));
}

}  // namespace
