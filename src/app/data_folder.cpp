/*
 * Picks the folder the program writes to and makes the mixes folder inside it, with missing
 * parents; an existing one is left alone.
 */
#include "app/data_folder.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include "core/settings_keys.h"

QString writableDataFolder(const QString& programFolder) {
    const QString folder =
        QFileInfo(programFolder).isWritable()
            ? programFolder
            : QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                  QStringLiteral("/DJGrooza");
    QDir().mkpath(folder + u'/' + kMixesFolderName);
    return folder;
}
