#include "console/music_tab.h"

#include "core/engine.h"
#include "core/failure.h"
#include "library/music_locations.h"
#include "library/printable_playlist.h"

void cmdAddLocation_Click(Engine& dj) {
    ProgressDisplay* display = dj.platform.progress;
    bool opened = false;
    BrowseMusicLocation(dj, [&](int foldersVisited) {
        if (!display) return true;
        // Opened at the first report, so a cancelled browser shows no window at all.
        if (!opened) {
            display->open(QStringLiteral("Looking for music folders..."));
            opened = true;
        }
        return display->update(QStringLiteral("%1 folders searched").arg(foldersVisited));
    });
    if (opened) display->close();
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
