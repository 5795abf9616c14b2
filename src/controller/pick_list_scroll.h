#pragma once

class Engine;

/// One tick of a long pick-list row's scrolling (a step every `intScrollDelay` + 1 ticks).
void ScrollPickList(Engine& dj);
