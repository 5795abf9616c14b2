#pragma once

class Engine;

/// The longest message the pager's display holds, in characters as a reader counts them.
inline constexpr int kMaxPagerMessage = 25;

/// Fills the message list with the stored pager messages, in store order.
void LoadPagerList(Engine& dj);
/// The message box changed: ADD follows whether it holds text; a longer text is cut with a
/// warning.
void txtPagerMessage_Change(Engine& dj);
/// "ADD": stores the typed message and lists it; the box is emptied either way.
void cmdAddPager_Click(Engine& dj);
/// "REMOVE": removes every selected message from the store and the list.
void cmdRemovePager_Click(Engine& dj);
/// Double click: the DJ reads the clicked message on his pager at once.
void lstPagerValues_DblClick(Engine& dj);
