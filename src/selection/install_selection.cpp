/*
 * Points two engine callbacks at this layer; they hold the engine by reference, not a copy.
 */
#include "selection/install_selection.h"

#include "core/engine.h"
#include "selection/next_track.h"
#include "selection/request_queue.h"

void installSelection(Engine& dj) {
    dj.procedures.GetTrack = [&dj](const QString& strPath) { return GetTrack(dj, strPath); };
    dj.procedures.RefreshPlaylist = [&dj] { RefreshPlaylist(dj); };
}
