#pragma once

#include <QString>
#include <functional>

class Engine;

/// Called during a scan with the number of folders visited so far; returning false cancels the
/// scan, which keeps what it has registered until then.
using ScanProgress = std::function<bool(int foldersVisited)>;

/// How often a scan reports, in folders visited.
inline constexpr int kScanProgressInterval = 64;

struct ScanOutcome {
    int foldersVisited = 0;
    int foldersRegistered = 0;
    bool cancelled = false;
};

/// Scans `objFolder` and its whole tree and registers in "AvailableFolders" every folder that
/// holds a song or video of a known type among the first 16 files of its listing. Folders whose
/// path names a system folder ("System", "recycle", "Windows", "WINNT", any case) are skipped with
/// everything below them; so are folders that cannot be read or vanish during the scan. A
/// folder reached twice (through links) is visited once.
ScanOutcome Search(Engine& dj, const QString& objFolder, const ScanProgress& progress = {});
