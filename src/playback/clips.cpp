/*
 * Starts a clip on the third player, at once if its file is ready, otherwise from a later
 * ClipCheck that finds preloading over. The one pending clip and its callbacks wait in
 * openingClip.
 */
#include "playback/clips.h"

#include "core/engine.h"
#include "core/failure.h"
#include "core/logging.h"

void PlayClip(Engine& dj, const QString& path, std::function<void()> started,
              std::function<void(const Failure&)> failed) {
    MediaPlayer& player = *dj.players.ctlPlayer3;
    // A newer clip replaces a pending one, whose callbacks are dropped uncalled.
    dj.openingClip.reset();
    player.preload(path);
    if (player.preloading()) {
        dj.openingClip = OpeningClip{path, std::move(started), std::move(failed)};
        return;
    }
    // A Failure thrown here reaches the caller; `failed` serves only the delayed path.
    player.setFileName(path);
    if (started) started();
}

bool ClipOpening(const Engine& dj) { return dj.openingClip.has_value(); }

void ClipCheck(Engine& dj) {
    if (!dj.openingClip) return;
    MediaPlayer& player = *dj.players.ctlPlayer3;
    // Something else took the player meanwhile (it was unloaded, or given a file directly).
    if (player.FileName() != dj.openingClip->path) {
        dj.openingClip.reset();
        return;
    }
    if (player.preloading()) return;
    const OpeningClip clip = std::move(*dj.openingClip);
    // Emptied before the callbacks run, so one that starts another clip keeps its new entry.
    dj.openingClip.reset();
    try {
        player.setFileName(clip.path);
    } catch (const Failure& failure) {
        if (clip.failed)
            clip.failed(failure);
        else
            logPassedOver(lcPlayback(), failure);
        return;
    }
    if (clip.started) clip.started();
}
