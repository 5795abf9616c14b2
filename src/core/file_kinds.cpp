/*
 * Judges files by the letters that end their names, and converts between paths and the names a
 * list shows. The template endsWith does the matching for both UTF-16 and byte names, reading them
 * through unitOf or byteOf, and kindOf runs it over kKnownTypes until one fits. displayName puts
 * the kind's prefix before the track name; shownKind and withoutPrefix read and strip that prefix
 * again.
 */
#include "core/file_kinds.h"

#include <array>

#include "core/failure.h"

namespace {

struct PrefixRow {
    FileKind kind;
    QLatin1String prefix;
};

constexpr std::array<PrefixRow, 2> kPrefixes = {{
    {FileKind::Video, QLatin1String("(video) - ")},
    {FileKind::Mix, QLatin1String("(mix) - ")},
}};

// The extensions are ASCII, so a byte of a UTF-8 name matches a letter only as that letter.
char16_t lowered(char16_t c, LetterCase letterCase) {
    if (letterCase == LetterCase::Any && c >= u'A' && c <= u'Z') return c - u'A' + u'a';
    return c;
}

template <class Name, class Char>
bool endsWith(const Name& name, QLatin1String extension, LetterCase letterCase, ExtensionDot dot,
              Char (*unit)(const Name&, size_t)) {
    const auto size = static_cast<size_t>(name.size());
    const auto length = static_cast<size_t>(extension.size());
    const size_t needed = dot == ExtensionDot::Required ? length + 1 : length;
    // The sizes are unsigned, so this must come before the subtraction: 2 less 3 would wrap to a
    // huge index. Counting the dot in `needed` also keeps start - 1 from wrapping.
    if (size < needed) return false;
    const size_t start = size - length;
    if (dot == ExtensionDot::Required && unit(name, start - 1) != '.') return false;
    for (size_t i = 0; i < length; ++i) {
        // Only the name's side is lowered, so an extension must be given in lower case to match.
        if (lowered(unit(name, start + i), letterCase) != extension[i].unicode()) return false;
    }
    return true;
}

char16_t unitOf(const QStringView& name, size_t i) {
    return name[static_cast<qsizetype>(i)].unicode();
}
char16_t byteOf(const std::string_view& name, size_t i) {
    // Where char is signed, a byte from 0x80 up would be sign-extended; the cast keeps it between
    // 0 and 255.
    return static_cast<unsigned char>(name[i]);
}

template <class Name, class Char>
FileKind kindOf(const Name& name, LetterCase letterCase, ExtensionDot dot,
                Char (*unit)(const Name&, size_t)) {
    for (const KnownType& type : kKnownTypes) {
        if (endsWith(name, type.extension, letterCase, dot, unit)) return type.kind;
    }
    return FileKind::Other;
}

const KnownType* firstTypeOf(FileKind kind) {
    for (const KnownType& type : kKnownTypes) {
        if (type.kind == kind) return &type;
    }
    return nullptr;
}

}  // namespace

FileKind fileKind(QStringView name, LetterCase letterCase, ExtensionDot dot) {
    return kindOf(name, letterCase, dot, unitOf);
}

FileKind fileKind(std::string_view name, LetterCase letterCase, ExtensionDot dot) {
    return kindOf(name, letterCase, dot, byteOf);
}

bool endsWithExtension(QStringView name, QLatin1String extension, LetterCase letterCase) {
    return endsWith(name, extension, letterCase, ExtensionDot::Optional, unitOf);
}

QString dottedExtension(FileKind kind) {
    const KnownType* type = firstTypeOf(kind);
    return type ? QChar(u'.') + QString(type->extension) : QString();
}

QString displayPrefix(FileKind kind) {
    for (const PrefixRow& row : kPrefixes) {
        if (row.kind == kind) return QString(row.prefix);
    }
    return QString();
}

FileKind shownKind(QStringView shown, LetterCase letterCase) {
    const Qt::CaseSensitivity sensitivity =
        letterCase == LetterCase::Any ? Qt::CaseInsensitive : Qt::CaseSensitive;
    // Requests look at "(video)" or "(mix)" alone, without the separator.
    for (const PrefixRow& row : kPrefixes) {
        // Chopping three characters drops " - ", so "(mix) - " is compared as "(mix)". A new
        // prefix must end in the same separator.
        if (shown.startsWith(row.prefix.chopped(3), sensitivity)) return row.kind;
    }
    return FileKind::Audio;
}

QString withoutPrefix(const QString& shown, FileKind kind) {
    const QString prefix = displayPrefix(kind);
    // remove works in place, hence the copy of `shown`.
    return prefix.isEmpty() ? shown : QString(shown).remove(prefix);
}

QString trackName(QStringView path) {
    // A bare name has no slash: lastIndexOf gives -1, so mid starts at 0 and keeps it whole.
    const QStringView name = path.mid(path.lastIndexOf(u'/') + 1);
    // Guards the chopped(4) at the end, which needs at least four characters.
    if (name.size() < 4)
        throw Failure(kInvalidArgument,
                      QStringLiteral("The file name \"%1\" is too short for a track").arg(name));
    // The dot is required here because it is cut off together with the extension: "Song.flac"
    // loses five characters and leaves "Song".
    for (const KnownType& type : kKnownTypes) {
        if (endsWith(name, type.extension, LetterCase::Any, ExtensionDot::Required, unitOf))
            return name.chopped(type.extension.size() + 1).toString();
    }
    return name.chopped(4).toString();
}

QString displayName(QStringView path, LetterCase letterCase) {
    return displayPrefix(fileKind(path, letterCase)) + trackName(path);
}
