/*
 * Checks that a read error from the file system surfaces as a failure and is not mistaken for
 * missing data. Each test first writes a store through the plain file system and closes it. It
 * then opens the file again under a FaultyVfs, makes a chosen read fail, and afterwards repeats
 * the request on the same store, which must now give the complete answer.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "core/engine.h"
#include "core/failure.h"
#include "support/faulty_vfs.h"
#include "settings/initialize_dj.h"
#include "settings/settings_store.h"
#include "support/fake_platform.h"

namespace {

// A store file written through the plain file system and closed, so that the next store opened
// on it reads its pages from the file again.
class SettingsFaultTest : public ::testing::Test {
protected:
    QString path() const { return m_dir.filePath(QStringLiteral("store.sqlite3")); }
    QTemporaryDir m_dir;
};

TEST_F(SettingsFaultTest, AListingThatFailsPartWayIsAFailureNeverAShortListOrAStaleCache) {
    const QString big = QStringLiteral("SongInfo\\many");
    constexpr int kRows = 3000;
    {
        SettingsStore store(path());
        // One batch around the loop turns 3000 separate commits into one.
        SettingsStore::Batch batch(store);
        for (int i = 0; i < kRows; ++i)
            store.WriteSetting(big, QStringLiteral("key%1").arg(i), QString(200, QLatin1Char('x')));
    }
    const QString value(200, QLatin1Char('x'));
    // The values alone come to 3000 × 200 = 600000 characters, so a listing needs many reads, and
    // even the twentieth fails while it is under way.
    for (int failingRead : {1, 2, 5, 20}) {
        {
            // Declared before the store, so it is destroyed after the store that reads through it.
            FaultyVfs vfs;
            SettingsStore store(path());
            // Set only once the store is open, so that the error strikes the listing and not the
            // constructor.
            vfs.failRead(failingRead);
            try {
                const SettingList rows = store.ListSettings(big);
                ADD_FAILURE() << "read " << failingRead << " failed yet the listing returned "
                              << rows.size() << " rows";
            } catch (const Failure& failure) {
                EXPECT_EQ(failure.number(), kDeviceIoError) << failingRead;
            }
            EXPECT_TRUE(vfs.failed()) << failingRead;
            // The same store must now return all 3000 rows; a partial result kept from the failed
            // attempt would come up short.
            EXPECT_EQ(store.ListSettings(big).size(), kRows) << failingRead;
        }
        FaultyVfs vfs;
        // A new store is needed, because the listing above may have left the value in memory and
        // no read would then reach the file.
        SettingsStore store(path());
        vfs.failRead(failingRead);
        EXPECT_THROW(store.ReadSetting(big, QStringLiteral("key2999")), Failure) << failingRead;
        EXPECT_EQ(store.ReadSetting(big, QStringLiteral("key2999")), value)
            << "the failed read was cached: " << failingRead;
    }
}

TEST_F(SettingsFaultTest, AFailedListingAtFirstRunIsNotTakenForAnEmptyStore) {
    {
        SettingsStore store(path());
        store.WriteSetting(QStringLiteral("DJProfiles"), QStringLiteral("My DJ"),
                           QStringLiteral("mine"));
    }
    FaultyVfs vfs;
    SettingsStore store(path());
    FakePlatform fakes;
    Engine dj(store, fakes.platform(), m_dir.path());
    vfs.failRead(1);
    // The failure does not leave this call, yet the section it could not list must not be filled:
    // taking the error for an empty section would add the five presets beside "My DJ".
    InitializeDJ(dj);
    ASSERT_TRUE(vfs.failed());
    const SettingList profiles = store.ListSettings(QStringLiteral("DJProfiles"));
    ASSERT_EQ(profiles.size(), 1) << "the presets were written over the user's profiles";
    EXPECT_EQ(profiles[0], SettingRow(QStringLiteral("My DJ"), QStringLiteral("mine")));
}

// A folder of songs read at once that fails part way is a failure, and nothing of it is taken
// for the whole folder: the next read finds every song.
TEST_F(SettingsFaultTest, AFolderReadThatFailsPartWayLeavesNoSongOfItBehind) {
    constexpr int kSongs = 2000;
    const auto song = [](int i) { return QStringLiteral("SongInfo\\/m/Rock/song %1.mp3").arg(i); };
    const QString value(200, QLatin1Char('x'));
    {
        SettingsStore store(path());
        SettingsStore::Batch batch(store);
        for (int i = 0; i < kSongs; ++i) store.WriteSetting(song(i), QStringLiteral("Tag"), value);
    }
    for (int failingRead : {1, 2, 5, 20}) {
        FaultyVfs vfs;
        SettingsStore store(path());
        vfs.failRead(failingRead);
        // Asking for one song reads its whole folder, so the error may fall on any song's rows.
        EXPECT_THROW(store.ReadSetting(song(0), QStringLiteral("Tag")), Failure) << failingRead;
        EXPECT_TRUE(vfs.failed()) << failingRead;
        // Samples songs 0, 1, 1000 and 1999, so a folder remembered only up to the failed read
        // would miss the later ones.
        for (int i : {0, 1, kSongs / 2, kSongs - 1})
            EXPECT_EQ(store.ReadSetting(song(i), QStringLiteral("Tag")), value)
                << failingRead << " song " << i;
    }
}

}  // namespace
