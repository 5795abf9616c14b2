// A file system that is slow to answer, for measurements: loaded with LD_PRELOAD, it delays every
// open and stat of a path that contains DJGROOZA_SLOW_FS_MARKER ("slowshare" unless set) by
// DJGROOZA_SLOW_FS_DELAY_MS milliseconds (2000 unless set), in whichever thread makes the call.
// Other paths pass at once.

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace {

// Read once, at the first call, so later changes to the environment have no effect. An empty value
// counts as unset, and text that isn't a number gives 0, which means no delay.
long delayMs() {
    static const long ms = [] {
        const char* text = std::getenv("DJGROOZA_SLOW_FS_DELAY_MS");
        return text && *text ? std::strtol(text, nullptr, 10) : 2000L;
    }();
    return ms;
}

void delayFor(const char* path) {
    static const char* const marker = [] {
        const char* text = std::getenv("DJGROOZA_SLOW_FS_MARKER");
        return text && *text ? text : "slowshare";
    }();
    // The marker may stand anywhere in the path as the caller wrote it. Links and relative paths
    // are not resolved first.
    if (!path || !std::strstr(path, marker)) return;
    // An interrupted sleep sets errno. Putting the old value back leaves the caller with only what
    // the real call reports.
    const int saved = errno;
    // The nanoseconds must stay below one second, hence the split: 2500 ms becomes 2 s and
    // 500000000 ns.
    timespec left{delayMs() / 1000, (delayMs() % 1000) * 1000000};
    // nanosleep() writes the time still to go back into `left`, so a signal doesn't cut the delay
    // short.
    while (nanosleep(&left, &left) != 0 && errno == EINTR) {
    }
    errno = saved;
}

// RTLD_NEXT looks for the name in the libraries after this one, which finds the function this
// library stands in front of. Calling it by name here would come back to the wrapper and never
// end.
template <class Function>
Function next(const char* name) {
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

mode_t modeOf(int flags, va_list args) {
    // The caller passes a mode only when a file may be created, and reading an argument that
    // wasn't passed is undefined. O_TMPFILE shares a bit with O_DIRECTORY, so all its bits are
    // compared; otherwise opening a directory would look like a temporary file.
    return (flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE ? va_arg(args, mode_t) : 0;
}

}  // namespace

extern "C" {

/// Lets a measuring program see that the delay is in place, and how long it is.
long djgrooza_slow_fs_delay_ms() { return delayMs(); }

// `#name` turns the wrapper's name into the symbol to look up, so the two can't differ. The real
// function is looked up at the first call and kept. The mode is passed on every time; it is 0 and
// ignored when nothing is created.
#define DJ_SLOW_OPEN(name)                                                    \
    int name(const char* path, int flags, ...) {                              \
        va_list args;                                                         \
        va_start(args, flags);                                                \
        const mode_t mode = modeOf(flags, args);                              \
        va_end(args);                                                         \
        delayFor(path);                                                       \
        static const auto real = next<int (*)(const char*, int, ...)>(#name); \
        return real(path, flags, mode);                                       \
    }
// Programs built for large files call the 64 names, which are separate symbols and need their own
// wrappers.
DJ_SLOW_OPEN(open)
DJ_SLOW_OPEN(open64)

#define DJ_SLOW_OPENAT(name)                                                       \
    int name(int dir, const char* path, int flags, ...) {                          \
        va_list args;                                                              \
        va_start(args, flags);                                                     \
        const mode_t mode = modeOf(flags, args);                                   \
        va_end(args);                                                              \
        delayFor(path);                                                            \
        static const auto real = next<int (*)(int, const char*, int, ...)>(#name); \
        return real(dir, path, flags, mode);                                       \
    }
DJ_SLOW_OPENAT(openat)
DJ_SLOW_OPENAT(openat64)

FILE* fopen(const char* path, const char* mode) {
    // The C library opens the file inside fopen() without going through the open() above, so the
    // delay is needed here too.
    delayFor(path);
    static const auto real = next<FILE* (*)(const char*, const char*)>("fopen");
    return real(path, mode);
}

FILE* fopen64(const char* path, const char* mode) {
    delayFor(path);
    static const auto real = next<FILE* (*)(const char*, const char*)>("fopen64");
    return real(path, mode);
}

// `struct` has to be written out because stat names both a function and a type, and the bare name
// would mean the function.
#define DJ_SLOW_STAT(name, Buffer)                                                  \
    int name(const char* path, struct Buffer* buffer) {                             \
        delayFor(path);                                                             \
        static const auto real = next<int (*)(const char*, struct Buffer*)>(#name); \
        return real(path, buffer);                                                  \
    }
DJ_SLOW_STAT(stat, stat)
DJ_SLOW_STAT(lstat, stat)
DJ_SLOW_STAT(stat64, stat64)
DJ_SLOW_STAT(lstat64, stat64)

int fstatat(int dir, const char* path, struct stat* buffer, int flags) {
    // Only `path` is compared with the marker; the folder behind `dir` is not looked up.
    delayFor(path);
    static const auto real = next<int (*)(int, const char*, struct stat*, int)>("fstatat");
    return real(dir, path, buffer, flags);
}

int fstatat64(int dir, const char* path, struct stat64* buffer, int flags) {
    delayFor(path);
    static const auto real = next<int (*)(int, const char*, struct stat64*, int)>("fstatat64");
    return real(dir, path, buffer, flags);
}

// Newer code may ask for file details through statx() instead of the stat family, so it is delayed
// as well.
int statx(int dir, const char* path, int flags, unsigned int mask, struct statx* buffer) {
    delayFor(path);
    static const auto real =
        next<int (*)(int, const char*, int, unsigned int, struct statx*)>("statx");
    return real(dir, path, flags, mask, buffer);
}

// Checking whether a file exists often goes through access(), with no open or stat, so it waits
// too.
int access(const char* path, int mode) {
    delayFor(path);
    static const auto real = next<int (*)(const char*, int)>("access");
    return real(path, mode);
}

}  // extern "C"
