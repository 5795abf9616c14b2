#pragma once

#include <QHash>
#include <QList>
#include <QPair>
#include <QSet>
#include <QString>
#include <memory>

#include "core/setting_list.h"

struct sqlite3;
struct sqlite3_stmt;

/// Thrown when the store file cannot be used; the file is left as it was.
class SettingsFileError : public std::exception {
public:
    SettingsFileError(QString path, QString reason);
    const QString& path() const { return m_path; }
    const QString& reason() const { return m_reason; }
    /// A text for the user naming the file and what is wrong with it.
    QString message() const;
    const char* what() const noexcept override { return m_what.constData(); }

private:
    QString m_path;
    QString m_reason;
    QByteArray m_what;
};

/// The per-user store of texts addressed by section and key, application "DJGrooza".
/// Sections are "\"-separated paths; listing a section never shows nested sections.
/// A listing keeps the order of first insertion, in every run. The open store holds its file for
/// itself (a second program cannot open it), so reads are served from a cache of the sections
/// read so far, which the store's own writes keep exact. A section named after a file (one
/// holding a "/") is read with every section of the same folder: the genre browser and the song
/// choice read a folder's songs one after another, and one pass over the folder costs what a
/// few lookups of single sections do.
class SettingsStore {
public:
    /// Opens (or creates) the store file. Throws SettingsFileError for a file that is not a
    /// usable store, without changing it.
    explicit SettingsStore(const QString& path);
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    /// The file the store uses: $DJGROOZA_SETTINGS, else
    /// $XDG_CONFIG_HOME/DJGrooza/settings.sqlite3 (default ~/.config).
    static QString defaultPath();

    static constexpr const char* kApplication = "DJGrooza";

    /// Throws the device-I/O failure when the section cannot be read.
    QString ReadSetting(const QString& section, const QString& key,
                        const QString& defaultValue = QString()) const;
    /// Throws the invalid-argument failure for an empty key or a store error.
    void WriteSetting(const QString& section, const QString& key, const QString& value);
    /// Throws the device-I/O failure when the store cannot be read to the end of the section.
    SettingList ListSettings(const QString& section) const;
    /// Removing a missing entry throws the invalid-argument failure; callers ignore it.
    void RemoveSetting(const QString& section, const QString& key);
    /// Removes the section, its entries and every section below it.
    void RemoveSection(const QString& section);

    /// Writes that share one commit instead of one each (a folder scan registering thousands
    /// of folders, the values of one analysed song): they reach the file all together or not
    /// at all. The batch commits at the end of its scope and rolls back when an exception
    /// leaves it. A batch opened inside another belongs to it: its rollback undoes only its own
    /// writes, and what it keeps reaches the file with the outermost batch. While a batch is
    /// open every write goes into it, so batches end in the reverse order of their start.
    class Batch {
    public:
        /// Throws the device-I/O failure when the store cannot start a batch.
        explicit Batch(SettingsStore& store);
        /// Commits, unless an exception is leaving the scope. A commit that fails here rolls
        /// back and is logged: call commit() to hear of it.
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;
        /// Commits now. One that fails rolls the batch back and throws the device-I/O failure.
        void commit();

    private:
        SettingsStore& m_store;
        int m_level;
        int m_exceptions;
        bool m_open = true;
    };
    /// Whether writes wait for a batch to be committed.
    bool inBatch() const { return m_batchDepth > 0; }

    const QString& path() const { return m_path; }

private:
    sqlite3_stmt* prepare(const char* sql) const;
    void exec(const char* sql);
    void close();
    void endBatch(int level, bool keep);
    void checkBatch() const;

    QString m_path;
    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_read = nullptr;
    sqlite3_stmt* m_write = nullptr;
    sqlite3_stmt* m_list = nullptr;
    sqlite3_stmt* m_remove = nullptr;
    sqlite3_stmt* m_removeSection = nullptr;
    sqlite3_stmt* m_listFolder = nullptr;
    int m_batchDepth = 0;

    const QHash<QString, QString>& cachedSection(const QString& section) const;
    void readFolder(const QString& folder) const;
    void forgetSection(const QString& section);
    void forgetAll() const;
    /// Sections read so far, key to value; bounded so that a long run keeps little memory.
    mutable QHash<QString, QHash<QString, QString>> m_cache;
    /// Folders whose sections are all cached: a section of one that is not cached has no entry.
    mutable QSet<QString> m_wholeFolders;
    static constexpr qsizetype kMaxCachedSections = 20000;
};
