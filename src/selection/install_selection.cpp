#include "selection/install_selection.h"

#include <memory>

#include "core/engine.h"
#include "library/popularity.h"
#include "selection/choose_song.h"
#include "selection/folder_listings.h"
#include "selection/next_track.h"
#include "selection/request_queue.h"

void installSelection(Engine& dj) {
    auto listings = std::make_shared<FolderListings>(
        [&dj](const QString& folder) { return GetNewestSongDate(dj, folder + u'/'); });
    dj.procedures.ChooseSong = [&dj, listings] { return ChooseSong(dj, *listings); };
    dj.procedures.GetTrack = [&dj](const QString& strPath) { return GetTrack(dj, strPath); };
    dj.procedures.RefreshPlaylist = [&dj] { RefreshPlaylist(dj); };
}
