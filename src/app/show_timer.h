#pragma once

class Engine;

/// One tick of the show timer: every step in its order; a failing step shows scene 6, is
/// written to the error log, and the tick goes on with the next one.
void DJTimer_Timer(Engine& dj);
