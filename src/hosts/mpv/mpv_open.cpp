/*
 * Translates between the player and mpv: paths into names mpv takes, its errors into Failures, and
 * a command's result into a playlist entry id.
 */
#include "hosts/mpv/mpv_open.h"

#include <mpv/client.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstring>

QByteArray mpvLocalName(const QString& path) {
    // Made absolute before cleaning, then encoded as the file system expects; QFile::decodeName
    // turns it back.
    return QFile::encodeName(QDir::cleanPath(QFileInfo(path).absoluteFilePath()));
}

Failure openFailure(const QString& path, int mpvError, bool exists) {
    if (!exists) return Failure(kFileNotFound);
    return Failure(kPathFileAccessError, QStringLiteral("Cannot play %1: %2")
                                             .arg(QDir::toNativeSeparators(path),
                                                  QString::fromUtf8(mpv_error_string(mpvError))));
}

Failure openTooSlow(const QString& path) {
    return Failure(kDeviceUnavailable,
                   QStringLiteral("Opening %1 took too long").arg(QDir::toNativeSeparators(path)));
}

// Keys and values are parallel arrays, so one index serves both. An entry with the right key but
// another format is passed over.
long long entryIdOf(const mpv_node& result) {
    if (result.format != MPV_FORMAT_NODE_MAP) return -1;
    const mpv_node_list* map = result.u.list;
    for (int i = 0; i < map->num; ++i)
        if (std::strcmp(map->keys[i], "playlist_entry_id") == 0 &&
            map->values[i].format == MPV_FORMAT_INT64)
            return map->values[i].u.int64;
    return -1;
}
