#include "selection/folder_listings.h"

#include <sys/stat.h>

#include <QFile>

#include "library/dir_listing.h"
#include "library/popularity.h"

namespace {

// A folder changed this recently is listed afresh on every call: a change within the same
// clock tick of the file system (or within FAT's two-second resolution) can leave its
// modification time as it was.
constexpr time_t kSettleSeconds = 2;

bool sameTime(const timespec& a, const timespec& b) {
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

bool settled(const timespec& modified) {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return modified.tv_sec + kSettleSeconds < now.tv_sec;
}

}  // namespace

const FolderListing& FolderListings::list(const QString& folder) {
    struct stat info {};
    if (stat(QFile::encodeName(folder).constData(), &info) != 0 || !S_ISDIR(info.st_mode)) {
        m_entries.remove(folder);
        m_missing.folderDate = m_readDate(folder);
        m_missing.referenceMonth = referenceMonth(m_missing.folderDate);
        return m_missing;
    }
    Entry& entry = m_entries[folder];
    if (!entry.listed || !sameTime(entry.modified, info.st_mtim) || !settled(info.st_mtim)) {
        ++m_reads;
        entry.listed = true;
        entry.modified = info.st_mtim;
        entry.listing.names = listFileNames(folder, false);
        entry.listing.folderDate = m_readDate(folder);
        entry.listing.referenceMonth = referenceMonth(entry.listing.folderDate);
    }
    return entry.listing;
}
