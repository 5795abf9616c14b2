#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class SettingsStore;

/// One pack section and the keys it holds, in listing order.
struct PackSection {
    QString section;
    QStringList keys;
};

/// The "Default" packs that the content of `programFolder` makes, read from disk: the scenes
/// (DJGraphics/backgrounds/*.qml but randomize.qml, as "Name.swf"), the logos
/// (DJGraphics/logos/*.png, as "logos/Name.png") and the clips of the words folder, sorted into
/// voice, sound effect and transition by their "Voice - ", "FX - " and "Transition - " prefix.
/// Keys are in natural order ("Scene 2" before "Scene 10").
QList<PackSection> defaultPacks(const QString& programFolder);

/// The "Packs" key whose value is the logo pack's list, for the console's preview.
inline constexpr const char* kLogoListKey = "Default[Logo]";

/// Writes the "Default" packs of `programFolder` and the logo list into `store`. A section that
/// already holds exactly its keys in order is not touched; any other is written again from
/// scratch, so that files gone from disk leave their pack. Running it twice changes nothing.
/// Returns the packs as written.
QList<PackSection> registerPacks(SettingsStore& store, const QString& programFolder);

/// The file in a music library that names the tempo of some of its songs: one
/// "folder/file name<TAB>BPM" line a song.
inline constexpr const char* kTemposFile = "tempos.txt";

struct LibraryRegistration {
    QStringList folders;  ///< the music locations, as written
    int tempos = 0;       ///< songs whose "BPM" was written
};

/// Makes every folder directly below `library` that holds an .mp3 or .mpg file a music location
/// in use ("AvailableFolders" and "Folders", the key its full path, the value its name), and
/// writes the "BPM" of the songs that the library's tempo file names into their song
/// information. Entries already there are kept; a tempo line for a missing file is skipped.
LibraryRegistration registerMusicLibrary(SettingsStore& store, const QString& library);
