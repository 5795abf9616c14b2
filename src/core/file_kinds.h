#pragma once

#include <QLatin1String>
#include <QString>
#include <QStringView>
#include <string_view>

/// What a file is to the show, told by the end of its name.
enum class FileKind { Other, Audio, Video, Mix };

/// How a test of a name's end treats letter case. The lists judge a display name by the exact
/// (lower-case) extension, so "Clip.MPG" shows no video prefix; most other tests take any case.
enum class LetterCase { Exact, Any };

/// Whether the extension must follow a dot ("x.mp3"). Most tests read the last three
/// characters alone, so "xmp3" counts as well.
enum class ExtensionDot { Optional, Required };

/// Extensions beside the show's own that only some places take: the automatic choice plays WAV
/// files, the genre browser lists CD tracks.
inline constexpr QLatin1String kWaveExtension("wav");
inline constexpr QLatin1String kCdTrackExtension("cda");

/// The kind a name or path ends in: "mp3" audio, "mpg" video, "pla" mix, anything else other.
FileKind fileKind(QStringView name, LetterCase letterCase,
                  ExtensionDot dot = ExtensionDot::Optional);
/// The same test on a name as the file system spells it (bytes).
FileKind fileKind(std::string_view name, LetterCase letterCase,
                  ExtensionDot dot = ExtensionDot::Optional);

/// Whether `name` ends in the three letters of `extension`.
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

/// The track name: the path's last component less its last four characters (the extension and
/// its dot). A last component shorter than four characters throws the invalid-argument failure.
QString trackName(QStringView path);

/// The name a list shows for a file (a path or a bare name): its track name after the prefix
/// of its kind, the kind judged with `letterCase`. Throws like trackName.
QString displayName(QStringView path, LetterCase letterCase = LetterCase::Exact);
