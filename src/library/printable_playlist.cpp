/*
 * Builds a plain-text listing of the music locations, saves it and shows it in the text editor.
 * printablePlaylistText collects the text in memory from the current folder table, so the file is
 * written in one piece, and the editor starts only after the save has succeeded.
 */
#include "library/printable_playlist.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringEncoder>

#include "core/engine.h"
#include "core/failure.h"
#include "core/file_kinds.h"
#include "core/logging.h"
#include "library/dir_listing.h"
#include "library/name_sort.h"
#include "library/track_identity.h"

namespace {

const QString kLineEnd = QStringLiteral("\r\n");

QStringList songsOf(const QString& folder) {
    QStringList names;
    for (const QString& name : listFileNames(folder)) {
        const FileKind kind = fileKind(name, LetterCase::Any);
        if (kind != FileKind::Audio && kind != FileKind::Video) continue;
        // A name that displayName rejects is left out alone; the rest of the folder is still
        // listed.
        attempt(lcLibrary, [&] { names.append(displayName(name)); });
    }
    return sortedByUpperCase(names);
}

}  // namespace

QString printablePlaylistText(Engine& dj) {
    QString text;
    for (const FolderRow& row : dj.sv.varMusicFolders) {
        // The empty path must be ruled out first, since "/" alone would pass as the root folder.
        if (row.path.isEmpty() || !QFileInfo(row.path + u'/').isDir()) continue;
        text += row.path + kLineEnd + QString(48, u'-') + kLineEnd;
        for (const QString& name : songsOf(row.path + u'/')) text += name + kLineEnd;
        text += kLineEnd;
    }
    return text;
}

void MakePrintablePlaylist(Engine& dj) {
    const QString path = dj.dataFile(QStringLiteral("TempFile.txt"));
    QStringEncoder toUtf16(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom);
    const QByteArray bytes = toUtf16(printablePlaylistText(dj));
    QSaveFile file(path);
    // QSaveFile writes to a temporary file and replaces the old one only in commit(), so a failed
    // or short write leaves the previous playlist intact.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw Failure(kPathFileAccessError,
                      QStringLiteral("The printable playlist could not be written to %1 (%2).")
                          .arg(QDir::toNativeSeparators(path), file.errorString()));
    if (!dj.platform.editor->open(path))
        throw Failure(kPathFileAccessError,
                      QStringLiteral("The text editor could not be started to show %1.")
                          .arg(QDir::toNativeSeparators(path)));
}
