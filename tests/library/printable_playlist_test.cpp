/*
 * Checks the text listing of the music folders, first as the string printablePlaylistText returns,
 * then as the file MakePrintablePlaylist leaves on disk and hands to the editor. The fixture's
 * location() makes a folder with files and registers it in varMusicFolders, so the order of the
 * calls is the order of the sections expected.
 */
#include "library/printable_playlist.h"

#include "library/music_tree.h"
#include "support/test_engine.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>

namespace {

const QString kHyphens = QString(48, u'-');

class PrintablePlaylistTest : public ::testing::Test {
protected:
    QString location(const QString& name, const QStringList& files) {
        const QString path = makeFolder(m_t.musicRoot() + u'/' + name);
        makeFiles(path, files);
        m_t.sv().varMusicFolders.push_back({path, name});
        return path;
    }
    TestEngine m_t;
};

TEST_F(PrintablePlaylistTest, ListsEachExistingLocationWithItsSortedSongs) {
    const QString rock = location(QStringLiteral("Rock"), {"b.mp3", "A.mp3", "clip.mpg", "take.wav",
                                                           "Friday.pla", "LOUD.MPG"});
    const QString jazz = location(QStringLiteral("Jazz"), {});
    location(QStringLiteral("Deleted"), {"x.mp3"});
    // The entry stays registered while its folder is gone, so the listing must look at the disk to
    // skip it.
    QDir(m_t.musicRoot() + QStringLiteral("/Deleted")).removeRecursively();
    m_t.sv().varMusicFolders.push_back({});

    // The order follows the shown names and ignores case: the parenthesis of the video sorts
    // before A, and LOUD falls between b and take. Friday.pla is left out, and the empty folder
    // still gets its heading.
    EXPECT_EQ(printablePlaylistText(m_t.dj()), rock + "\r\n" + kHyphens +
                                                   "\r\n(video) - clip\r\nA\r\nb\r\nLOUD\r\ntake\r\n\r\n" +
                                                   jazz + "\r\n" + kHyphens + "\r\n\r\n");
}

TEST_F(PrintablePlaylistTest, WritesUtf16WithAByteOrderMarkAndOpensItInTheEditor) {
    const QString cafe = location(QStringLiteral("Café"), {"Niño.mp3"});
    const QString path = m_t.appPath() + QStringLiteral("/TempFile.txt");
    makeFile(path);

    MakePrintablePlaylist(m_t.dj());

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    ASSERT_TRUE(bytes.startsWith("\xFF\xFE"));
    // Skips the two bytes of the mark; the rest holds two bytes for each UTF-16 unit.
    const QString text = QString::fromUtf16(
        reinterpret_cast<const char16_t*>(bytes.constData() + 2), (bytes.size() - 2) / 2);
    EXPECT_EQ(text, cafe + "\r\n" + kHyphens + "\r\nNiño\r\n\r\n");
    EXPECT_EQ(m_t.fakes().editor.opened(), QStringList{path});
}

}  // namespace
