/*
 * Walks the music folders recursively and lists the readable files that fileKind takes for audio
 * by their path, in any letter case.
 */
#include "analysis/song_files.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QSet>

#include "core/file_kinds.h"

namespace {

bool isSong(const QString& path) {
    return fileKind(path, LetterCase::Any, ExtensionDot::Required) == FileKind::Audio;
}

}  // namespace

QStringList songsUnder(const QStringList& folders, std::stop_token stop) {
    QSet<QString> seen;
    QStringList songs;
    for (const QString& folder : folders) {
        QDirIterator it(folder, QDir::Files | QDir::Readable, QDirIterator::Subdirectories);
        while (!stop.stop_requested() && it.hasNext()) {
            const QString path = QFileInfo(it.next()).absoluteFilePath();
            // Overlapping folders, such as a folder and its own subfolder, reach the same file
            // twice; comparing absolute paths keeps one.
            if (isSong(path) && !seen.contains(path)) {
                seen.insert(path);
                songs.append(path);
            }
        }
    }
    songs.sort();
    return songs;
}
