#pragma once

#include <QString>

class Engine;

/// Shows the current track's title, artist and genre on the stage strip and puts
/// "title - artist" into the controller's caption. The file's own tags come first.
void ShowTitle(Engine& dj);
/// The DJ reads `strPagerMsg` on his pager (scene 7); empty text does nothing.
void Pager(Engine& dj, const QString& strPagerMsg);
