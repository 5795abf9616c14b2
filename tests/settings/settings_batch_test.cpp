/*
 * Checks the transaction rules of SettingsStore::Batch by what a later store finds in the file.
 * Each test body runs under runThenCrash, writes through nested or successive batches, and reports
 * a wrong state seen on the way through its own exit code. A new store then opens the same path,
 * so it can only see what was really committed and nothing the first one held in memory.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <stdexcept>

#include "settings/settings_store.h"
#include "support/crash_child.h"

namespace {

const QString kSection = QStringLiteral("AvailableFolders");

QStringList keys(const SettingList& rows) {
    QStringList found;
    for (const SettingRow& row : rows) found.append(row.first);
    return found;
}

// What a crash leaves of two nested batches, the inner one holding "Jazz": nothing before the
// outermost commit, and of an inner batch that an exception left, only the outer's writes.
TEST(SettingsBatch, OnlyTheOutermostCommitReachesTheFileAndAFailedInnerBatchIsUndoneAlone) {
    struct Case {
        const char* name;
        bool innerThrows;
        bool outerCommits;
        QStringList survivors;
    };
    const Case cases[] = {
        {"inner committed, crash before the outer", false, false, {}},
        {"both committed", false, true, {"/m/Rock", "/m/Jazz", "/m/Pop"}},
        {"inner left by an exception", true, true, {"/m/Rock", "/m/Pop"}},
    };
    for (const Case& c : cases) {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("store.sqlite3"));
        // Leaving through _exit runs no destructors, so an open batch gets no chance to commit at
        // the end of its scope.
        ASSERT_TRUE(runThenCrash([&] {
            SettingsStore store(path);
            SettingsStore::Batch outer(store);
            store.WriteSetting(kSection, QStringLiteral("/m/Rock"), QStringLiteral("Rock"));
            try {
                SettingsStore::Batch inner(store);
                store.WriteSetting(kSection, QStringLiteral("/m/Jazz"), QStringLiteral("Jazz"));
                if (c.innerThrows) throw std::runtime_error("write failed");
            } catch (const std::runtime_error&) {
            }
            // Inside the outer batch the inner result shows at once: "Jazz" reads empty exactly
            // when the exception undid it, and is readable otherwise, although nothing is in the
            // file yet.
            if (store.ReadSetting(kSection, QStringLiteral("/m/Jazz")).isEmpty() != c.innerThrows)
                _exit(3);
            store.WriteSetting(kSection, QStringLiteral("/m/Pop"), QStringLiteral("Pop"));
            if (!c.outerCommits) _exit(0);  // a crash with the outer batch open
            outer.commit();
            // An explicit commit ends the batch there and then, even though the outer object is
            // still in scope.
            if (store.inBatch()) _exit(4);
        })) << c.name;
        // The survivors are compared in the order they were written, which is not alphabetical:
        // Rock, Jazz, Pop.
        EXPECT_EQ(keys(SettingsStore(path).ListSettings(kSection)), c.survivors) << c.name;
    }
}

TEST(SettingsBatch, ItCommitsAtTheEndOfItsScopeAndRollsBackWhenAnExceptionLeavesIt) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("store.sqlite3"));
    ASSERT_TRUE(runThenCrash([&] {
        SettingsStore store(path);
        {
            SettingsStore::Batch batch(store);
            // No commit call follows; leaving the scope normally is enough.
            store.WriteSetting(kSection, QStringLiteral("/m/Rock"), QStringLiteral("Rock"));
        }
        try {
            SettingsStore::Batch batch(store);
            store.WriteSetting(kSection, QStringLiteral("/m/Jazz"), QStringLiteral("Jazz"));
            // Removing a row committed earlier makes the rollback work both ways: it must bring
            // "Rock" back as well as drop "Jazz".
            store.RemoveSetting(kSection, QStringLiteral("/m/Rock"));
            throw std::runtime_error("write failed");
        } catch (const std::runtime_error&) {
        }
        if (store.inBatch()) _exit(3);
        // The store is asked before it is closed, so anything it remembers from the undone batch
        // would show up here.
        if (keys(store.ListSettings(kSection)) != QStringList{QStringLiteral("/m/Rock")}) _exit(4);
        if (!store.ReadSetting(kSection, QStringLiteral("/m/Jazz")).isEmpty()) _exit(5);
        // After the batches, a write commits on its own.
        store.WriteSetting(QStringLiteral("Pager"), QStringLiteral("Pop"), QStringLiteral("Pop"));
    }));
    SettingsStore store(path);
    EXPECT_EQ(keys(store.ListSettings(kSection)), QStringList{QStringLiteral("/m/Rock")});
    EXPECT_EQ(store.ReadSetting(QStringLiteral("Pager"), QStringLiteral("Pop")), "Pop");
}

}  // namespace
