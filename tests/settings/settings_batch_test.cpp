#include "settings/settings_store.h"

#include <gtest/gtest.h>
#include <QTemporaryDir>

namespace {

TEST(SettingsBatch, WritesOfANestedBatchAreCommittedByTheOutermostEnd) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("store.sqlite3"));
    SettingsStore store(path);
    SettingsStore other(path);
    const QString section = QStringLiteral("AvailableFolders");

    store.beginBatch();
    store.WriteSetting(section, QStringLiteral("/m/Rock"), QStringLiteral("Rock"));
    store.beginBatch();
    store.WriteSetting(section, QStringLiteral("/m/Jazz"), QStringLiteral("Jazz"));
    store.endBatch();
    EXPECT_EQ(store.ListSettings(section).size(), 2) << "the writer sees its own writes";
    EXPECT_TRUE(other.ListSettings(section).isEmpty()) << "not committed yet";
    store.endBatch();
    EXPECT_EQ(other.ListSettings(section).size(), 2);

    store.endBatch();
    store.WriteSetting(section, QStringLiteral("/m/Pop"), QStringLiteral("Pop"));
    EXPECT_EQ(other.ListSettings(section).size(), 3) << "an extra end changes nothing";
}

}  // namespace
