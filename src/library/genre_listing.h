#pragma once

#include <QString>
#include <QStringList>

class Engine;

/// The most rows the genre browser lists for one folder.
inline constexpr int kMaxGenreListing = 3000;

/// The pick-list rows of a genre folder (`folder` with its trailing "/"): its songs, videos,
/// mixes and CD tracks (every known type and .cda, in any case; hidden files and .inf files left
/// out), as the track name after "(video) - " or "(mix) - " by type, sorted by upper-case
/// name, equal names in listing order. Explicit songs are left out while blnFilterExplicit is
/// set. A folder that does not exist lists nothing.
QStringList listGenreSongs(Engine& dj, const QString& folder);
