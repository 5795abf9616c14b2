#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <ctime>
#include <functional>

/// What the automatic choice needs of a folder: its ordinary, non-hidden files in the file
/// system's order, and the text of the folder's modification time as the library gives it.
struct FolderListing {
    QStringList names;
    QString folderDate;
    /// The calendar month of `folderDate`, the popularity's reference (-1 when no date).
    int referenceMonth = -1;
};

/// Listings of folders kept between calls, so that drawing from a large folder does not read
/// it again on every draw. A listing is reused only while the folder's modification time (with
/// nanoseconds) is unchanged, so files added, removed or renamed are always seen.
class FolderListings {
public:
    /// Reads what a folder's entry holds besides the names; called when the folder is listed.
    using DateReader = std::function<QString(const QString& folder)>;

    explicit FolderListings(DateReader readDate) : m_readDate(std::move(readDate)) {}

    /// The listing of `folder` (a path without the trailing "/"). A folder that cannot be
    /// read gives an empty listing.
    const FolderListing& list(const QString& folder);

    /// How many times a folder was actually read (for measurements).
    int folderReads() const { return m_reads; }

private:
    struct Entry {
        timespec modified{};
        bool listed = false;
        FolderListing listing;
    };

    DateReader m_readDate;
    QHash<QString, Entry> m_entries;
    FolderListing m_missing;
    int m_reads = 0;
};
