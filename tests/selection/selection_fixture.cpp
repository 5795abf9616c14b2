/*
 * Turns file names into the random draws and queued requests the selection tests need, and reads
 * the queue back as display names.
 */
#include "selection_fixture.h"

#include "library/dir_listing.h"
#include "selection/request_queue.h"

double SelectionTest::drawFor(const QString& folder, const QString& file) {
    const QStringList names = listFileNames(folder, false);
    const auto index = names.indexOf(file);
    EXPECT_GE(index, 0) << file.toStdString();
    // Aims at the middle of the file's equal share: index 1 of 4 gives 1.5 / 4 = 0.375, clear of
    // the edges at 0.25 and 0.5.
    return (static_cast<double>(index) + 0.5) / static_cast<double>(names.size());
}

void SelectionTest::queue(const QStringList& paths) {
    for (const QString& path : paths) {
        const QString file = path.mid(path.lastIndexOf(u'/') + 1);
        // Drops four characters, so a path must end in a dot and three letters: "/m/Nova.mp3"
        // queues "Nova".
        const QString name = file.left(file.size() - 4);
        ASSERT_TRUE(AddRequest(dj(), name, QStringLiteral("Nowhere"), path));
    }
}

QStringList SelectionTest::queuedNames() {
    QStringList names;
    for (int i = 0; i < t.sv().intPlaylistCount(); ++i) names.append(t.sv().arrPlaylist.at(i).name);
    return names;
}
