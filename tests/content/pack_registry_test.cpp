/*
 * Runs pack and music registration on small folders made for each test, then the real tool on the
 * generated content, and reads the results back from the settings store. Registration has to
 * mirror the disk: new files appear, removed files vanish, and a repeat changes nothing. Some
 * tests close the store and open the same file again, so that entries from the earlier run are in
 * it.
 */
#include "packs/pack_registry.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "core/settings_keys.h"
#include "media_probe.h"
#include "settings/settings_store.h"

namespace {

const QString kScenes = QStringLiteral("Packs\\Scene\\Default");
const QString kLogos = QStringLiteral("Packs\\Gear\\Logo\\Default");
const QString kEffects = QStringLiteral("Packs\\Sound\\FX\\Default");
const QString kVoice = QStringLiteral("Packs\\Voice\\Default");
const QString kTransitions = QStringLiteral("Packs\\Sound\\Transition\\Default");

// The rows stay in the store's own order, which the natural-order checks depend on.
QStringList keys(const SettingsStore& store, const QString& section) {
    QStringList list;
    for (const SettingRow& row : store.ListSettings(section)) list.append(row.first);
    return list;
}

/// Every section the tool may write, listed in full, for comparing two stores.
QList<SettingList> packListings(const SettingsStore& store) {
    // Listed in a fixed order, since two results are compared position by position.
    QList<SettingList> listings;
    for (const QString& section :
         {kScenes, kLogos, kEffects, kVoice, kTransitions, QStringLiteral("Packs")})
        listings.append(store.ListSettings(section));
    return listings;
}

class PackRegistryTest : public ::testing::Test {
protected:
    // Makes an empty file and the folders above it; names and places matter here, not contents. A
    // failed assertion ends just this helper, not its caller.
    void touch(const QString& relative) {
        const QString path = m_program.filePath(relative);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    void SetUp() override {
        // Mixed in are files that must not be registered: randomize.qml, notes.txt, base.qml, the
        // voice script and Stray.wav, which has no pack prefix.
        for (const char* file :
             {"DJGraphics/backgrounds/Scene 10.qml", "DJGraphics/backgrounds/Scene 2.qml",
              "DJGraphics/backgrounds/Disco.qml", "DJGraphics/backgrounds/randomize.qml",
              "DJGraphics/backgrounds/notes.txt", "DJGraphics/logos/star.png",
              "DJGraphics/logos/badge.png", "DJGraphics/base.qml", "DJWords/Voice - Hi there.wav",
              "DJWords/Voice - Go.wav", "DJWords/Voice - Script.txt", "DJWords/FX - Boom.wav",
              "DJWords/FX - Air Horn.wav", "DJWords/Transition - Sweep.wav", "DJWords/Stray.wav"})
            touch(QLatin1String(file));
    }
    QString storePath() const { return m_storeDir.filePath(QStringLiteral("store.sqlite3")); }

    // The store gets a folder of its own, so it is not among the files being registered.
    QTemporaryDir m_program;
    QTemporaryDir m_storeDir;
};

TEST_F(PackRegistryTest, RegistersExactlyTheFilesOnDiskInNaturalOrder) {
    SettingsStore store(storePath());
    registerPacks(store, m_program.path());

    // Scenes lie on disk as .qml and are registered as .swf. Natural order puts Scene 2 before
    // Scene 10, where plain text order would do the reverse. Logo keys keep their folder, while
    // sound keys are bare file names.
    const struct {
        QString section;
        QStringList keys;
    } expected[] = {
        {kScenes, {"Disco.swf", "Scene 2.swf", "Scene 10.swf"}},
        {kLogos, {"logos/badge.png", "logos/star.png"}},
        {kEffects, {"FX - Air Horn.wav", "FX - Boom.wav"}},
        {kVoice, {"Voice - Go.wav", "Voice - Hi there.wav"}},
        {kTransitions, {"Transition - Sweep.wav"}},
    };
    for (const auto& pack : expected)
        EXPECT_EQ(keys(store, pack.section), pack.keys) << pack.section.toStdString();
    // The logos are also kept as one text joined by semicolons, which must follow the files as the
    // section does.
    EXPECT_EQ(store.ReadSetting(QStringLiteral("Packs"), QStringLiteral("Default[Logo]")),
              "logos/badge.png;logos/star.png");
}

TEST_F(PackRegistryTest, RunningAgainChangesNothingAndFollowsFilesAddedOrRemoved) {
    {
        // The scope closes this store before the files change; the one opened below reads the same
        // file, with the earlier entries in it.
        SettingsStore store(storePath());
        registerPacks(store, m_program.path());
        const QList<SettingList> first = packListings(store);
        registerPacks(store, m_program.path());
        EXPECT_EQ(packListings(store), first);
    }
    QFile::remove(m_program.filePath(QStringLiteral("DJWords/FX - Boom.wav")));
    QFile::remove(m_program.filePath(QStringLiteral("DJGraphics/logos/star.png")));
    // Scene 3 has to land between 2 and 10, not at the end.
    touch(QStringLiteral("DJGraphics/backgrounds/Scene 3.qml"));

    SettingsStore store(storePath());
    registerPacks(store, m_program.path());
    EXPECT_EQ(keys(store, kEffects), QStringList{"FX - Air Horn.wav"});
    EXPECT_EQ(keys(store, kScenes),
              QStringList({"Disco.swf", "Scene 2.swf", "Scene 3.swf", "Scene 10.swf"}));
    EXPECT_EQ(store.ReadSetting(QStringLiteral("Packs"), QStringLiteral("Default[Logo]")),
              "logos/badge.png");
}

TEST_F(PackRegistryTest, FindsTheWordsFolderUnderItsLowerCaseSpelling) {
    ASSERT_TRUE(
        QDir(m_program.path()).rename(QStringLiteral("DJWords"), QStringLiteral("djwords")));
    SettingsStore store(storePath());
    registerPacks(store, m_program.path());
    EXPECT_EQ(keys(store, kTransitions), QStringList{"Transition - Sweep.wav"});
}

TEST_F(PackRegistryTest, MusicLibraryBecomesMusicLocationsWithTheTemposItNames) {
    const QString library = m_program.filePath(QStringLiteral("library"));
    // Three folders: one with a song, one whose video has an upper-case extension, and one with a
    // text file alone, which must not become a location.
    touch(QStringLiteral("library/Funk/A - One.mp3"));
    touch(QStringLiteral("library/Videos/B - Two.MPG"));
    touch(QStringLiteral("library/Docs/readme.txt"));
    QFile tempos(library + QStringLiteral("/tempos.txt"));
    ASSERT_TRUE(tempos.open(QIODevice::WriteOnly));
    // One line names a song that exists, one names a missing song and one has no tab, so a single
    // tempo counts. The file is closed before registration reads it.
    tempos.write("Funk/A - One.mp3\t112\nFunk/Gone - Missing.mp3\t120\nno tab here\n");
    tempos.close();

    SettingsStore store(storePath());
    // A location from outside the library must survive, but is not added to the available folders.
    store.WriteSetting(kFoldersSection, QStringLiteral("/elsewhere/Rock"), QStringLiteral("Rock"));
    const LibraryRegistration done = registerMusicLibrary(store, library);

    const QString funk = library + QStringLiteral("/Funk"), videos = library + "/Videos";
    EXPECT_EQ(done.folders, QStringList({funk, videos}));
    EXPECT_EQ(keys(store, kFoldersSection), QStringList({"/elsewhere/Rock", funk, videos}));
    EXPECT_EQ(store.ListSettings(kAvailableFoldersSection),
              SettingList({{funk, "Funk"}, {videos, "Videos"}}));
    EXPECT_EQ(done.tempos, 1);
    EXPECT_EQ(store.ReadSetting(kSongInfoSectionPrefix + funk + "/A - One.mp3", kBPMKey), "112");
    EXPECT_TRUE(
        store.ListSettings(kSongInfoSectionPrefix + funk + "/Gone - Missing.mp3").isEmpty());
}

/// Runs the real tool on the generated program folder and demo library.
int runTool(const QString& store) {
    QProcess tool;
    tool.start(QStringLiteral(DJ_PACKS_TOOL),
               {"--store", store, "--music", QStringLiteral(DJ_DEMO_MUSIC),
                QStringLiteral(DJ_PROGRAM_FOLDER)});
    tool.waitForFinished(60000);
    // A crash becomes -1, so it cannot pass for exit code 0.
    return tool.exitStatus() == QProcess::NormalExit ? tool.exitCode() : -1;
}

TEST_F(PackRegistryTest, ToolRegistersTheGeneratedContentForTheProgramsStore) {
    ASSERT_EQ(runTool(storePath()), 0);
    QList<SettingList> first;
    SettingList folders;
    {
        // Closed again before the tool opens the same file for its second run.
        SettingsStore store(storePath());
        first = packListings(store);
        folders = store.ListSettings(kFoldersSection);
    }
    ASSERT_EQ(runTool(storePath()), 0);
    SettingsStore store(storePath());
    EXPECT_EQ(packListings(store), first);
    EXPECT_EQ(store.ListSettings(kFoldersSection), folders);

    const QString program = QStringLiteral(DJ_PROGRAM_FOLDER);
    // The disk search gives full paths while the store holds file names.
    auto names = [](const QStringList& paths) {
        QStringList list;
        for (const QString& path : paths) list.append(QFileInfo(path).fileName());
        return list;
    };
    const QStringList voice = keys(store, kVoice);
    const QStringList voiceOnDisk = names(filesMatching(program + "/DJWords", "Voice - *.wav"));
    // Compared as sets, because the name order on disk and the store's natural order may differ.
    EXPECT_EQ(QSet<QString>(voice.begin(), voice.end()),
              QSet<QString>(voiceOnDisk.begin(), voiceOnDisk.end()));
    EXPECT_GE(keys(store, kVoice).size(), 12);
    EXPECT_GE(keys(store, kEffects).size(), 8);
    EXPECT_GE(keys(store, kTransitions).size(), 4);
    EXPECT_GE(keys(store, kLogos).size(), 4);
    for (const QString& clip : keys(store, kEffects) + keys(store, kTransitions))
        EXPECT_TRUE(QFileInfo::exists(program + "/DJWords/" + clip)) << clip.toStdString();
    for (const QString& logo : keys(store, kLogos))
        EXPECT_TRUE(QFileInfo::exists(program + "/DJGraphics/" + logo)) << logo.toStdString();
    EXPECT_GE(folders.size(), 3);
    // "NULL" is the default read back for a song without a tempo; each song that has one adds 1.
    int tempos = 0;
    for (const SettingRow& folder : folders)
        for (const QString& song : QDir(folder.first).entryList({"*.mp3"}, QDir::Files))
            tempos += store.ReadSetting(kSongInfoSectionPrefix + folder.first + u'/' + song,
                                        kBPMKey, "NULL") != "NULL";
    EXPECT_GE(tempos, 4);
}

}  // namespace
