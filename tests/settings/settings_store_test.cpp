/*
 * Runs the settings store on real SQLite files in temporary directories and checks what callers
 * may rely on: values and listing order, section nesting, removal, durability, refusal of unusable
 * files, and reads that follow changes. Where a test asks what reached the disk, it closes the
 * store and builds another on the same path. The closing must come first, because a file in use
 * cannot be opened a second time, so scopes and resets in the tests are part of their logic. The
 * fixture supplies a directory and a key listing, while the cache tests make their own directory.
 */
#include "settings/settings_store.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <memory>

#include "core/failure.h"
#include "support/crash_child.h"

namespace {

// GoogleTest builds a new fixture for each test, so tests never see each other's files, while
// repeated calls of path() within one test name the same file.
class SettingsStoreTest : public ::testing::Test {
protected:
    QString path() const { return m_dir.filePath(QStringLiteral("store.sqlite3")); }
    // Keeps the order in which the store lists the rows, without sorting, so comparing the result
    // checks the order as well as the content.
    QStringList keys(const SettingsStore& store, const QString& section) const {
        QStringList list;
        for (const SettingRow& row : store.ListSettings(section)) list.append(row.first);
        return list;
    }
    // Deleted with its contents when the fixture goes, which is after the stores local to a test
    // body have closed.
    QTemporaryDir m_dir;
};

TEST_F(SettingsStoreTest, ReadsBackWhatWasWrittenAndDefaultsWhatIsMissing) {
    SettingsStore store(path());
    store.WriteSetting(QStringLiteral("Settings"), QStringLiteral("SetFade"), QStringLiteral("1"));
    EXPECT_EQ(store.ReadSetting(QStringLiteral("Settings"), QStringLiteral("SetFade")), "1");
    EXPECT_EQ(store.ReadSetting(QStringLiteral("Settings"), QStringLiteral("Nope"), "dflt"),
              "dflt");
    // The key exists, but under another section: a lookup needs both parts to match.
    EXPECT_EQ(store.ReadSetting(QStringLiteral("Nope"), QStringLiteral("SetFade"), "dflt"), "dflt");
    // Reading an empty key counts as missing and gives the default, whereas writing one throws.
    EXPECT_EQ(store.ReadSetting(QStringLiteral("Settings"), QString(), "dflt"), "dflt");
    // With no default passed the result compares equal to an empty string, so a caller who must
    // tell missing from empty has to pass a default.
    EXPECT_EQ(store.ReadSetting(QStringLiteral("Settings"), QStringLiteral("Nope")), QString());
}

TEST_F(SettingsStoreTest, ListingKeepsFirstInsertionOrderAcrossReplacementAndReopen) {
    {
        SettingsStore store(path());
        // The insertion order differs from any alphabetical one, so a sorted listing would fail.
        // "Alpha" and "alpha" must stay two entries, which makes keys case-sensitive.
        for (const char* key : {"zeta", "Alpha", "mid", "alpha"})
            store.WriteSetting(QStringLiteral("Packs\\Scene\\Default"), QLatin1String(key),
                               QStringLiteral("v"));
        // Replacing must keep the row's place. Deleting and inserting again would move "zeta" from
        // first to last.
        store.WriteSetting(QStringLiteral("Packs\\Scene\\Default"), QStringLiteral("zeta"),
                           QStringLiteral("replaced"));
    }
    SettingsStore reopened(path());
    const SettingList rows = reopened.ListSettings(QStringLiteral("Packs\\Scene\\Default"));
    // Stops the test on a wrong count, since rows[0] below needs at least one row.
    ASSERT_EQ(rows.size(), 4);
    EXPECT_EQ(keys(reopened, QStringLiteral("Packs\\Scene\\Default")),
              QStringList({"zeta", "Alpha", "mid", "alpha"}));
    EXPECT_EQ(rows[0].second, "replaced");
}

TEST_F(SettingsStoreTest, ListingShowsNoNestedSectionAndNothingForEmptyOrMissingSections) {
    SettingsStore store(path());
    store.WriteSetting(QStringLiteral("Packs"), QStringLiteral("Default[Logo]"), "a");
    // An empty value is still an entry: the key is expected in the listing below.
    store.WriteSetting(QStringLiteral("Packs\\Sound\\FX\\Default"), QStringLiteral("boom.wav"), "");
    store.WriteSetting(QStringLiteral("Pager"), QStringLiteral("Hi"), QStringLiteral("Hi"));
    // Takes the section's sole entry away, after which it must list like "Never", which was not
    // written at all.
    store.RemoveSetting(QStringLiteral("Pager"), QStringLiteral("Hi"));

    EXPECT_EQ(keys(store, QStringLiteral("Packs")), QStringList({"Default[Logo]"}));
    EXPECT_EQ(keys(store, QStringLiteral("Packs\\Sound\\FX\\Default")), QStringList({"boom.wav"}));
    // This is just the leading part of a longer section name and holds no entries itself; nested
    // entries do not show through.
    EXPECT_TRUE(store.ListSettings(QStringLiteral("Packs\\Sound")).isEmpty());
    EXPECT_TRUE(store.ListSettings(QStringLiteral("Pager")).isEmpty());
    EXPECT_TRUE(store.ListSettings(QStringLiteral("Never")).isEmpty());
}

TEST_F(SettingsStoreTest, PathsWorkAsKeysAndInsideSectionNames) {
    struct Case {
        QString section, key, value;
    };
    // Keys and sections holding the characters most likely to be misread: the backslash that also
    // separates nested sections, quotes, accented letters, SQL text, and the wildcards of LIKE and
    // GLOB. They must all be taken literally.
    const QList<Case> cases = {
        {QStringLiteral("Folders"), QStringLiteral("C:\\Music\\Rock"), QStringLiteral("Rock")},
        {QStringLiteral("AvailableFolders"), QStringLiteral("/home/ann/Music/Rock & Roll"),
         QStringLiteral("Rock & Roll")},
        {QStringLiteral("SongInfo\\C:\\Music\\Rock\\song.mp3"), QStringLiteral("SongStart"),
         QStringLiteral("12.5")},
        {QStringLiteral("SongInfo\\/home/ann/Música/Café 'Olé' - \"Live\".mp3"),
         QStringLiteral("Explicit"), QStringLiteral("Yes")},
        {QStringLiteral("Pager"), QStringLiteral("'); DROP TABLE entries; --"),
         QStringLiteral("x")},
        {QStringLiteral("Sec%_\\*"), QStringLiteral("100%_"), QStringLiteral("wild")},
    };
    SettingsStore store(path());
    for (const Case& c : cases) store.WriteSetting(c.section, c.key, c.value);
    // A second loop, so that each section is read with all the others present. Listing exactly one
    // key shows that no case leaks into another.
    for (const Case& c : cases) {
        EXPECT_EQ(store.ReadSetting(c.section, c.key), c.value) << c.section.toStdString();
        EXPECT_EQ(keys(store, c.section), QStringList({c.key})) << c.section.toStdString();
    }
    EXPECT_TRUE(store.ListSettings(QStringLiteral("Sec")).isEmpty());
}

TEST_F(SettingsStoreTest, RemovingAMissingEntryIsAnErrorAndEmptyKeysCannotBeWritten) {
    SettingsStore store(path());
    // Removal is not idempotent: a caller must know that the entry exists or handle Failure. The
    // last line shows the same for an entry removed a moment earlier.
    EXPECT_THROW(store.RemoveSetting(QStringLiteral("Pager"), QStringLiteral("none")), Failure);
    EXPECT_THROW(store.WriteSetting(QStringLiteral("Pager"), QString(), QStringLiteral("x")),
                 Failure);
    store.WriteSetting(QStringLiteral("Pager"), QStringLiteral("a"), QStringLiteral("a"));
    store.RemoveSetting(QStringLiteral("Pager"), QStringLiteral("a"));
    EXPECT_THROW(store.RemoveSetting(QStringLiteral("Pager"), QStringLiteral("a")), Failure);
}

TEST_F(SettingsStoreTest, RemovingASectionTakesItsNestedSectionsButNotItsNeighbours) {
    SettingsStore store(path());
    store.WriteSetting(QStringLiteral("Trends"), QStringLiteral("k"), QStringLiteral("1"));
    store.WriteSetting(QStringLiteral("Trends\\MostPicked"), QStringLiteral("/a.mp3"), "2");
    // Shares the leading letters but not the separator. Matching on the bare prefix "Trends" would
    // delete it too; only "Trends" itself and names beginning "Trends\" may go.
    store.WriteSetting(QStringLiteral("TrendsOther"), QStringLiteral("k"), QStringLiteral("3"));
    store.RemoveSection(QStringLiteral("Trends"));
    EXPECT_TRUE(store.ListSettings(QStringLiteral("Trends")).isEmpty());
    EXPECT_TRUE(store.ListSettings(QStringLiteral("Trends\\MostPicked")).isEmpty());
    EXPECT_EQ(store.ReadSetting(QStringLiteral("TrendsOther"), QStringLiteral("k")), "3");
}

TEST_F(SettingsStoreTest, AReturnedWriteSurvivesACrashOfTheProgram) {
    ASSERT_TRUE(runThenCrash([this] {
        SettingsStore store(path());
        store.WriteSetting(QStringLiteral("Settings"), QStringLiteral("ShowDJ"),
                           QStringLiteral("1"));
    }));
    // A newly built store has to get the value from the file, not from anything the first one held
    // in memory.
    SettingsStore reopened(path());
    EXPECT_EQ(reopened.ReadSetting(QStringLiteral("Settings"), QStringLiteral("ShowDJ")), "1");
}

TEST_F(SettingsStoreTest, ASecondProgramCannotOpenTheStoreInUse) {
    SettingsStore first(path());
    // Caught by hand instead of with EXPECT_THROW because the reason text is checked too.
    try {
        SettingsStore second(path());
        ADD_FAILURE() << "opened twice";
    } catch (const SettingsFileError& error) {
        EXPECT_EQ(error.reason(), "another DJ Grooza is using it");
    }
    // The refused attempt must leave the first store able to write and read.
    first.WriteSetting(QStringLiteral("Pager"), QStringLiteral("a"), QStringLiteral("a"));
    EXPECT_EQ(first.ReadSetting(QStringLiteral("Pager"), QStringLiteral("a")), "a");
}

// Gives an empty array when the file cannot be opened, so a missing file and an empty one look the
// same to the caller.
QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST_F(SettingsStoreTest, AnUnusableFileIsNamedInTheErrorAndLeftByteForByte) {
    // A valid store, then damaged copies of it.
    const QString good = m_dir.filePath(QStringLiteral("good.sqlite3"));
    {
        SettingsStore store(good);
        // Enough sections to make the file larger than the range overwritten below.
        for (int i = 0; i < 300; ++i)
            store.WriteSetting(QStringLiteral("SongInfo\\/m/%1.mp3").arg(i), QStringLiteral("BPM"),
                               QString::number(i));
    }
    // Read after the scope above has closed the store, so the copy is of a file no longer in use.
    const QByteArray goodBytes = readAll(good);
    // The damage loop writes up to index 8191 of a copy, so a shorter file would be indexed past
    // its end.
    ASSERT_GT(goodBytes.size(), 8192);

    struct Case {
        const char* name;
        QByteArray bytes;
    };
    QByteArray noise(5000, '\0');
    // A formula instead of random numbers gives the same bytes on every run: 0, 138, 25 and so on.
    for (int i = 0; i < noise.size(); ++i) noise[i] = char((i * 7919) % 251);
    QByteArray damaged = goodBytes;
    // The first 4096 bytes, with the SQLite header, stay valid, so the file still looks like a
    // database at its start and the damage lies further in.
    for (int i = 4096; i < 8192; ++i) damaged[i] = char(0xA5);
    const QList<Case> cases = {
        {"not a database", noise},
        {"truncated", goodBytes.left(goodBytes.size() / 2 + 100)},
        {"damaged pages", damaged},
        {"text file", QByteArray("[Settings]\nShowDJ=1\n")},
    };
    for (const Case& c : cases) {
        const QString file = m_dir.filePath(QString::fromLatin1(c.name).replace(' ', '_'));
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(c.bytes);
        // Flushes the bytes to the file before the store tries to open it.
        out.close();
        try {
            SettingsStore store(file);
            ADD_FAILURE() << c.name << ": opened without complaint";
        } catch (const SettingsFileError& error) {
            EXPECT_TRUE(error.message().contains(file)) << c.name;
            EXPECT_FALSE(error.reason().isEmpty()) << c.name;
        }
        // Refusing must not repair, truncate or recreate the file, nor leave a write-ahead log
        // beside it.
        EXPECT_EQ(readAll(file), c.bytes) << c.name;
        EXPECT_FALSE(QFile::exists(file + QStringLiteral("-wal"))) << c.name;
    }
}

TEST_F(SettingsStoreTest, AFolderOrAnUnreadableFileIsRefused) {
    const QString folder = m_dir.filePath(QStringLiteral("folder"));
    QDir().mkpath(folder);
    // The braces matter: with parentheses the statement would declare a variable named folder
    // instead of opening a store.
    EXPECT_THROW(SettingsStore{folder}, SettingsFileError);

    // Permission bits do not stop root, so the rest would fail there. The folder case above has
    // already run.
    if (geteuid() == 0) GTEST_SKIP() << "root reads every file";
    {
        // Closed before the permissions go, so the refusal below cannot come from the store still
        // being in use.
        SettingsStore store(path());
        store.WriteSetting(QStringLiteral("Settings"), QStringLiteral("a"), QStringLiteral("1"));
    }
    QFile::setPermissions(path(), QFileDevice::Permissions());
    EXPECT_THROW(SettingsStore{path()}, SettingsFileError);
    QFile::setPermissions(path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

TEST_F(SettingsStoreTest, TheFileComesFromTheEnvironmentOrTheUsersConfigFolder) {
    const QByteArray saved = qgetenv("DJGROOZA_SETTINGS");
    const QByteArray savedConfig = qgetenv("XDG_CONFIG_HOME");
    qputenv("DJGROOZA_SETTINGS", "/tmp/elsewhere.sqlite3");
    EXPECT_EQ(SettingsStore::defaultPath(), "/tmp/elsewhere.sqlite3");
    // This variable wins over the configuration folder, so it must be gone before the fallback can
    // be seen.
    qunsetenv("DJGROOZA_SETTINGS");
    qputenv("XDG_CONFIG_HOME", "/home/ann/.cfg");
    EXPECT_EQ(SettingsStore::defaultPath(), "/home/ann/.cfg/DJGrooza/settings.sqlite3");
    qputenv("DJGROOZA_SETTINGS", saved);
    qputenv("XDG_CONFIG_HOME", savedConfig);
}

}  // namespace

namespace {

TEST(SettingsStoreCache, ReadsFollowEveryChangeOfASectionAlreadyRead) {
    QTemporaryDir dir;
    SettingsStore store(dir.filePath(QStringLiteral("store.sqlite3")));
    const QString song = QStringLiteral("SongInfo\\/m/Rock/a.mp3");
    // Reading before any write lets the store remember that the entry is missing; the write that
    // follows must replace that answer.
    EXPECT_EQ(store.ReadSetting(song, QStringLiteral("BPM"), QStringLiteral("NULL")), "NULL");
    store.WriteSetting(song, QStringLiteral("BPM"), QStringLiteral("124"));
    EXPECT_EQ(store.ReadSetting(song, QStringLiteral("BPM")), "124");
    store.WriteSetting(song, QStringLiteral("BPM"), QStringLiteral("126"));
    EXPECT_EQ(store.ReadSetting(song, QStringLiteral("BPM")), "126");
    store.RemoveSetting(song, QStringLiteral("BPM"));
    EXPECT_EQ(store.ReadSetting(song, QStringLiteral("BPM"), QStringLiteral("NULL")), "NULL");
    store.WriteSetting(song, QStringLiteral("Explicit"), QStringLiteral("Yes"));
    // Removes a parent section, so the song's nested section, already read, must be forgotten as
    // well.
    store.RemoveSection(QStringLiteral("SongInfo"));
    EXPECT_EQ(store.ReadSetting(song, QStringLiteral("Explicit"), QStringLiteral("No")), "No");

    {
        // A write must be visible to reads while the batch is open, and still there once the scope
        // has ended it.
        SettingsStore::Batch batch(store);
        store.WriteSetting(song, QStringLiteral("Explicit"), QStringLiteral("Yes"));
        EXPECT_EQ(store.ReadSetting(song, QStringLiteral("Explicit")), "Yes");
    }
    EXPECT_EQ(store.ReadSetting(song, QStringLiteral("Explicit")), "Yes");
}

// The first read of a song's section reads its whole folder; what that read leaves out (a song
// without entries, a subfolder, a neighbour whose name starts alike, the folder's own section)
// is still read right, before and after writes and removals, and the same after a reopen.
TEST(SettingsStoreCache, AFolderReadAtOnceAnswersForEverySongOfItAndNoOther) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("store.sqlite3"));
    const QString bpm = QStringLiteral("BPM");
    const QString folder = QStringLiteral("SongInfo\\/m/Rock/");
    const QString neighbour = QStringLiteral("SongInfo\\/m/Rockabilly/d.mp3");
    // The same text as the folder without its closing slash, so it is a section beside the songs
    // and not one of them.
    const QString own = QStringLiteral("SongInfo\\/m/Rock");
    auto store = std::make_unique<SettingsStore>(path);
    store->WriteSetting(folder + "a.mp3", bpm, QStringLiteral("120"));
    store->WriteSetting(folder + "b.mp3", QStringLiteral("Explicit"), QStringLiteral("Yes"));
    store->WriteSetting(folder + "sub/c.mp3", bpm, QStringLiteral("99"));
    store->WriteSetting(neighbour, bpm, QStringLiteral("1"));
    store->WriteSetting(own, bpm, QStringLiteral("2"));
    store.reset();  // the store holds its file until it is closed
    store = std::make_unique<SettingsStore>(path);

    // Takes expected values just for the two songs that change, a.mp3 and new.mp3. The other reads
    // must give the same answers at every stage.
    const auto expectValues = [&](const char* when, const char* a, const char* added) {
        EXPECT_EQ(store->ReadSetting(folder + "a.mp3", bpm, "NULL"), a) << when;
        EXPECT_EQ(store->ReadSetting(folder + "b.mp3", QStringLiteral("Explicit")), "Yes") << when;
        // This song has entries but no BPM, unlike new.mp3, which at first has none at all; both
        // must fall back to the default.
        EXPECT_EQ(store->ReadSetting(folder + "b.mp3", bpm, "NULL"), "NULL") << when;
        EXPECT_EQ(store->ReadSetting(folder + "sub/c.mp3", bpm), "99") << when;
        EXPECT_EQ(store->ReadSetting(neighbour, bpm), "1") << when;
        EXPECT_EQ(store->ReadSetting(own, bpm), "2") << when;
        EXPECT_EQ(store->ReadSetting(folder + "new.mp3", bpm, "NULL"), added) << when;
    };
    expectValues("first reads", "120", "NULL");
    store->WriteSetting(folder + "new.mp3", bpm, QStringLiteral("130"));
    // The song was already read as 120, so its next read must give the default and not the
    // remembered value.
    store->RemoveSection(folder + "a.mp3");
    expectValues("after a write and a removal", "NULL", "130");
    store->WriteSetting(folder + "a.mp3", bpm, QStringLiteral("121"));
    expectValues("after writing the removed song again", "121", "130");
    // Needed before the assignment: make_unique runs first, and would try to open the file while
    // the old store still held it.
    store.reset();
    store = std::make_unique<SettingsStore>(path);
    // The same answers from a new store show that the earlier ones agreed with what was written to
    // disk.
    expectValues("after a reopen", "121", "130");
}

}  // namespace
