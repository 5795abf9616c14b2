#pragma once

class Engine;

/// Closes the console and puts everything it holds into effect: every flag stored, the music
/// locations rewritten when the music tab was shown, the genres, camera, extended desktop and
/// pager list refreshed, and the controller shown.
void FinishSettings(Engine& dj);
/// "Done": applies like closing, then keeps the controller on top when asked to.
void cmdSave_Click(Engine& dj);
