#pragma once

#include <QString>

/// Where the program writes its mixes, error log and printable playlist: the program folder
/// when it may write there, otherwise "DJGrooza" in the user's data folder
/// (`$XDG_DATA_HOME`, by default ~/.local/share), since an installed copy lives in a folder
/// only the administrator may change. Its "Mixes" folder is made when missing: the mixes count
/// as a music location only while their folder exists.
QString writableDataFolder(const QString& programFolder);
