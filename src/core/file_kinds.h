#pragma once

#include <QLatin1String>
#include <QString>
#include <QStringView>
#include <string_view>

/// What a file is to the show, told by the end of its name.
enum class FileKind { Other, Audio, Video, Mix };

/// One extension the show knows, lower case, without its dot.
struct KnownType {
    FileKind kind;
    QLatin1String extension;
};

/// Every extension the show knows. The first of each kind is the one a path rebuilt from a
/// display name gets.
inline constexpr KnownType kKnownTypes[] = {
    {FileKind::Audio, QLatin1String("mp3")},  {FileKind::Video, QLatin1String("mpg")},
    {FileKind::Mix, QLatin1String("pla")},    {FileKind::Audio, QLatin1String("flac")},
    {FileKind::Audio, QLatin1String("ogg")},  {FileKind::Audio, QLatin1String("opus")},
    {FileKind::Audio, QLatin1String("m4a")},  {FileKind::Audio, QLatin1String("wav")},
    {FileKind::Video, QLatin1String("mp4")},  {FileKind::Video, QLatin1String("mkv")},
    {FileKind::Video, QLatin1String("webm")},
};

/// How a test of a name's end treats letter case. The lists judge a display name by the exact
/// (lower-case) extension, so "Clip.MPG" shows no video prefix; most other tests take any case.
enum class LetterCase { Exact, Any };

/// Whether the extension must follow a dot ("x.mp3"). Most tests read the extension's letters
/// alone, so "xmp3" counts as well.
enum class ExtensionDot { Optional, Required };

/// CD tracks, which only the genre browser and the pick list take.
inline constexpr QLatin1String kCdTrackExtension("cda");

/// The kind a name or path ends in, by the table of known types; anything else is other.
FileKind fileKind(QStringView name, LetterCase letterCase,
                  ExtensionDot dot = ExtensionDot::Optional);
/// The same test on a name as the file system spells it (bytes).
FileKind fileKind(std::string_view name, LetterCase letterCase,
                  ExtensionDot dot = ExtensionDot::Optional);

/// Whether `name` ends in the letters of `extension`.
bool endsWithExtension(QStringView name, QLatin1String extension, LetterCase letterCase);

/// The extension with its dot that a path rebuilt from a display name gets: ".mp3", ".mpg",
/// ".pla"; empty for other.
QString dottedExtension(FileKind kind);

/// The prefix a list shows before the names of a kind: "(video) - ", "(mix) - ", else empty.
QString displayPrefix(FileKind kind);

/// The kind a display name stands for: video when it begins with "(video)", mix with "(mix)",
/// otherwise audio.
FileKind shownKind(QStringView shown, LetterCase letterCase);

/// `shown` with every occurrence of its kind's prefix removed (the name a path is built from).
QString withoutPrefix(const QString& shown, FileKind kind);

/// The track name: the path's last component less its known extension (any case) and its dot, or
/// less its last four characters when it has none. A last component shorter than four characters
/// throws the invalid-argument failure.
QString trackName(QStringView path);

/// The name a list shows for a file (a path or a bare name): its track name after the prefix
/// of its kind, the kind judged with `letterCase`. Throws like trackName.
QString displayName(QStringView path, LetterCase letterCase = LetterCase::Exact);
