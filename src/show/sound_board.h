#pragma once

class Engine;

/// A double-click in the word list: the DJ speaks the chosen voice clip in a close-up.
void lstWords_DblClick(Engine& dj);
/// A double-click in the sound list: the DJ scratches while the chosen effect sounds.
void lstSounds_DblClick(Engine& dj);
