#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSet>

#include "app/show_timer.h"
#include "app/startup.h"
#include "core/settings_keys.h"
#include "heap.h"
#include "playback/deck.h"
#include "selection/install_selection.h"
#include "show/stage.h"
#include "support/test_engine.h"

namespace {

constexpr int kGenres = 10;
constexpr int kFilesPerGenre = 500;
constexpr int kTracks = 2000;
// Every tenth file of a genre is a music video.
constexpr int kVideoEvery = 10;
// Long enough for the outgoing track to fade out before the next fade point (the ramp takes
// about 1,200 show ticks) with the players' clocks running kPlayerTicksPerShowTick times
// faster than the show's: the show's own steps (ramps, idle period, camera) stay per tick.
constexpr double kTrackSeconds = 70;
constexpr int kPlayerTicksPerShowTick = 4;

void touch(const QString& path) { QFile(path).open(QIODevice::WriteOnly); }

// A file of `monthsOld` months before now, so that popularities spread over the range.
void touchAged(const QString& path, int monthsOld) {
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.setFileTime(QDateTime::currentDateTime().addMonths(-monthsOld),
                     QFileDevice::FileModificationTime);
}

// A library of empty files: the fake players and the choice need only the names and dates.
void makeLibrary(TestEngine& t) {
    for (int g = 0; g < kGenres; ++g) {
        const QString genre = QStringLiteral("Genre %1").arg(g);
        const QString folder = t.musicRoot() + u'/' + genre;
        QDir().mkpath(folder);
        for (int i = 0; i < kFilesPerGenre; ++i)
            touchAged(folder + QStringLiteral("/Artist %1 - Song %2 of %3.%4")
                                   .arg(i % 37)
                                   .arg(i)
                                   .arg(genre)
                                   .arg(i % kVideoEvery == 0 ? QLatin1String("mpg")
                                                             : QLatin1String("mp3")),
                      i % 19);
        t.store().WriteSetting(kFoldersSection, folder, genre);
    }
}

// Voice clips, transitions and background scenes, as the packs register them.
void makeContent(TestEngine& t) {
    SettingsStore& store = t.store();
    const QString words = t.appPath() + QStringLiteral("/DJWords/");
    QDir().mkpath(words);
    for (const char* clip : {"Hello.wav", "Party.wav", "Hands.wav"}) {
        touch(words + QLatin1String(clip));
        store.WriteSetting(kVoicePackSectionPrefix + QStringLiteral("Default"), QLatin1String(clip),
                           QString());
    }
    for (const char* clip : {"Scratch1.wav", "Scratch2.wav"}) {
        touch(words + QLatin1String(clip));
        store.WriteSetting(kTransitionPackSectionPrefix + QStringLiteral("Default"),
                           QLatin1String(clip), QString());
    }
    for (const char* scene : {"club.swf", "beach.swf", "space.swf", "roof.swf"})
        store.WriteSetting(kScenePackSectionPrefix + QStringLiteral("Default"),
                           QLatin1String(scene), QString());
    for (const auto& [key, value] : store.ListSettings(kCharacterAnimationsSection))
        store.WriteSetting(kCharacterAnimationsSection, key, QStringLiteral("1"));
    store.WriteSetting(kSettingsSection, kRandomBackgroundsKey, QStringLiteral("1"));
    store.WriteSetting(kSettingsSection, kSetFadeKey, QStringLiteral("1"));
    store.WriteSetting(kSettingsSection, kSetTransitionsKey, QStringLiteral("1"));
    store.WriteSetting(kSettingsSection, kShowDJKey, QStringLiteral("1"));
}

// The stage movie's part: each scene reports itself and returns to rest a second later; a
// new DJ description reports its background.
struct StageStandIn {
    explicit StageStandIn(TestEngine& t) : stage(t.movie(QStringLiteral("swfNewGrooza"))) {
        Engine& dj = t.dj();
        stage.setScript([this](FakeMovieHost& movie, const QString& name, const QString& value) {
            if (name == QLatin1String("_level0.sceneIndex")) {
                movie.sendFromMovie(QStringLiteral("swfSceneIndex"), value);
                ticksToRest = 100;
            } else if (name == QLatin1String("_level0.xmlString")) {
                movie.sendFromMovie(
                    QStringLiteral("swfBGChange"),
                    value.section(QStringLiteral("<backgroundIndex>"), 1, 1).section(u'<', 0, 0));
            }
        });
        QObject::connect(&stage, &MovieHost::FSCommand,
                         [&dj](const QString& command, const QString& args) {
                             swfNewGrooza_FSCommand(dj, command, args);
                         });
    }
    void tick() {
        if (ticksToRest > 0 && --ticksToRest == 0)
            stage.sendFromMovie(QStringLiteral("swfDefaultScene"));
    }
    FakeMovieHost& stage;
    int ticksToRest = 0;
};

// The fakes keep every call for the tests that read them; this run reads none of them.
void forgetCallLogs(TestEngine& t) {
    for (const char* name : {"ctlPlayer", "ctlPlayer2", "ctlPlayer3"})
        t.player(QLatin1String(name)).clearVolumeWrites();
    for (FakeMovieHost* movie : t.hosts().movies()) movie->clearLog();
}

int filledRecentSlots(const sharedVariables& sv) {
    int filled = 0;
    for (const QString& slot : sv.arrRecentSongs) filled += slot.isEmpty() ? 0 : 1;
    return filled;
}

// Hours of party on the virtual clock: the automatic choice over a large library with every
// animation, the camera and random backgrounds on. Every track starts on the player that the
// deck names, nothing is logged as an error, and no table or the heap keeps growing.
TEST(Soak, TwoThousandTracksOfTheAutomaticChoiceStayWithinEveryBound) {
    TestEngine t;
    Engine& dj = t.dj();
    sharedVariables& sv = t.sv();
    makeLibrary(t);
    makeContent(t);
    for (const char* name : {"ctlPlayer", "ctlPlayer2"})
        t.player(QLatin1String(name)).setNextDuration(kTrackSeconds);
    t.player(QStringLiteral("ctlPlayer3")).setNextDuration(1.5);
    installSelection(dj);
    installPlayback(dj);
    StageStandIn stage(t);
    frmMainDJ_Load(dj);
    ASSERT_EQ(sv.intFolderCount, kGenres + 1) << "the genres and the mix folder";
    ASSERT_TRUE(sv.blnRandomBackgrounds);
    ASSERT_TRUE(sv.blnZoomEnabled);
    ASSERT_GT(sv.intVoiceCount, 0);
    sv.blnDJIdle = true;

    PlayTrack(dj);
    QStringList started{sv.strCurrentTrackPath};
    const qsizetype pickRows = t.lstPickList.ListCount();
    const qsizetype descriptionLength = sv.strCurrentDJ.size();
    int maxQueue = sv.intPlaylistCount();
    int maxRecent = 0;
    int remarks = 0;
    bool wasTalking = false;
    QSet<QString> backgrounds;
    size_t heapAfterWarmUp = 0;
    size_t heapPeak = 0;
    for (long n = 0; started.size() < kTracks && n < kTracks * 2000L; ++n) {
        t.hosts().advance(kPlayerTicksPerShowTick);
        DJTimer_Timer(dj);
        QCoreApplication::sendPostedEvents();
        stage.tick();
        if (started.last() != sv.strCurrentTrackPath) {
            started << sv.strCurrentTrackPath;
            ASSERT_EQ(dj.objCurrentPlayer->FileName(), sv.strCurrentTrackPath) << n;
            ASSERT_EQ(dj.objCurrentPlayer->PlayState(), MediaPlayer::kPlaying) << n;
            ASSERT_LT(sv.intRecentIndex, 200);
            maxRecent = std::max(maxRecent, filledRecentSlots(sv));
            if (started.size() % 100 == 0) {
                forgetCallLogs(t);
                const size_t heap = heapInUse();
                if (started.size() == 300) heapAfterWarmUp = heap;
                heapPeak = std::max(heapPeak, heap);
            }
        }
        if (sv.blnDJTalking && !wasTalking) ++remarks;
        wasTalking = sv.blnDJTalking;
        backgrounds.insert(sv.strBackgroundIndex);
        maxQueue = std::max(maxQueue, sv.intPlaylistCount());
        ASSERT_EQ(t.lstPlayList.ListCount(), sv.intPlaylistCount()) << n;
    }

    ASSERT_EQ(started.size(), kTracks);
    EXPECT_FALSE(started.contains(QString()));
    EXPECT_GT(started.filter(QStringLiteral(".mpg")).size(), kTracks / kVideoEvery / 2);
    EXPECT_LE(maxQueue, 1);
    EXPECT_LE(maxRecent, 200);
    EXPECT_EQ(t.lstPickList.ListCount(), pickRows);
    EXPECT_EQ(sv.strCurrentDJ.size(), descriptionLength);
    EXPECT_GT(backgrounds.size(), 2) << "random backgrounds came on";
    EXPECT_GT(remarks, 100) << "idle remarks went on";
    // The choice never follows a track with itself.
    for (qsizetype i = 0; i + 1 < started.size(); ++i) EXPECT_NE(started[i], started[i + 1]) << i;
    // Memory may vary with the texts held, but does not grow with the tracks played.
    RecordProperty("heap_after_warm_up", std::to_string(heapAfterWarmUp));
    RecordProperty("heap_peak", std::to_string(heapPeak));
    EXPECT_LT(heapPeak, heapAfterWarmUp + 8 * 1024 * 1024)
        << "after warm-up " << heapAfterWarmUp << ", peak " << heapPeak;
    EXPECT_TRUE(t.fakes().errorLog.entries().isEmpty())
        << t.fakes().errorLog.entries().mid(0, 10).join(u'\n').toStdString();
}

}  // namespace
