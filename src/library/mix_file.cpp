#include "library/mix_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringList>
#include <algorithm>
#include <array>

#include "core/engine.h"
#include "core/failure.h"
#include "core/file_kinds.h"
#include "library/music_locations.h"

namespace {

const QString kFieldSeparator = QStringLiteral("','");
// The fields of a mix line in file order. A line is saved without the last one; a line that
// carries it too (or only some of the others) is read as far as it goes.
const std::array<QString PlaylistEntry::*, 11> kMixFields = {
    &PlaylistEntry::genre,     &PlaylistEntry::name,         &PlaylistEntry::path,
    &PlaylistEntry::songStart, &PlaylistEntry::songEnd,      &PlaylistEntry::teaseStart,
    &PlaylistEntry::teaseEnd,  &PlaylistEntry::restartStart, &PlaylistEntry::restartEnd,
    &PlaylistEntry::volume,    &PlaylistEntry::teasePoint};
constexpr size_t kSavedMixFields = kMixFields.size() - 1;
// Longer lines are cut here; a mix line is a few paths long.
constexpr qint64 kMaxLineBytes = 64 * 1024;

// Reads one line without its line end; the part of a line beyond the limit is dropped.
// Returns false at the end of the file.
bool readLine(QFile& file, QByteArray& line) {
    line = file.readLine(kMaxLineBytes);
    if (line.isEmpty()) return false;
    if (!line.endsWith('\n')) {
        while (!file.atEnd()) {
            const QByteArray rest = file.readLine(kMaxLineBytes);
            if (rest.isEmpty() || rest.endsWith('\n')) break;
        }
    }
    while (line.endsWith('\n') || line.endsWith('\r')) line.chop(1);
    return true;
}

// A mix name is one file name in the mix folder: a separator ("/", or the system's "\") would
// reach into another folder, "." and ".." name folders, and a NUL would end the name early.
// Dots inside a name ("Late night...") are the name's own; whatever else the file system
// refuses is reported when the file is written.
bool leavesMixFolder(const QString& name) {
    return name.contains(u'/') || name.contains(u'\\') || name.contains(QChar(0)) ||
           name == QLatin1String(".") || name == QLatin1String("..");
}

}  // namespace

void LoadMix(Engine& dj, const QString& strFilename, const QString& requester) {
    auto& sv = dj.sv;
    QFile file(strFilename);
    if (!file.open(QIODevice::ReadOnly)) return;
    QByteArray bytes;
    for (int lines = 0; lines < kMaxMixLines && readLine(file, bytes); ++lines) {
        if (sv.arrPlaylist.isFull()) return;
        const QStringList fields = QString::fromUtf8(bytes).split(kFieldSeparator);
        // A line without a display name cannot be shown or played.
        if (fields.size() < 2) continue;
        const QString path = fields.size() > 2 ? fields[2] : QString();
        if (!path.isEmpty() && !QFileInfo::exists(path)) {
            if (dj.platform.errorLog)
                dj.platform.errorLog->append(
                    QStringLiteral("The mix %1 names %2, which is gone: the entry is skipped.")
                        .arg(QDir::toNativeSeparators(strFilename),
                             QDir::toNativeSeparators(path)));
            continue;
        }
        PlaylistEntry entry{.requester = requester};
        const auto read = std::min(static_cast<size_t>(fields.size()), kMixFields.size());
        for (size_t i = 0; i < read; ++i) entry.*kMixFields[i] = fields[static_cast<qsizetype>(i)];
        dj.controls.lstPlayList->AddItem(entry.name);
        sv.arrPlaylist.append(std::move(entry));
    }
}

QString mixFilePath(const Engine& dj, const QString& name) {
    return mixFolderPath(dj) + u'/' + name + dottedExtension(FileKind::Mix);
}

QString mixLine(const Engine& dj, int entry) {
    const PlaylistEntry& row = dj.sv.arrPlaylist.at(entry);
    QStringList columns;
    for (size_t i = 0; i < kSavedMixFields; ++i) columns.append(row.*kMixFields[i]);
    // An entry read from a mix still holds the closing apostrophe with its level: it is not
    // written twice, or every save of a loaded mix would add one.
    const bool closed = columns.last().endsWith(u'\'');
    return columns.join(kFieldSeparator) + (closed ? QString() : QStringLiteral("'"));
}

void SaveMix(Engine& dj, const QString& name) {
    if (name.trimmed().isEmpty())
        throw Failure(kBadFileName, QStringLiteral("Please type a name for the playlist."));
    if (leavesMixFolder(name))
        throw Failure(kBadFileName,
                      QStringLiteral("A playlist name cannot contain \"/\" or \"\\\", nor be "
                                     "\".\" or \"..\". Please choose another name."));
    const QString path = mixFilePath(dj, name);
    QDir().mkpath(mixFolderPath(dj));
    QSaveFile file(path);
    const int count = dj.sv.intPlaylistCount();
    if (file.open(QIODevice::WriteOnly)) {
        bool written = true;
        for (int entry = 0; entry < count && written; ++entry) {
            const QByteArray line = (mixLine(dj, entry) + QStringLiteral("\r\n")).toUtf8();
            written = file.write(line) == line.size();
        }
        // A full disk shows only when the buffer is flushed, and commit() does not report it:
        // committing then would put an empty file in place of the mix saved before.
        if (written && file.flush() && file.commit()) return;
        file.cancelWriting();
    }
    throw Failure(kPathFileAccessError,
                  QStringLiteral("The playlist could not be saved as %1 (%2).")
                      .arg(QDir::toNativeSeparators(path), file.errorString()));
}

void RemoveFile(Engine& dj, const QString& strFilename) {
    const QFileInfo info(strFilename);
    if (fileKind(strFilename, LetterCase::Any, ExtensionDot::Required) != FileKind::Mix ||
        !info.isFile())
        return;
    // The caller builds the path from a genre folder and a name sent by the movie: only a mix
    // that lies directly in the mix folder or in a music location may go.
    const QString folder = info.canonicalPath();
    bool known = QFileInfo(mixFolderPath(dj)).canonicalFilePath() == folder;
    for (const FolderRow& row : dj.sv.varGenreFolders)
        known = known || (!row.path.isEmpty() && QFileInfo(row.path).canonicalFilePath() == folder);
    if (!known) return;
    if (dj.platform.messageBox->ask(
            QStringLiteral("Are you sure you want to remove this playlist?"),
            QStringLiteral("Remove Playlist"),
            MessageBoxService::kYesNo) != MessageBoxService::kYes)
        return;
    // Read-only means no write permission for the owner, whoever runs the program.
    if (!info.permissions().testFlag(QFileDevice::WriteOwner)) return;
    QFile::remove(strFilename);
}
