#include "selection/folder_listings.h"

#include "library/popularity.h"
#include "selection_fixture.h"

namespace {

using FolderListingsTest = SelectionTest;

TEST_F(FolderListingsTest, ASettledFolderIsReadOnceUntilItChanges) {
    const QString folder = addGenre(QStringLiteral("Rock"), {"a.mp3", "b.mp3", ".hidden.mp3"});
    FolderListings listings(
        [this](const QString& path) { return GetNewestSongDate(dj(), path + u'/'); });

    FolderListing first = listings.list(folder);
    first.names.sort();
    EXPECT_EQ(first.names, (QStringList{"a.mp3", "b.mp3"}));
    EXPECT_EQ(first.folderDate, dateText(folderDate()));
    listings.list(folder);
    EXPECT_EQ(listings.folderReads(), 1);

    addFile(folder, "c.mp3");
    QFile::remove(folder + "/a.mp3");
    QStringList changed = listings.list(folder).names;
    changed.sort();
    EXPECT_EQ(changed, (QStringList{"b.mp3", "c.mp3"}));

    // Changed just now: read again on every call, since a change within the same tick of the
    // file system's clock would not move the folder's time.
    listings.list(folder);
    EXPECT_EQ(listings.folderReads(), 3);

    QDir(folder).removeRecursively();
    EXPECT_TRUE(listings.list(folder).names.isEmpty());
    EXPECT_EQ(listings.list(folder).folderDate, "01/01/1971");
}

}  // namespace
