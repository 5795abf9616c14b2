/*
 * Checks how a file name gives its kind, its display name and its track name, and how a display
 * name is turned back into a file name. The tables hold one name per row with the expected answers
 * for exact and for any letter case, so a change in the matching rules shows up as a particular
 * row. Names too short to cut an extension from raise a Failure instead of giving an empty name.
 */
#include "core/file_kinds.h"

#include <gtest/gtest.h>

#include "core/failure.h"

namespace {

// Turns a kind into a word so that a failed comparison prints "audio" or "mix" instead of a bare
// enum value. The words are compared with EXPECT_STREQ, by content and not by address.
const char* kindName(FileKind kind) {
    switch (kind) {
        case FileKind::Audio:
            return "audio";
        case FileKind::Video:
            return "video";
        case FileKind::Mix:
            return "mix";
        case FileKind::Other:
            break;
    }
    return "other";
}

TEST(FileKinds, NamesGiveKindDisplayNameAndTrackName) {
    using K = FileKind;
    // The kind comes from the last letters, and a dot before them counts only when it is required:
    // Songmp3 is audio in the first two columns and other in the third. The track name loses a
    // known extension with its dot, so "Tune.Opus" gives "Tune"; otherwise it loses the last four
    // characters, which makes "Interlude" into "Inter" and "Song.aiff" into "Song.". Folder names
    // never count, as Rock.mpg shows.
    const struct {
        const char* name;
        K exact;               // lower-case extension only
        K anyCase;             // last three characters in any case
        K dotted;              // any case, after a dot
        // A prefix follows the kind found with the same letter case: LOUD.MPG is no video when the
        // case must match, so it shows as plain "LOUD", and as "(video) - LOUD" when any case will
        // do.
        const char* shown;     // display name, exact
        const char* shownAny;  // display name, any case
        const char* track;
    } cases[] = {
        {"/m/Rock/Nova - Blue Sky.mp3", K::Audio, K::Audio, K::Audio, "Nova - Blue Sky",
         "Nova - Blue Sky", "Nova - Blue Sky"},
        {"SONG.MP3", K::Other, K::Audio, K::Audio, "SONG", "SONG", "SONG"},
        {"Dance.mpg", K::Video, K::Video, K::Video, "(video) - Dance", "(video) - Dance", "Dance"},
        {"/m/Videos/LOUD.MPG", K::Other, K::Video, K::Video, "LOUD", "(video) - LOUD", "LOUD"},
        {"Friday.pla", K::Mix, K::Mix, K::Mix, "(mix) - Friday", "(mix) - Friday", "Friday"},
        {"c.PLA", K::Other, K::Mix, K::Mix, "c", "(mix) - c", "c"},
        {"x.mp3.pla", K::Mix, K::Mix, K::Mix, "(mix) - x.mp3", "(mix) - x.mp3", "x.mp3"},
        {"/m/My.Songs/Track.mp3", K::Audio, K::Audio, K::Audio, "Track", "Track", "Track"},
        {"/m/Rock.mpg/Interlude", K::Other, K::Other, K::Other, "Inter", "Inter", "Inter"},
        {"/m/Rock/Songmp3", K::Audio, K::Audio, K::Other, "Son", "Son", "Son"},
        {"Voice.wav", K::Audio, K::Audio, K::Audio, "Voice", "Voice", "Voice"},
        {"/m/Jazz/Nova - Blue Sky.flac", K::Audio, K::Audio, K::Audio, "Nova - Blue Sky",
         "Nova - Blue Sky", "Nova - Blue Sky"},
        {"Tune.Opus", K::Other, K::Audio, K::Audio, "Tune", "Tune", "Tune"},
        {"a.m4a", K::Audio, K::Audio, K::Audio, "a", "a", "a"},
        {"b.ogg", K::Audio, K::Audio, K::Audio, "b", "b", "b"},
        {"Live.webm", K::Video, K::Video, K::Video, "(video) - Live", "(video) - Live", "Live"},
        {"Live.MKV", K::Other, K::Video, K::Video, "Live", "(video) - Live", "Live"},
        {"Clip.mp4", K::Video, K::Video, K::Video, "(video) - Clip", "(video) - Clip", "Clip"},
        {"/m/Rock/Songflac", K::Audio, K::Audio, K::Other, "Song", "Song", "Song"},
        {"Song.aiff", K::Other, K::Other, K::Other, "Song.", "Song.", "Song."},
        {"Track 01.cda", K::Other, K::Other, K::Other, "Track 01", "Track 01", "Track 01"},
        {"Sigur Rós.Mp3", K::Other, K::Audio, K::Audio, "Sigur Rós", "Sigur Rós", "Sigur Rós"},
    };
    for (const auto& c : cases) {
        // The table holds UTF-8, as in "Sigur Rós"; reading it as Latin-1 would split the accented
        // letter in two.
        const QString name = QString::fromUtf8(c.name);
        // Kept in a variable because the string views below only point into it.
        const std::string bytes = name.toStdString();
        SCOPED_TRACE(c.name);
        EXPECT_STREQ(kindName(fileKind(name, LetterCase::Exact)), kindName(c.exact));
        EXPECT_STREQ(kindName(fileKind(name, LetterCase::Any)), kindName(c.anyCase));
        EXPECT_STREQ(kindName(fileKind(name, LetterCase::Any, ExtensionDot::Required)),
                     kindName(c.dotted));
        // The file system's bytes give the same answers as the text.
        EXPECT_STREQ(kindName(fileKind(std::string_view(bytes), LetterCase::Exact)),
                     kindName(c.exact));
        EXPECT_STREQ(
            kindName(fileKind(std::string_view(bytes), LetterCase::Any, ExtensionDot::Required)),
            kindName(c.dotted));
        EXPECT_EQ(displayName(name), QString::fromUtf8(c.shown));
        EXPECT_EQ(displayName(name, LetterCase::Any), QString::fromUtf8(c.shownAny));
        EXPECT_EQ(trackName(name), QString::fromUtf8(c.track));
    }
}

TEST(FileKinds, NamesOfFewerThanFourCharactersHaveNoTrackName) {
    // The length is counted after the last slash: "/m/Rock/mp3" is a long path, but its name has
    // three characters, and "/m/Rock/" has none. Four are needed because at least four are cut
    // off.
    for (const char* name : {"/m/Rock/mp3", "/m/Rock/", "ab", ""}) {
        try {
            displayName(QString::fromLatin1(name));
            ADD_FAILURE() << name;
        } catch (const Failure& failure) {
            EXPECT_EQ(failure.number(), kInvalidArgument) << name;
        }
    }
}

TEST(FileKinds, DisplayNamesTurnBackIntoFileNames) {
    using K = FileKind;
    // "(MIX)" is no mix when the case must match, so the whole text is kept as a song name.
    // "(video)Clip" is recognised by the bracketed word alone, but only the full "(video) - " is
    // removed, so its text stays. That prefix is removed wherever it occurs: "(video) - A (video)
    // - B" becomes "A B".
    const struct {
        const char* shown;
        K exact;
        K anyCase;
        const char* file;  // the name with the extension of the exact kind
    } cases[] = {
        {"(video) - Clip", K::Video, K::Video, "Clip.mpg"},
        {"(mix) - Friday", K::Mix, K::Mix, "Friday.pla"},
        {"(MIX) - Friday", K::Audio, K::Mix, "(MIX) - Friday.mp3"},
        {"(video)Clip", K::Video, K::Video, "(video)Clip.mpg"},
        {"Nova - Blue Sky", K::Audio, K::Audio, "Nova - Blue Sky.mp3"},
        {"(video) - A (video) - B", K::Video, K::Video, "A B.mpg"},
    };
    for (const auto& c : cases) {
        const QString shown = QLatin1String(c.shown);
        SCOPED_TRACE(c.shown);
        EXPECT_STREQ(kindName(shownKind(shown, LetterCase::Exact)), kindName(c.exact));
        EXPECT_STREQ(kindName(shownKind(shown, LetterCase::Any)), kindName(c.anyCase));
        // The prefix and the extension must come from the same kind. The result has one fixed
        // extension per kind: Clip.mp4 is also shown as "(video) - Clip", and that text gives
        // Clip.mpg.
        EXPECT_EQ(withoutPrefix(shown, c.exact) + dottedExtension(c.exact), c.file);
    }
    // Songs have no prefix and other files no extension; both come back as empty text, so they can
    // be joined to a name without a special case.
    EXPECT_EQ(displayPrefix(FileKind::Audio), QString());
    EXPECT_EQ(dottedExtension(FileKind::Other), QString());
}

TEST(FileKinds, ExtraExtensionsAreTestedByTheirLetters) {
    EXPECT_TRUE(endsWithExtension(u"Voice.WAV", QLatin1String("wav"), LetterCase::Any));
    EXPECT_FALSE(endsWithExtension(u"Voice.WAV", QLatin1String("wav"), LetterCase::Exact));
    EXPECT_TRUE(endsWithExtension(u"Track 01.cda", kCdTrackExtension, LetterCase::Exact));
    // A text of two letters simply does not match; it raises no Failure, unlike displayName on a
    // short name.
    EXPECT_FALSE(endsWithExtension(u"da", kCdTrackExtension, LetterCase::Any));
}

}  // namespace
