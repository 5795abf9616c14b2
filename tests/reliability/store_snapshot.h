#pragma once

#include <QString>
#include <map>
#include <tuple>

/// What a settings store file holds, read from a copy so that the open store is not disturbed.
struct StoreSnapshot {
    /// "ok" for a sound file, otherwise what SQLite's integrity check reports.
    QString integrity;
    /// Every entry: (application, section, key) to value.
    std::map<std::tuple<QString, QString, QString>, QString> entries;
};

/// Reads the store file `path` (and its write-ahead log) as it is on disk now.
StoreSnapshot snapshotStore(const QString& path);

/// The entries of `before` that `after` lost or holds with another value, one line each.
QString lostOrChanged(const StoreSnapshot& before, const StoreSnapshot& after);
