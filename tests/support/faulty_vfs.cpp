/*
 * Wraps SQLite's default file system so that one chosen read of a main database file returns an
 * I/O error while other calls pass through. The constructor registers the wrapper as the default;
 * xOpen then puts a small header before each real file object, and the file methods step over it
 * to reach the real ones. failRead() arms a countdown that xRead runs down, and failed() reports
 * the outcome. This state is shared by the whole file, so the code needs a single live FaultyVfs
 * at a time.
 */
#include "support/faulty_vfs.h"

#include <cstring>

namespace {

// The real file follows this header in the block SQLite allocates for us.
struct FaultyFile {
    // Must stay the first member: SQLite passes a sqlite3_file pointer, which faulty() casts to
    // the whole struct.
    sqlite3_file base;
    bool mainDb;
    sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};

sqlite3_vfs* g_real = nullptr;
int g_readsUntilFailure = 0;  // 0: disarmed
bool g_failed = false;

FaultyFile* faulty(sqlite3_file* file) { return reinterpret_cast<FaultyFile*>(file); }
sqlite3_file* real(sqlite3_file* file) { return faulty(file)->real(); }

int xClose(sqlite3_file* f) { return real(f)->pMethods->xClose(real(f)); }
int xRead(sqlite3_file* f, void* buffer, int amount, sqlite3_int64 offset) {
    // The conditions run left to right, so reads of other files, such as journals, leave the
    // countdown alone. After failRead(3) two reads pass (3 to 2, 2 to 1) and the third reaches 0
    // and fails without filling the buffer. Zero also disarms, so the next read goes to the real
    // file.
    if (faulty(f)->mainDb && g_readsUntilFailure > 0 && --g_readsUntilFailure == 0) {
        g_failed = true;
        return SQLITE_IOERR_READ;
    }
    return real(f)->pMethods->xRead(real(f), buffer, amount, offset);
}
int xWrite(sqlite3_file* f, const void* b, int n, sqlite3_int64 o) {
    return real(f)->pMethods->xWrite(real(f), b, n, o);
}
int xTruncate(sqlite3_file* f, sqlite3_int64 size) {
    return real(f)->pMethods->xTruncate(real(f), size);
}
int xSync(sqlite3_file* f, int flags) { return real(f)->pMethods->xSync(real(f), flags); }
int xFileSize(sqlite3_file* f, sqlite3_int64* size) {
    return real(f)->pMethods->xFileSize(real(f), size);
}
int xLock(sqlite3_file* f, int lock) { return real(f)->pMethods->xLock(real(f), lock); }
int xUnlock(sqlite3_file* f, int lock) { return real(f)->pMethods->xUnlock(real(f), lock); }
int xCheckReservedLock(sqlite3_file* f, int* out) {
    return real(f)->pMethods->xCheckReservedLock(real(f), out);
}
int xFileControl(sqlite3_file* f, int op, void* arg) {
    return real(f)->pMethods->xFileControl(real(f), op, arg);
}
int xSectorSize(sqlite3_file* f) { return real(f)->pMethods->xSectorSize(real(f)); }
int xDeviceCharacteristics(sqlite3_file* f) {
    return real(f)->pMethods->xDeviceCharacteristics(real(f));
}
int xShmMap(sqlite3_file* f, int page, int size, int extend, void volatile** out) {
    return real(f)->pMethods->xShmMap(real(f), page, size, extend, out);
}
int xShmLock(sqlite3_file* f, int offset, int n, int flags) {
    return real(f)->pMethods->xShmLock(real(f), offset, n, flags);
}
void xShmBarrier(sqlite3_file* f) { real(f)->pMethods->xShmBarrier(real(f)); }
int xShmUnmap(sqlite3_file* f, int deleteFlag) {
    return real(f)->pMethods->xShmUnmap(real(f), deleteFlag);
}

// Without memory mapping every page goes through xRead, where the fault sits.
const sqlite3_io_methods kMethods = {2,
                                     xClose,
                                     xRead,
                                     xWrite,
                                     xTruncate,
                                     xSync,
                                     xFileSize,
                                     xLock,
                                     xUnlock,
                                     xCheckReservedLock,
                                     xFileControl,
                                     xSectorSize,
                                     xDeviceCharacteristics,
                                     xShmMap,
                                     xShmLock,
                                     xShmBarrier,
                                     xShmUnmap,
                                     nullptr,
                                     nullptr};

int xOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    FaultyFile* f = faulty(file);
    // Clears only the header. SQLite looks at pMethods after a failed open to decide whether to
    // call xClose, so it must not hold leftovers.
    std::memset(f, 0, sizeof(FaultyFile));
    const int rc = g_real->xOpen(g_real, name, f->real(), flags, outFlags);
    // Without real methods there is nothing to close, so the header's stay null as well. If the
    // real open fails but sets its methods, the wrapper's are installed too, and SQLite's xClose
    // reaches the real file.
    if (f->real()->pMethods == nullptr) return rc;
    f->mainDb = (flags & SQLITE_OPEN_MAIN_DB) != 0;
    f->base.pMethods = &kMethods;
    return rc;
}

// This and the functions below pass g_real instead of their first argument, since the real
// functions expect their own object.
int xDelete(sqlite3_vfs*, const char* name, int syncDir) {
    return g_real->xDelete(g_real, name, syncDir);
}
int xAccess(sqlite3_vfs*, const char* name, int flags, int* out) {
    return g_real->xAccess(g_real, name, flags, out);
}
int xFullPathname(sqlite3_vfs*, const char* name, int n, char* out) {
    return g_real->xFullPathname(g_real, name, n, out);
}
int xRandomness(sqlite3_vfs*, int n, char* out) { return g_real->xRandomness(g_real, n, out); }
int xSleep(sqlite3_vfs*, int micros) { return g_real->xSleep(g_real, micros); }
int xCurrentTime(sqlite3_vfs*, double* out) { return g_real->xCurrentTime(g_real, out); }
int xGetLastError(sqlite3_vfs*, int n, char* out) { return g_real->xGetLastError(g_real, n, out); }
int xCurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* out) {
    return g_real->xCurrentTimeInt64(g_real, out);
}

}  // namespace

FaultyVfs::FaultyVfs() {
    // Must come before the registration below, after which the default would be this wrapper
    // itself.
    g_real = sqlite3_vfs_find(nullptr);
    g_readsUntilFailure = 0;
    g_failed = false;
    // SQLite uses xCurrentTimeInt64 only from version 2 on.
    m_vfs.iVersion = 2;
    // SQLite allocates this many bytes per file, which makes room for the real object that real()
    // finds behind the header.
    m_vfs.szOsFile = static_cast<int>(sizeof(FaultyFile)) + g_real->szOsFile;
    m_vfs.mxPathname = g_real->mxPathname;
    m_vfs.zName = "djgrooza-faulty";
    m_vfs.xOpen = xOpen;
    m_vfs.xDelete = xDelete;
    m_vfs.xAccess = xAccess;
    m_vfs.xFullPathname = xFullPathname;
    m_vfs.xRandomness = xRandomness;
    m_vfs.xSleep = xSleep;
    m_vfs.xCurrentTime = xCurrentTime;
    m_vfs.xGetLastError = xGetLastError;
    m_vfs.xCurrentTimeInt64 = xCurrentTimeInt64;
    sqlite3_vfs_register(&m_vfs, 1);
}

FaultyVfs::~FaultyVfs() {
    // Connections opened through the wrapper must be closed by now, as they keep a pointer to
    // m_vfs.
    sqlite3_vfs_unregister(&m_vfs);
    sqlite3_vfs_register(g_real, 1);
}

void FaultyVfs::failRead(int nth) {
    // Arming again replaces a countdown still running and forgets an earlier failure; 0 just
    // disarms.
    g_readsUntilFailure = nth;
    g_failed = false;
}

bool FaultyVfs::failed() const { return g_failed; }
