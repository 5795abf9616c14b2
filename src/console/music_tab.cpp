#include "console/music_tab.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include "core/engine.h"
#include "core/failure.h"
#include "library/music_locations.h"
#include "library/printable_playlist.h"

namespace {

/// Runs `scan` with its progress in a window that can cancel it.
void scanWithProgress(Engine& dj, const std::function<void(const ScanProgress&)>& scan) {
    ProgressDisplay* display = dj.platform.progress;
    bool opened = false;
    scan([&](int foldersVisited) {
        if (!display) return true;
        // Opened at the first report, so a cancelled browser or a small tree shows no window.
        if (!opened) {
            display->open(QStringLiteral("Looking for music folders..."));
            opened = true;
        }
        return display->update(QStringLiteral("%1 folders searched").arg(foldersVisited));
    });
    if (opened) display->close();
}

}  // namespace

void cmdAddLocation_Click(Engine& dj) {
    scanWithProgress(dj, [&](const ScanProgress& progress) { BrowseMusicLocation(dj, progress); });
}

void offerDesktopMusicFolder(Engine& dj) {
    if (hasMusicLocation(dj)) return;
    const QString folder =
        QDir::cleanPath(QStandardPaths::writableLocation(QStandardPaths::MusicLocation));
    // A desktop that turned its music folder off names the home folder, which is no music
    // folder to scan whole.
    if (folder.isEmpty() || folder == QDir::cleanPath(QDir::homePath()) ||
        !QFileInfo(folder).isDir())
        return;
    scanWithProgress(dj,
                     [&](const ScanProgress& progress) { OfferMusicFolder(dj, folder, progress); });
}

void cmdRemoveMusic_Click(Engine& dj) { RemoveMusicLocation(dj); }

void cmdMakeList_Click(Engine& dj) {
    attempt([&] { MakePrintablePlaylist(dj); },
            [&](const Failure& failure) {
                dj.platform.messageBox->ask(failure.description(), QStringLiteral("DJ Grooza"),
                                            MessageBoxService::kOkOnly,
                                            MessageBoxService::kExclamation);
            });
}
