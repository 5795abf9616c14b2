#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "settings/settings_store.h"
#include "support/crash_child.h"

namespace {

// What a crash leaves of a batch: nothing before the outermost end, all of it after.
TEST(SettingsBatch, WritesOfANestedBatchAreCommittedByTheOutermostEnd) {
    struct Case {
        const char* name;
        int ends;
        int survivors;
    };
    for (const Case& c :
         {Case{"inner end only", 1, 0}, Case{"outermost end", 2, 2}, Case{"an extra end", 3, 2}}) {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("store.sqlite3"));
        const QString section = QStringLiteral("AvailableFolders");
        ASSERT_TRUE(runThenCrash([&] {
            SettingsStore store(path);
            store.beginBatch();
            store.WriteSetting(section, QStringLiteral("/m/Rock"), QStringLiteral("Rock"));
            store.beginBatch();
            store.WriteSetting(section, QStringLiteral("/m/Jazz"), QStringLiteral("Jazz"));
            for (int i = 0; i < c.ends; ++i) store.endBatch();
            if (store.ListSettings(section).size() != 2) _exit(3);
        })) << c.name;
        EXPECT_EQ(SettingsStore(path).ListSettings(section).size(), c.survivors) << c.name;
    }
}

TEST(SettingsBatch, AWriteAfterTheBatchCommitsOnItsOwn) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("store.sqlite3"));
    ASSERT_TRUE(runThenCrash([&] {
        SettingsStore store(path);
        store.beginBatch();
        store.endBatch();
        store.endBatch();
        if (store.inBatch()) _exit(3);
        store.WriteSetting(QStringLiteral("Pager"), QStringLiteral("Pop"), QStringLiteral("Pop"));
    }));
    EXPECT_EQ(SettingsStore(path).ReadSetting(QStringLiteral("Pager"), QStringLiteral("Pop")),
              "Pop");
}

}  // namespace
