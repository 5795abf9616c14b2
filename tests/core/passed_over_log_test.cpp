/*
 * Checks that a failure swallowed by attempt() is logged as a debug message, and only once the
 * filter rules turn debug on for its category. A message handler gathers category and text into a
 * global list, and the test reads that list after putting the previous handler back.
 */
#include <gtest/gtest.h>

#include <QLoggingCategory>
#include <QStringList>

#include "core/failure.h"
#include "core/logging.h"

namespace {

QStringList g_messages;

void collect(QtMsgType, const QMessageLogContext& context, const QString& message) {
    g_messages.append(QString::fromUtf8(context.category) + QStringLiteral(": ") + message);
}

TEST(PassedOverLogTest, AFailureAStepPassesOverShowsOnlyWhenItsCategoryIsAskedFor) {
    g_messages.clear();
    const QtMessageHandler previous = qInstallMessageHandler(collect);
    const auto failing = [] { throw Failure(kFileNotFound, QStringLiteral("no /m/a.mp3")); };

    EXPECT_FALSE(attempt(lcLibrary, failing));
    EXPECT_TRUE(g_messages.isEmpty()) << "debug output is off unless asked for";

    QLoggingCategory::setFilterRules(QStringLiteral("djgrooza.*.debug=true"));
    EXPECT_FALSE(attempt(lcLibrary, failing));
    // A step that succeeds logs nothing, so the single message expected below can come only from
    // the failing step before it.
    EXPECT_TRUE(attempt(lcLibrary, [] {}));
    QLoggingCategory::setFilterRules(QString());
    qInstallMessageHandler(previous);

    ASSERT_EQ(g_messages.size(), 1);
    EXPECT_EQ(g_messages[0],
              QStringLiteral("djgrooza.library: passed over: failure 53 no /m/a.mp3"));
}

}  // namespace
