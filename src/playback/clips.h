#pragma once

#include <QString>
#include <functional>

class Engine;
class Failure;

/// Starts the clip `path` on the voice-and-effects player (ctlPlayer3) without waiting for its
/// file: at once when the file opens at once, otherwise at the first show tick after it has
/// opened (ClipCheck), so a slow disk never holds up the show. `started` runs when the clip
/// starts sounding. A clip that cannot be opened throws from here when that is known at once,
/// as an open does, and goes to `failed` when it is found later (no handler: it is logged).
/// A later clip replaces one still opening.
void PlayClip(Engine& dj, const QString& path, std::function<void()> started = {},
              std::function<void(const Failure&)> failed = {});
/// Whether a clip is still opening.
bool ClipOpening(const Engine& dj);
/// Run at every show tick: starts the clip that has opened, hands one that failed to its handler.
void ClipCheck(Engine& dj);
