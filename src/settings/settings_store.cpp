#include "settings/settings_store.h"

#include <sqlite3.h>

#include <QDir>
#include <QFileInfo>
#include <QUrl>
#include <exception>

#include "core/failure.h"
#include "core/logging.h"

namespace {

// Entries keep their row id for life, so ordering by it is the order of first insertion.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS entries ("
    "  id INTEGER PRIMARY KEY AUTOINCREMENT,"
    "  app TEXT NOT NULL,"
    "  section TEXT NOT NULL,"
    "  key TEXT NOT NULL,"
    "  value TEXT NOT NULL,"
    "  UNIQUE (app, section, key));"
    "CREATE INDEX IF NOT EXISTS entries_in_order ON entries (app, section, id);";

// One use of a prepared statement. Texts are bound without copies: the QStrings outlive
// the step, and the statement is reset (not cleared) when the use ends.
class Statement {
public:
    explicit Statement(sqlite3_stmt* stmt) : m_stmt(stmt) {}
    ~Statement() { sqlite3_reset(m_stmt); }
    Statement& bind(int index, const QString& text) {
        sqlite3_bind_text16(m_stmt, index, text.utf16(), int(text.size() * sizeof(char16_t)),
                            SQLITE_STATIC);
        return *this;
    }
    int step() { return sqlite3_step(m_stmt); }
    QString column(int index) const {
        const auto* text = static_cast<const char16_t*>(sqlite3_column_text16(m_stmt, index));
        return QString::fromUtf16(text, sqlite3_column_bytes16(m_stmt, index) / 2);
    }

private:
    sqlite3_stmt* m_stmt;
};

// The folder part of a section named after a file, with its "/"; empty for other sections.
QString fileFolder(const QString& section) {
    const qsizetype slash = section.lastIndexOf(u'/');
    return slash < 0 ? QString() : section.left(slash + 1);
}

// The statement `verb` of the savepoint of the batch at nesting `level` (1 = outermost).
QByteArray savepoint(const char* verb, int level) {
    return QByteArray(verb) + " batch" + QByteArray::number(level);
}

QString sqliteMessage(sqlite3* db, int rc) {
    if (db) return QString::fromUtf8(sqlite3_errmsg(db));
    return QString::fromUtf8(sqlite3_errstr(rc));
}

// Looks at an existing file without writing to it: a read-only connection that checks the
// header, the integrity and our table's shape.
void checkExistingFile(const QString& path) {
    const QFileInfo info(path);
    if (info.isDir()) throw SettingsFileError(path, QStringLiteral("it is a folder, not a file"));
    if (!info.isReadable()) throw SettingsFileError(path, QStringLiteral("it cannot be read"));
    if (info.size() == 0) return;

    // immutable: SQLite neither writes nor creates anything beside the file while it looks.
    const QByteArray uri = "file:" + QUrl::toPercentEncoding(path, "/") + "?immutable=1";
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(uri.constData(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    QString problem;
    if (rc != SQLITE_OK) {
        problem = sqliteMessage(db, rc);
    } else {
        sqlite3_stmt* stmt = nullptr;
        rc = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &stmt, nullptr);
        if (rc == SQLITE_OK) rc = sqlite3_step(stmt);
        if (rc == SQLITE_ROW) {
            const auto* verdict = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
            if (QString::fromUtf8(verdict) != QLatin1String("ok"))
                problem = QStringLiteral("it is damaged (%1)").arg(QString::fromUtf8(verdict));
        } else {
            problem = sqliteMessage(db, rc);
        }
        sqlite3_finalize(stmt);
        if (problem.isEmpty()) {
            stmt = nullptr;
            rc = sqlite3_prepare_v2(db, "SELECT id, app, section, key, value FROM entries LIMIT 0",
                                    -1, &stmt, nullptr);
            const bool hasOurTable = rc == SQLITE_OK;
            sqlite3_finalize(stmt);
            stmt = nullptr;
            sqlite3_prepare_v2(db, "SELECT count(*) FROM sqlite_master", -1, &stmt, nullptr);
            const bool empty =
                stmt && sqlite3_step(stmt) == SQLITE_ROW && sqlite3_column_int(stmt, 0) == 0;
            sqlite3_finalize(stmt);
            if (!hasOurTable && !empty)
                problem = QStringLiteral("it is a database of some other program");
        }
    }
    sqlite3_close(db);
    if (!problem.isEmpty()) {
        if (problem.contains(QLatin1String("not a database")) ||
            problem.contains(QLatin1String("malformed")))
            problem =
                QStringLiteral("it is not a settings store or it is damaged (%1)").arg(problem);
        throw SettingsFileError(path, problem);
    }
}

}  // namespace

SettingsFileError::SettingsFileError(QString path, QString reason)
    : m_path(std::move(path)), m_reason(std::move(reason)), m_what(message().toUtf8()) {}

QString SettingsFileError::message() const {
    return QStringLiteral(
               "DJ Grooza cannot use its settings file\n%1\nbecause %2.\n\nThe file has not "
               "been changed. Move it away or repair it, then start DJ Grooza again.")
        .arg(m_path, m_reason);
}

QString SettingsStore::defaultPath() {
    const QString named = qEnvironmentVariable("DJGROOZA_SETTINGS");
    if (!named.isEmpty()) return named;
    QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (base.isEmpty()) base = QDir::homePath() + QStringLiteral("/.config");
    return base + QStringLiteral("/DJGrooza/settings.sqlite3");
}

SettingsStore::SettingsStore(const QString& path) : m_path(path) {
    if (QFileInfo::exists(path) || QFileInfo(path).isSymLink()) {
        checkExistingFile(path);
    } else if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
        throw SettingsFileError(path, QStringLiteral("its folder cannot be created"));
    }
    const int rc = sqlite3_open_v2(path.toUtf8().constData(), &m_db,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        const QString reason = sqliteMessage(m_db, rc);
        sqlite3_close(m_db);
        m_db = nullptr;
        throw SettingsFileError(path, reason);
    }
    try {
        // WAL with NORMAL sync: a returned write is in the file and survives a crash of the
        // program; a commit costs microseconds instead of an fsync.
        // Exclusive: one program owns its settings, and no lock is taken per statement.
        exec("PRAGMA locking_mode=EXCLUSIVE");
        exec("PRAGMA journal_mode=WAL");
        exec("PRAGMA synchronous=NORMAL");
        exec(kSchema);
        m_read = prepare("SELECT value FROM entries WHERE app=?1 AND section=?2 AND key=?3");
        m_write = prepare(
            "INSERT INTO entries (app, section, key, value) VALUES (?1, ?2, ?3, ?4) "
            "ON CONFLICT (app, section, key) DO UPDATE SET value=excluded.value");
        m_list = prepare("SELECT key, value FROM entries WHERE app=?1 AND section=?2 ORDER BY id");
        m_remove = prepare("DELETE FROM entries WHERE app=?1 AND section=?2 AND key=?3");
        m_removeSection = prepare(
            "DELETE FROM entries WHERE app=?1 AND (section=?2 OR "
            "substr(section, 1, length(?2) + 1) = ?2 || '\\')");
        // The sections directly in a folder: a range of the (app, section) index, without
        // those of its subfolders.
        m_listFolder = prepare(
            "SELECT section, key, value FROM entries WHERE app=?1 AND section >= ?2 AND "
            "section < ?3 AND instr(substr(section, length(?2) + 1), '/') = 0");
        for (sqlite3_stmt* stmt :
             {m_read, m_write, m_list, m_remove, m_removeSection, m_listFolder})
            sqlite3_bind_text(stmt, 1, kApplication, -1, SQLITE_STATIC);
    } catch (const Failure& failure) {
        const bool busy = sqlite3_errcode(m_db) == SQLITE_BUSY;
        close();
        throw SettingsFileError(
            path, busy ? QStringLiteral("another DJ Grooza is using it") : failure.description());
    }
}

SettingsStore::~SettingsStore() { close(); }

void SettingsStore::close() {
    for (sqlite3_stmt* stmt : {m_read, m_write, m_list, m_remove, m_removeSection, m_listFolder})
        sqlite3_finalize(stmt);
    m_read = m_write = m_list = m_remove = m_removeSection = m_listFolder = nullptr;
    if (m_db) sqlite3_close(m_db);
    m_db = nullptr;
}

sqlite3_stmt* SettingsStore::prepare(const char* sql) const {
    sqlite3_stmt* stmt = nullptr;
    const int rc = sqlite3_prepare_v3(m_db, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr);
    if (rc != SQLITE_OK) throw Failure(kDeviceIoError, sqliteMessage(m_db, rc));
    return stmt;
}

void SettingsStore::exec(const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(m_db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        const QString message = QString::fromUtf8(error ? error : "unknown error");
        sqlite3_free(error);
        throw Failure(kDeviceIoError, message);
    }
}

QString SettingsStore::ReadSetting(const QString& section, const QString& key,
                                   const QString& defaultValue) const {
    if (key.isEmpty()) return defaultValue;
    const QHash<QString, QString>& values = cachedSection(section);
    const auto found = values.constFind(key);
    return found == values.constEnd() ? defaultValue : *found;
}

const QHash<QString, QString>& SettingsStore::cachedSection(const QString& section) const {
    const auto found = m_cache.constFind(section);
    if (found != m_cache.constEnd()) return *found;
    if (m_cache.size() >= kMaxCachedSections) forgetAll();
    const QString folder = fileFolder(section);
    if (!folder.isEmpty()) {
        if (!m_wholeFolders.contains(folder)) readFolder(folder);
        return m_cache[section];
    }
    QHash<QString, QString> values;
    for (const SettingRow& row : ListSettings(section)) values.insert(row.first, row.second);
    return *m_cache.insert(section, std::move(values));
}

void SettingsStore::readFolder(const QString& folder) const {
    // Every text starting with the folder sorts from it to the same text ending in "0", the
    // character after "/".
    QString end = folder;
    end.back() = u'0';
    QHash<QString, QHash<QString, QString>> sections;
    Statement st(m_listFolder);
    st.bind(2, folder).bind(3, end);
    int rc;
    while ((rc = st.step()) == SQLITE_ROW)
        sections[st.column(0)].insert(st.column(1), st.column(2));
    // Nothing of a folder read part way is kept: its sections would pass for whole.
    if (rc != SQLITE_DONE) throw Failure(kDeviceIoError, sqliteMessage(m_db, rc));
    m_cache.insert(sections);
    m_wholeFolders.insert(folder);
}

void SettingsStore::forgetAll() const {
    m_cache.clear();
    m_wholeFolders.clear();
}

void SettingsStore::forgetSection(const QString& section) {
    const QString below = section + QLatin1Char('\\');
    m_cache.removeIf(
        [&](const auto& entry) { return entry.key() == section || entry.key().startsWith(below); });
}

void SettingsStore::WriteSetting(const QString& section, const QString& key, const QString& value) {
    if (key.isEmpty()) throw Failure(kInvalidArgument);
    checkBatch();
    Statement st(m_write);
    st.bind(2, section).bind(3, key).bind(4, value);
    const int rc = st.step();
    if (rc != SQLITE_DONE) throw Failure(kDeviceIoError, sqliteMessage(m_db, rc));
    const auto cached = m_cache.find(section);
    if (cached != m_cache.end())
        cached->insert(key, value);
    else if (m_wholeFolders.contains(fileFolder(section)))
        m_cache[section].insert(key, value);
}

SettingList SettingsStore::ListSettings(const QString& section) const {
    SettingList rows;
    Statement st(m_list);
    st.bind(2, section);
    int rc;
    while ((rc = st.step()) == SQLITE_ROW) rows.append({st.column(0), st.column(1)});
    // A listing cut short by a read error must not pass for the whole section: callers cache
    // it, and the first-run seeding takes an empty one for a new store.
    if (rc != SQLITE_DONE) throw Failure(kDeviceIoError, sqliteMessage(m_db, rc));
    return rows;
}

void SettingsStore::RemoveSetting(const QString& section, const QString& key) {
    checkBatch();
    Statement st(m_remove);
    st.bind(2, section).bind(3, key);
    const int rc = st.step();
    if (rc != SQLITE_DONE) throw Failure(kDeviceIoError, sqliteMessage(m_db, rc));
    if (sqlite3_changes(m_db) == 0) throw Failure(kInvalidArgument);
    const auto cached = m_cache.find(section);
    if (cached != m_cache.end()) cached->remove(key);
}

SettingsStore::Batch::Batch(SettingsStore& store)
    : m_store(store), m_level(store.m_batchDepth + 1), m_exceptions(std::uncaught_exceptions()) {
    // A savepoint outside a transaction starts one; inside, it can be undone on its own.
    m_store.exec(savepoint("SAVEPOINT", m_level).constData());
    m_store.m_batchDepth = m_level;
}

SettingsStore::Batch::~Batch() {
    if (!m_open) return;
    if (std::uncaught_exceptions() > m_exceptions) {
        m_open = false;
        m_store.endBatch(m_level, false);
        return;
    }
    try {
        commit();
    } catch (const Failure& failure) {
        qCWarning(lcSettings) << "A batch of settings could not be saved:"
                              << failure.description();
    }
}

void SettingsStore::Batch::commit() {
    if (!m_open) return;
    m_open = false;
    m_store.endBatch(m_level, true);
}

void SettingsStore::endBatch(int level, bool keep) {
    m_batchDepth = level - 1;
    if (keep) {
        try {
            exec(savepoint("RELEASE", level).constData());
            return;
        } catch (const Failure&) {
            // A transaction left open would swallow every later write.
            if (level == 1) sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
            forgetAll();
            throw;
        }
    }
    if (level == 1) {
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
    } else {
        sqlite3_exec(m_db, savepoint("ROLLBACK TO", level).constData(), nullptr, nullptr, nullptr);
        sqlite3_exec(m_db, savepoint("RELEASE", level).constData(), nullptr, nullptr, nullptr);
    }
    // The cache holds what the undone writes wrote.
    forgetAll();
}

// SQLite ends the whole transaction on some I/O errors: a write made after that would be
// committed on its own while its batch counts on all or nothing.
void SettingsStore::checkBatch() const {
    if (m_batchDepth > 0 && sqlite3_get_autocommit(m_db))
        throw Failure(kDeviceIoError, QStringLiteral("the batch of settings was lost"));
}

void SettingsStore::RemoveSection(const QString& section) {
    checkBatch();
    Statement st(m_removeSection);
    st.bind(2, section);
    const int rc = st.step();
    if (rc != SQLITE_DONE) throw Failure(kDeviceIoError, sqliteMessage(m_db, rc));
    forgetSection(section);
}
