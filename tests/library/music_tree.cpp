/*
 * Builds real folders and empty files for the library tests. Failures are reported through EXPECT,
 * so a helper still returns its path and the test runs on.
 */
#include "library/music_tree.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>

QString makeFolder(const QString& path) {
    EXPECT_TRUE(QDir().mkpath(path)) << path.toStdString();
    return path;
}

QString makeFile(const QString& path, const QDateTime& modified) {
    makeFolder(QFileInfo(path).absolutePath());
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.close();
    // Set after closing, so that writing cannot change the time again.
    if (modified.isValid()) setModified(path, modified);
    return path;
}

void makeFiles(const QString& folder, const QStringList& names) {
    for (const QString& name : names) makeFile(folder + u'/' + name);
}

// Sets access time as well, in whole seconds. Creating a file changes its folder's time, so date
// folders last.
void setModified(const QString& path, const QDateTime& modified) {
    const timespec when{static_cast<time_t>(modified.toSecsSinceEpoch()), 0};
    const timespec times[2] = {when, when};
    EXPECT_EQ(utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0)
        << path.toStdString();
}
