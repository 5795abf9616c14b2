#include "hosts/qt/system_services.h"

#include <QDir>
#include <QFile>
#include <QStorageInfo>
#include <chrono>

void FileErrorLog::append(const QString& message) {
    QFile file(m_filePath);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text |
                   QIODevice::Unbuffered))
        return;
    const QString stamp =
        QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    const QByteArray entry = (stamp + QLatin1Char(' ') + message + QLatin1Char('\n')).toUtf8();
    // On a full disk an entry may be written in part; it is taken back, so that the next
    // entry does not continue a broken line.
    const qint64 size = file.size();
    if (file.write(entry) != entry.size()) file.resize(size);
}

SystemRandom::SystemRandom() { Randomize(); }

// The top 53 bits make a double in [0, 1) that never rounds up to 1.
double SystemRandom::Rnd() { return static_cast<double>(m_engine() >> 11) * 0x1.0p-53; }

void SystemRandom::Randomize() {
    m_engine.seed(static_cast<uint64_t>(
        std::chrono::high_resolution_clock::now().time_since_epoch().count()));
}

QList<CdDrive> SystemDriveList::cdDrives() const {
    QList<CdDrive> drives;
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        const QByteArray type = volume.fileSystemType().toLower();
        if (type != "iso9660" && type != "udf") continue;
        QString root = volume.rootPath();
        if (!root.endsWith(QLatin1Char('/'))) root += QLatin1Char('/');
        drives.append({root, QDir(volume.rootPath()).dirName()});
    }
    return drives;
}
