/*
 * Lists the files of one folder with a single POSIX directory read, converting names between Qt
 * text and the file system's bytes.
 */
#include "library/dir_listing.h"

#include <dirent.h>
#include <sys/stat.h>
#include <QFile>

QStringList listFileNames(const QString& folder, bool withHidden) {
    QStringList names;
    DIR* dir = opendir(QFile::encodeName(folder).constData());
    if (!dir) return names;
    while (const dirent* entry = readdir(dir)) {
        const char* name = entry->d_name;
        if (name[0] == '.' && (!withHidden || name[1] == '\0' || (name[1] == '.' && !name[2])))
            continue;
        bool isFile = entry->d_type == DT_REG;
        if (entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN) {
            struct stat info;
            // Flags of 0 make fstatat() follow a link; a link with no target fails here and is
            // left out.
            isFile = fstatat(dirfd(dir), name, &info, 0) == 0 && S_ISREG(info.st_mode);
        }
        if (isFile) names.append(QFile::decodeName(name));
    }
    closedir(dir);
    return names;
}
