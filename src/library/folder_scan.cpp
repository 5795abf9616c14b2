/*
 * Walks a folder tree depth first and registers the folders that hold music in the settings store.
 * Search() keeps a stack of pending paths; each folder taken from it is opened, checked against
 * those already visited, read into a reused FolderEntries, judged by its file names, and its
 * sub-folders are pushed. Paths stay in the file system's bytes during the walk and become Qt text
 * only where that is needed.
 */
#include "library/folder_scan.h"

#include <dirent.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <algorithm>
#include <array>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "core/engine.h"
#include "core/failure.h"
#include "core/file_kinds.h"
#include "core/logging.h"
#include "core/settings_keys.h"
#include "settings/settings_store.h"

namespace {

constexpr size_t kFilesLookedAt = 16;
// Must be in upper case, as the names are upper-cased before the search. A word matches anywhere
// in a name, so "Ecosystem" is skipped too.
constexpr std::array<const char*, 4> kSkippedNames = {"SYSTEM", "RECYCLE", "WINDOWS", "WINNT"};

bool namesSystemFolder(const QString& text) {
    const QString upper = text.toUpper();
    return std::any_of(kSkippedNames.begin(), kSkippedNames.end(),
                       [&upper](const char* word) { return upper.contains(QLatin1String(word)); });
}

// A child's path is its parent's path, "/" and its name; the words hold no "/", so once the
// parent has passed, only the name needs the test.
bool namesSystemFolder(std::string_view name) {
    char upper[256];
    // The buffer holds 255 bytes and the closing NUL that strstr() needs; longer names take the Qt
    // overload.
    if (name.size() >= sizeof upper)
        return namesSystemFolder(QFile::decodeName(QByteArray(name.data(), name.size())));
    for (size_t i = 0; i < name.size(); ++i) {
        const auto c = static_cast<unsigned char>(name[i]);
        // Letters outside ASCII need Unicode case rules: a long s (U+017F), for one, becomes a
        // plain S in upper case and can complete "SYSTEM".
        if (c >= 0x80)
            return namesSystemFolder(QFile::decodeName(QByteArray(name.data(), name.size())));
        upper[i] = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : static_cast<char>(c);
    }
    upper[name.size()] = '\0';
    return std::any_of(kSkippedNames.begin(), kSkippedNames.end(),
                       [&upper](const char* word) { return std::strstr(upper, word); });
}

// Only songs and videos make a music folder; mixes and other sound files do not.
bool isMusicFileName(std::string_view name) {
    const FileKind kind = fileKind(name, LetterCase::Any, ExtensionDot::Required);
    return kind == FileKind::Audio || kind == FileKind::Video;
}

// Identifies a directory whatever path led to it. The device is needed because inode numbers
// repeat across file systems.
struct DirId {
    dev_t device;
    ino_t inode;
    bool operator==(const DirId&) const = default;
};
struct DirIdHash {
    size_t operator()(const DirId& id) const {
        return std::hash<uint64_t>()(static_cast<uint64_t>(id.inode) * 1000003u ^
                                     static_cast<uint64_t>(id.device));
    }
};

struct Pending {
    std::string path;
    size_t nameStart;  // where the folder's own name begins in `path`
};

// One folder's entries: the file names (in one buffer) and the sub-folder names.
class FolderEntries {
public:
    void read(DIR* dir) {
        m_names.clear();
        m_files.clear();
        m_folders.clear();
        while (const dirent* entry = readdir(dir)) {
            const char* name = entry->d_name;
            if (name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0')))
                continue;
            unsigned char type = entry->d_type;
            if (type == DT_LNK || type == DT_UNKNOWN) {
                struct stat info;
                // Follows links, so a linked folder is scanned like a real one; a link without a
                // target is passed over.
                if (fstatat(dirfd(dir), name, &info, 0) != 0) continue;
                type = S_ISDIR(info.st_mode) ? DT_DIR : S_ISREG(info.st_mode) ? DT_REG : 0;
            }
            if (type == DT_DIR) {
                m_folders.emplace_back(name);
            } else if (type == DT_REG) {
                const size_t length = std::strlen(name);
                // Stores an offset rather than a pointer, because the append below may move the
                // buffer.
                m_files.push_back({m_names.size(), length});
                m_names.append(name, length);
            }
        }
    }

    // Whether one of the first 16 files, in name order, is an MP3 or MPG file: the smallest
    // such name must have fewer than 16 names before it.
    bool holdsMusic() const {
        // Two passes replace a sort: the first finds the smallest music name, the second counts
        // the names before it. Names compare as bytes, so "Z.mp3" comes before "a.mp3".
        std::string_view first;
        bool found = false;
        for (const Span& file : m_files) {
            const std::string_view name = view(file);
            if (isMusicFileName(name) && (!found || name < first)) {
                first = name;
                found = true;
            }
        }
        if (!found) return false;
        // With 16 files or fewer, no name can have 16 others before it.
        if (m_files.size() <= kFilesLookedAt) return true;
        size_t before = 0;
        for (const Span& file : m_files) {
            // Stops at the 16th smaller name, which makes the music file the 17th or later.
            if (view(file) < first && ++before >= kFilesLookedAt) return false;
        }
        return true;
    }

    std::vector<std::string>& folders() { return m_folders; }

private:
    struct Span {
        size_t offset, length;
    };
    // The view points into m_names and is valid only until the next read().
    std::string_view view(const Span& span) const {
        return std::string_view(m_names).substr(span.offset, span.length);
    }

    std::string m_names;
    std::vector<Span> m_files;
    std::vector<std::string> m_folders;
};

}  // namespace

ScanOutcome Search(Engine& dj, const QString& objFolder, const ScanProgress& progress) {
    ScanOutcome outcome;
    if (objFolder.isEmpty()) return outcome;
    // Removes a trailing "/", so that the last part of the path is the folder's name:
    // "/mnt/music/" becomes "/mnt/music", whose name starts at 5.
    const QString root = QDir::cleanPath(objFolder);
    if (namesSystemFolder(root)) return outcome;

    // Registrations share one commit per progress report: a large tree costs a few hundred
    // disk commits instead of one per folder, and the progress dialog runs between batches.
    std::optional<SettingsStore::Batch> batch;
    auto openBatch = [&] { attempt(lcLibrary, [&] { batch.emplace(dj.store); }); };
    openBatch();
    std::unordered_set<DirId, DirIdHash> visited;
    FolderEntries entries;
    std::vector<Pending> pending;
    const std::string rootPath = QFile::encodeName(root).toStdString();
    pending.push_back(
        {rootPath, rootPath.rfind('/') == std::string::npos ? 0 : rootPath.rfind('/') + 1});

    while (!pending.empty()) {
        // Moved out before the pop destroys the element; the pushes further down may also
        // reallocate the vector.
        const Pending folder = std::move(pending.back());
        pending.pop_back();
        DIR* dir = opendir(folder.path.c_str());
        if (!dir) continue;
        struct stat info;
        // The identity comes from the opened directory, so it is that of the folder read below. A
        // failed insert means it was visited before, which also ends loops made by links.
        if (fstat(dirfd(dir), &info) != 0 || !visited.insert({info.st_dev, info.st_ino}).second) {
            closedir(dir);
            continue;
        }
        entries.read(dir);
        // read() has copied the names, so only one directory is open at a time, however deep the
        // tree.
        closedir(dir);

        // For the root "/" the name would be empty, as nameStart and the path's size are both 1;
        // it is scanned but not registered.
        if (folder.nameStart < folder.path.size() && entries.holdsMusic()) {
            const QString path = QFile::decodeName(QByteArray::fromStdString(folder.path));
            const QString name =
                QFile::decodeName(QByteArray::fromStdString(folder.path.substr(folder.nameStart)));
            if (attempt(lcLibrary,
                        [&] { dj.store.WriteSetting(kAvailableFoldersSection, path, name); }))
                ++outcome.foldersRegistered;
        }

        std::vector<std::string>& children = entries.folders();
        std::sort(children.begin(), children.end());
        // The root "/" already ends in a slash; adding another would give "//name".
        const std::string prefix = folder.path.back() == '/' ? folder.path : folder.path + '/';
        // Pushed in reverse because the stack hands out the last one first: for a, b and c, folder
        // a and its whole tree are done before b.
        for (auto child = children.rbegin(); child != children.rend(); ++child) {
            if (namesSystemFolder(*child)) continue;
            pending.push_back({prefix + *child, prefix.size()});
        }

        // Folders that could not be opened or were seen before do not get here, so they do not
        // count towards the interval.
        ++outcome.foldersVisited;
        if (outcome.foldersVisited % kScanProgressInterval != 0) continue;
        // After a cancel no batch is left open; when the loop runs out, the last one ends as
        // Search() returns.
        batch.reset();
        if (progress && !progress(outcome.foldersVisited)) {
            outcome.cancelled = true;
            break;
        }
        openBatch();
    }
    return outcome;
}
