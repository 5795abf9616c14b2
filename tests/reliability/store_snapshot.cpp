/*
 * Copies a settings store, reads the copy's integrity result and entries into plain values, and
 * compares two such readings. The database is closed and the copy deleted before snapshotStore
 * returns, so a snapshot stays as it was while the store goes on changing. A test takes one before
 * and one after, then asks lostOrChanged for the difference.
 */
#include "store_snapshot.h"

#include <sqlite3.h>

#include <QFile>
#include <QTemporaryDir>

namespace {

QString column(sqlite3_stmt* statement, int index) {
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, index)));
}

}  // namespace

StoreSnapshot snapshotStore(const QString& path) {
    StoreSnapshot snapshot;
    // The store keeps its file locked for itself; a copy of the file and its log is read
    // instead, which holds every committed write.
    QTemporaryDir copy;
    const QString copied = copy.filePath(QStringLiteral("copy.sqlite3"));
    if (!QFile::copy(path, copied)) {
        snapshot.integrity = QStringLiteral("cannot copy the store file");
        return snapshot;
    }
    // The result goes unchecked: a store without a log has no such file, and the copy is then read
    // alone. SQLite finds a log by the database's name plus "-wal", so the copies keep that
    // pairing.
    QFile::copy(path + QStringLiteral("-wal"), copied + QStringLiteral("-wal"));
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(copied.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr) !=
        SQLITE_OK) {
        // A failed open still leaves a handle that holds the message, so it is read first and
        // closed after.
        snapshot.integrity = QString::fromUtf8(sqlite3_errmsg(db));
        sqlite3_close(db);
        return snapshot;
    }
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &statement, nullptr);
    QStringList problems;
    while (sqlite3_step(statement) == SQLITE_ROW) problems << column(statement, 0);
    sqlite3_finalize(statement);
    snapshot.integrity = problems.join(u'\n');
    sqlite3_prepare_v2(db, "SELECT app, section, key, value FROM entries", -1, &statement, nullptr);
    while (sqlite3_step(statement) == SQLITE_ROW)
        snapshot.entries[{column(statement, 0), column(statement, 1), column(statement, 2)}] =
            column(statement, 3);
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return snapshot;
}

// Entries found only in `after` are not reported; an empty result means that everything in
// `before` survived unchanged.
QString lostOrChanged(const StoreSnapshot& before, const StoreSnapshot& after) {
    QStringList lines;
    for (const auto& [address, value] : before.entries) {
        const auto found = after.entries.find(address);
        const auto& [app, section, key] = address;
        if (found == after.entries.end())
            lines << QStringLiteral("lost %1 \\ %2 \\ %3").arg(app, section, key);
        else if (found->second != value)
            lines << QStringLiteral("changed %1 \\ %2 \\ %3: \"%4\" -> \"%5\"")
                         .arg(app, section, key, value, found->second);
    }
    return lines.join(u'\n');
}
