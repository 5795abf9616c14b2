#pragma once

class Engine;

/// One tick of the show timer.
void DJTimer_Timer(Engine& dj);
