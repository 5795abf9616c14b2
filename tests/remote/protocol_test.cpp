/*
 * Pins down the line protocol of the remote control without a socket. Bytes go through LineReader
 * to become lines, parseRequest turns a line into a command, an id and an error, and replyLine and
 * eventLine build the text that goes back. Most checks are tables whose rows are independent, so a
 * new case is one more row.
 */
#include "remote/protocol.h"

#include <gtest/gtest.h>

#include <QJsonDocument>
#include <vector>

namespace {

// What a reader with a 10-byte limit hands out for a stream fed in the given pieces: lines as
// text, a too-long line as "<too long>".
std::vector<QByteArray> linesOf(const std::vector<QByteArray>& pieces) {
    LineReader reader(10);
    std::vector<QByteArray> lines;
    for (const QByteArray& piece : pieces) {
        reader.append(piece);
        // Checked before any line is taken, so append itself has to keep the unfinished part
        // within the limit, even when a piece of 1000 bytes arrives at once.
        EXPECT_LE(reader.pending(), 10);
        while (auto line = reader.takeLine())
            lines.push_back(line->tooLong ? QByteArray("<too long>") : line->text);
    }
    return lines;
}

TEST(LineReader, CutsTheStreamIntoLinesAndDropsTheRestOfAnOverlongOne) {
    struct Case {
        const char* what;
        std::vector<QByteArray> pieces;
        std::vector<QByteArray> lines;
    };
    // With the limit of 10, "01234567" fits and "89ab" makes 12 bytes, so the line is given up
    // there; "cdef" and "ghij" are dropped up to the newline, and "ok" is read as usual. The flood
    // without a newline shows that the report does not wait for the line's end.
    const Case cases[] = {
        {"lines in one piece", {"ab\ncd\n\nef"}, {"ab", "cd", ""}},
        {"a line over pieces", {"a", "bc", "d\ne"}, {"abcd"}},
        {"exactly the limit", {"0123456789\n"}, {"0123456789"}},
        {"one over, then the next line", {"0123456789x\nok\n"}, {"<too long>", "ok"}},
        {"told once, as soon as it is over",
         {"01234567", "89ab", "cdef", "ghij\nok\n"},
         {"<too long>", "ok"}},
        {"a flood without a newline",
         {QByteArray(1000, 'x'), QByteArray(1000, 'y')},
         {"<too long>"}},
        {"a flood then a line", {QByteArray(1000, 'x'), "\nok\n"}, {"<too long>", "ok"}},
        {"an unfinished line waits", {"abc"}, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(linesOf(c.pieces), c.lines) << c.what;
}

TEST(ParseRequest, ReadsTheCommandAndTheIdOrNamesTheFault) {
    struct Case {
        const char* line;
        QStringList command;
        QJsonValue id;
        const char* error;
    };
    // An empty error means the line was accepted, and an undefined id means there is none to send
    // back. A lone "5" is valid JSON but no object, while "5 6" is not valid JSON at all. A usable
    // id survives a bad command, as in the row with id 2, so that the error can still be matched
    // to its request.
    const Case cases[] = {
        {R"({"command":["get","queue"]})", {"get", "queue"}, QJsonValue::Undefined, ""},
        {R"( {"command":["get","scene"],"request_id":7} )", {"get", "scene"}, 7, ""},
        {R"({"request_id":-3,"command":["x"],"other":true})", {"x"}, -3, ""},
        {"{\"command\":[\"get\",\"queue\"]}\r", {"get", "queue"}, QJsonValue::Undefined, ""},
        {R"({"command":["get")", {}, QJsonValue::Undefined, kInvalidJson},
        {"not json", {}, QJsonValue::Undefined, kInvalidJson},
        {"\xff\xfe{}", {}, QJsonValue::Undefined, kInvalidJson},
        {R"(["get","queue"])", {}, QJsonValue::Undefined, kNotAnObject},
        {"5", {}, QJsonValue::Undefined, kNotAnObject},
        {" null\r", {}, QJsonValue::Undefined, kNotAnObject},
        {R"("get")", {}, QJsonValue::Undefined, kNotAnObject},
        {"5 6", {}, QJsonValue::Undefined, kInvalidJson},
        {"1],[2", {}, QJsonValue::Undefined, kInvalidJson},
        {R"({})", {}, QJsonValue::Undefined, kBadCommand},
        {R"({"command":"get queue"})", {}, QJsonValue::Undefined, kBadCommand},
        {R"({"command":[]})", {}, QJsonValue::Undefined, kBadCommand},
        {R"({"command":["get",1]})", {}, QJsonValue::Undefined, kBadCommand},
        {R"({"command":["get",null],"request_id":2})", {}, 2, kBadCommand},
        {R"({"command":["get","queue"],"request_id":"a"})",
         {},
         QJsonValue::Undefined,
         kBadRequestId},
        {R"({"command":["get","queue"],"request_id":1.5})",
         {},
         QJsonValue::Undefined,
         kBadRequestId},
    };
    for (const Case& c : cases) {
        const Request request = parseRequest(c.line);
        EXPECT_EQ(request.error, QLatin1String(c.error)) << c.line;
        EXPECT_EQ(request.command, c.command) << c.line;
        EXPECT_EQ(request.requestId, c.id) << c.line;
    }
    // Deep nesting within the longest line is refused, not recursed into.
    EXPECT_EQ(parseRequest(QByteArray(kMaxLineBytes, '[')).error, QLatin1String(kInvalidJson));
}

// QJsonObject writes its keys in sorted order, which fixes the expected text. An undefined id or
// missing data leaves the field out, whereas a null value is written as "data":null.
TEST(Replies, AreOneCompactObjectPerLine) {
    EXPECT_EQ(replyLine(4, QStringLiteral("success"), QJsonValue(2.5)),
              R"({"data":2.5,"error":"success","request_id":4})"
              "\n");
    EXPECT_EQ(replyLine(QJsonValue::Undefined, QStringLiteral("unknown command")),
              R"({"error":"unknown command"})"
              "\n");
    EXPECT_EQ(replyLine(QJsonValue::Undefined, QStringLiteral("success"), QJsonValue::Null),
              R"({"data":null,"error":"success"})"
              "\n");
    EXPECT_EQ(eventLine(QStringLiteral("scene-changed"), {{QStringLiteral("scene"), 3}}),
              R"({"event":"scene-changed","scene":3})"
              "\n");
}

}  // namespace
