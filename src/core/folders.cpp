/*
 * Finds a sub-folder where the file system tells letter case apart. The parent is listed only when
 * the exact spelling is no folder, and the first match in the listing wins.
 */
#include "core/folders.h"

#include <QDir>
#include <QFileInfo>

QString folderAnyCase(const QString& parent, const QString& name) {
    const QString exact = parent + QLatin1Char('/') + name;
    if (QFileInfo(exact).isDir()) return exact;
    const QStringList folders = QDir(parent).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& folder : folders)
        if (folder.compare(name, Qt::CaseInsensitive) == 0)
            return parent + QLatin1Char('/') + folder;
    return exact;
}
