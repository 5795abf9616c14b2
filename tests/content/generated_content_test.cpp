/*
 * Checks the generated program folder and demo library as files on disk: sounds, videos, logos and
 * songs are found by name pattern, then decoded or probed. The tests compare length, loudness,
 * codec, picture content, tags and tempo with allowed ranges. Minimum counts go with the loops,
 * because a loop over an empty folder would pass without checking anything.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include "media_probe.h"

namespace {

const QString kProgram = QStringLiteral(DJ_PROGRAM_FOLDER);
const QString kLibrary = QStringLiteral(DJ_DEMO_MUSIC);

// Quieter than this over a whole clip counts as silent.
constexpr double kSilentDb = -35;

// The name becomes the last part of the test's name, so it must be unique and made of letters and
// digits.
struct ClipKind {
    const char* name;
    QString folder;
    const char* pattern;
    int atLeast;
    double shortest, longest;  // seconds
};

class GeneratedSound : public ::testing::TestWithParam<ClipKind> {};

TEST_P(GeneratedSound, EveryClipDecodesHasItsLengthAndIsNotSilent) {
    const ClipKind& kind = GetParam();
    const QStringList clips = filesMatching(kind.folder, QLatin1String(kind.pattern));
    EXPECT_GE(clips.size(), kind.atLeast);
    for (const QString& clip : clips) {
        SCOPED_TRACE(clip.toStdString());
        const DecodedSound sound = decodeSound(clip);
        EXPECT_TRUE(sound.ok) << sound.errors.toStdString();
        EXPECT_GE(sound.seconds(), kind.shortest);
        EXPECT_LE(sound.seconds(), kind.longest);
        // Minus 35 dB is an RMS amplitude of about 0.018. A clip without samples measures minus
        // infinity and fails too.
        EXPECT_GT(sound.rmsDb(), kSilentDb);
    }
}

// The music videos go through the same test, as decoding drops the picture and keeps the sound.
INSTANTIATE_TEST_SUITE_P(
    Content, GeneratedSound,
    ::testing::Values(ClipKind{"Voice", kProgram + "/DJWords", "Voice - *.wav", 12, 0.8, 5},
                      ClipKind{"Effects", kProgram + "/DJWords", "FX - *.wav", 8, 0.3, 6},
                      ClipKind{"Transitions", kProgram + "/DJWords", "Transition - *.wav", 4, 0.3,
                               5},
                      ClipKind{"House", kLibrary + "/House", "* - *.mp3", 4, 60, 120},
                      ClipKind{"Funk", kLibrary + "/Funk", "* - *.mp3", 4, 60, 120},
                      ClipKind{"Electro", kLibrary + "/Electro", "* - *.mp3", 4, 60, 120},
                      ClipKind{"MusicVideos", kLibrary + "/Electro", "* - *.mpg", 2, 60, 120}),
    [](const auto& info) { return std::string(info.param.name); });

/// The frame at `seconds` of a video, as ffmpeg draws it.
QImage frameAt(const QString& video, double seconds) {
    QTemporaryDir dir;
    const QString png = dir.filePath(QStringLiteral("frame.png"));
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"),
                 {"-nostdin", "-v", "error", "-ss", QString::number(seconds), "-i", video,
                  "-frames:v", "1", "-y", png});
    // The result is not looked at: if ffmpeg fails, no picture is written and the image returned
    // is null. The picture is loaded before the temporary folder is deleted on return.
    ffmpeg.waitForFinished(60000);
    return QImage(png);
}

/// How many of a coarse grid of the picture's colours differ: 1 for a blank frame.
int distinctColours(const QImage& image) {
    // Looks at one pixel in eight each way and keeps the top four bits of red, green and blue, so
    // 0x123456 counts as 0x103050. Shades that differ only in the low bits fall together, and
    // alpha is ignored.
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); y += 8)
        for (int x = 0; x < image.width(); x += 8) colours.insert(image.pixel(x, y) & 0xf0f0f0);
    return static_cast<int>(colours.size());
}

TEST(GeneratedVideo, EffectsAndMusicVideosAreMpeg1OfTheirLengthAndShowAPicture) {
    struct Kind {
        QString folder;
        const char* pattern;
        int atLeast;
        double shortest, longest;
    };
    for (const Kind& kind : {Kind{kProgram + "/Effects", "*.mpg", 3, 10, 20},
                             Kind{kLibrary + "/Electro", "*.mpg", 2, 60, 120}}) {
        const QStringList videos = filesMatching(kind.folder, QLatin1String(kind.pattern));
        EXPECT_GE(videos.size(), kind.atLeast) << kind.folder.toStdString();
        for (const QString& video : videos) {
            SCOPED_TRACE(video.toStdString());
            EXPECT_EQ(probeStream(video, "v:0", "codec_name"), "mpeg1video");
            // Text that is not a number converts to 0 and fails the lower bound.
            const double seconds = probeStream(video, "v:0", "duration").toDouble();
            EXPECT_GE(seconds, kind.shortest);
            EXPECT_LE(seconds, kind.longest);
            // Early, middle and late frames all show something.
            for (double at : {1.0, seconds / 2, seconds - 2}) {
                // A 12 s effect is looked at after 1, 6 and 10 s; stopping two seconds short keeps
                // the last seek off the very end.
                const QImage frame = frameAt(video, at);
                ASSERT_FALSE(frame.isNull()) << "no frame at " << at << " s";
                EXPECT_GT(distinctColours(frame), 8) << "blank frame at " << at << " s";
            }
        }
    }
}

TEST(GeneratedLogos, AreTransparent256PixelBadges) {
    const QStringList logos = filesMatching(kProgram + "/DJGraphics/logos", "*.png");
    EXPECT_GE(logos.size(), 4);
    for (const QString& path : logos) {
        SCOPED_TRACE(path.toStdString());
        const QImage logo(path);
        ASSERT_FALSE(logo.isNull());
        EXPECT_EQ(logo.size(), QSize(256, 256));
        ASSERT_TRUE(logo.hasAlphaChannel());
        EXPECT_EQ(qAlpha(logo.pixel(0, 0)), 0) << "corner not transparent";
        EXPECT_EQ(qAlpha(logo.pixel(128, 128)), 255) << "centre not drawn";
        EXPECT_GT(distinctColours(logo), 2);
    }
}

/// The demo songs, as "genre folder/file name".
QStringList demoSongs() {
    QStringList songs;
    // Looks one folder deep; songs lying directly in the library folder are not listed.
    for (const QString& genre : QDir(kLibrary).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        for (const QString& file : QDir(kLibrary + u'/' + genre).entryList({"*.mp3"}, QDir::Files))
            songs.append(genre + u'/' + file);
    return songs;
}

TEST(DemoLibrary, HoldsThreeGenresOfNamedSongsSomeTaggedWithTheirName) {
    EXPECT_GE(QDir(kLibrary).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(), 3);
    const QStringList songs = demoSongs();
    EXPECT_GE(songs.size(), 12);
    int tagged = 0;
    for (const QString& song : songs) {
        SCOPED_TRACE(song.toStdString());
        const QString name = QFileInfo(song).completeBaseName();
        // The first separator splits the name, so a title may hold another one. A position above 0
        // also means the artist is not empty.
        const qsizetype separator = name.indexOf(QStringLiteral(" - "));
        ASSERT_GT(separator, 0) << "not named Artist - Title";
        const QString title = probeTag(kLibrary + u'/' + song, "title");
        if (title.isEmpty()) continue;
        ++tagged;
        // Three is the length of the separator: in "Band - Tune" it stands at 4, the title starts
        // at 7 and the artist is the first four characters.
        EXPECT_EQ(title, name.mid(separator + 3));
        EXPECT_EQ(probeTag(kLibrary + u'/' + song, "artist"), name.left(separator));
    }
    EXPECT_GE(tagged, 3);
    EXPECT_LT(tagged, songs.size()) << "some songs are meant to carry no tags";
}

TEST(DemoLibrary, SongsWithARegisteredTempoPlayAtIt) {
    QFile tempos(kLibrary + QStringLiteral("/tempos.txt"));
    ASSERT_TRUE(tempos.open(QIODevice::ReadOnly | QIODevice::Text));
    int checked = 0;
    while (!tempos.atEnd()) {
        // Trimming takes off the line break. A blank line would give one field and stop the test.
        const QStringList fields = QString::fromUtf8(tempos.readLine()).trimmed().split(u'\t');
        ASSERT_EQ(fields.size(), 2);
        SCOPED_TRACE(fields[0].toStdString());
        const double bpm = fields[1].toDouble();
        EXPECT_GE(bpm, 110);
        EXPECT_LE(bpm, 130);
        const DecodedSound sound = decodeSound(kLibrary + u'/' + fields[0]);
        ASSERT_TRUE(sound.ok) << sound.errors.toStdString();
        // The search range is wider than the registered 110 to 130, so a song that is off can be
        // measured as such, yet too narrow to hold half or double the tempo.
        EXPECT_NEAR(barTempo(sound, 100, 140), bpm, 1.0);
        ++checked;
    }
    EXPECT_GE(checked, 4);
}

}  // namespace
