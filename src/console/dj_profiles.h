#pragma once

class Engine;

/// Fills the profile list with the names of the stored DJs, in store order.
void LoadDJList(Engine& dj);
/// Single click: the preview shows the current entry's DJ; the stage is left alone.
void lstDJValues_Click(Engine& dj);
/// Double click: the current entry's DJ goes on stage.
void lstDJValues_DblClick(Engine& dj);
/// "Load DJ": as the double click.
void cmdSelectDJ_Click(Engine& dj);
/// "Store Current DJ": asks for a name in the message dialog, which stores the DJ on stage.
void cmdStoreDJ_Click(Engine& dj);
/// "REMOVE": removes every selected profile from the store and the list.
void cmdRemoveDJ_Click(Engine& dj);
/// "Set As Default": the current entry becomes the DJ put on stage at start.
void cmdDefaultDJ_Click(Engine& dj);
