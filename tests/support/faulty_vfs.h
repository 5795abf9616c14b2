#pragma once

#include <sqlite3.h>

/// A file system under SQLite that can make reads of the main database file fail: installed as
/// the default for as long as it lives, so a SettingsStore opened meanwhile goes through it.
class FaultyVfs {
public:
    FaultyVfs();
    ~FaultyVfs();
    FaultyVfs(const FaultyVfs&) = delete;
    FaultyVfs& operator=(const FaultyVfs&) = delete;

    /// The `nth` read of a main database file from now on fails (1 = the next one), once.
    void failRead(int nth);
    /// Whether the armed failure has happened.
    bool failed() const;

private:
    sqlite3_vfs m_vfs{};
};
