#include "settings/settings_store.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "app/failure.h"

namespace {

class SettingsStoreTest : public ::testing::Test {
protected:
    QString path() const { return m_dir.filePath(QStringLiteral("store.sqlite3")); }
    QTemporaryDir m_dir;
};

TEST_F(SettingsStoreTest, ReadsBackWhatWasWrittenAndDefaultsWhatIsMissing) {
    SettingsStore store(path());
    store.WriteSetting(QStringLiteral("Settings"), QStringLiteral("SetFade"), QStringLiteral("1"));
    EXPECT_EQ(store.ReadSetting(QStringLiteral("Settings"), QStringLiteral("SetFade")),
              QStringLiteral("1"));
    EXPECT_EQ(store.ReadSetting(QStringLiteral("Settings"), QStringLiteral("Nope"),
                                QStringLiteral("dflt")),
              QStringLiteral("dflt"));
    EXPECT_EQ(store.ReadSetting(QStringLiteral("Settings"), QString(), QStringLiteral("dflt")),
              QStringLiteral("dflt"));
}

}  // namespace
