#pragma once

class Engine;

/// A click on a pick-list row: the row that scrolled gets its full text back, and the clicked
/// row starts scrolling when its text is too long to show (40 characters or more).
void lstPickList_Click(Engine& dj);
/// The pick list lost the focus: no row scrolls any more.
void lstPickList_LostFocus(Engine& dj);
/// One tick of a long pick-list row's scrolling (a step every `intScrollDelay` + 1 ticks).
void ScrollPickList(Engine& dj);
