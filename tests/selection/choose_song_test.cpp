/*
 * Runs ChooseSong and its acceptance test PlaySongMatrix on small folders with scripted random
 * numbers. A pass draws a genre row, then a file if the folder holds more than one, and then an
 * acceptance number for a song that is not refused earlier; a refusal leads to new draws. The
 * recent songs, the queue, the popularity window and the restart count outlive a call, so loops
 * put them back before each case. Scripts must match the order of draws exactly, and many tests
 * check that nothing is left over.
 */
#include "selection/choose_song.h"

#include <functional>

#include "core/settings_keys.h"
#include "library/popularity.h"
#include "library/track_identity.h"
#include "selection_fixture.h"
#include "settings/settings_store.h"

namespace {

using ChooseSongTest = SelectionTest;

// Four rows share the range from 0 to 1, a quarter each. So 0.2499 still lands on row 0, 0.25 on
// row 1, and 0.75 and above on row 3. Row 2 is the mix folder, which costs a genre draw and gives
// no song.
TEST_F(ChooseSongTest, DrawsEveryGenreRowWithEqualChanceTheLastOneToo) {
    const QString a = addGenre(QStringLiteral("A"), {QStringLiteral("a.mp3")});
    const QString b = addGenre(QStringLiteral("B"), {QStringLiteral("b.mp3")});
    const QString mixes = t.appPath() + "/Mixes";
    SelectionTest::addFile(mixes, "Friday.pla");
    sv().varGenreFolders.push_back({mixes, "Mixes"});
    // A location the user added after the mix folder's entry.
    const QString d = addGenre(QStringLiteral("D"), {QStringLiteral("d.mp3")});
    const struct {
        QList<double> genreDraws;
        QString expected;
    } cases[] = {
        {{0.0}, a + "/a.mp3"},
        {{0.2499}, a + "/a.mp3"},
        {{0.25}, b + "/b.mp3"},
        {{0.75}, d + "/d.mp3"},
        {{0.99999}, d + "/d.mp3"},
        {{0.5, 0.99999}, d + "/d.mp3"},  // the mix folder restarts the choice
    };
    for (const auto& c : cases) {
        // The song of the case before would otherwise be refused as recent or as queued last, and
        // the first two cases expect the same one.
        sv().arrRecentSongs.fill(QString());
        emptyQueue();
        // The counter runs on over all cases, so the difference is compared.
        const int drawsBefore = random().draws();
        for (double draw : c.genreDraws) random().script({draw});
        random().script({0.999});
        EXPECT_EQ(ChooseSong(dj()), c.expected) << c.genreDraws.first();
        // The genre draws and one acceptance draw: a single song needs no file draw.
        EXPECT_EQ(random().draws() - drawsBefore, c.genreDraws.size() + 1);
    }
}

TEST_F(ChooseSongTest, AcceptedSongIsQueuedRememberedAndReturned) {
    const QString folder = addGenre(QStringLiteral("Party"), {QStringLiteral("Party Time.mpg"),
                                                              QStringLiteral("Slow One.MPG")});
    const struct {
        QString file, queuedName, queuedPath;
    } cases[] = {
        {"Party Time.mpg", "Party Time", folder + "/Party Time.mpg"},
        {"Slow One.MPG", "Slow One", folder + "/Slow One.MPG"},
    };
    for (const auto& c : cases) {
        // Slot 199 is the last one before the index wraps: the accepted song goes in there and the
        // index returns to 0.
        sv().intRecentIndex = 199;
        random().script({0.0, drawFor(folder, c.file), 0.999});
        EXPECT_EQ(ChooseSong(dj()), folder + u'/' + c.file);
        const PlaylistEntry& entry = sv().arrPlaylist.at(sv().intPlaylistCount() - 1);
        EXPECT_EQ(entry.genre, "Party");
        EXPECT_EQ(entry.name, c.queuedName);
        EXPECT_EQ(entry.path, c.queuedPath);
        // The ring keeps the file name without folder and extension; chopping four characters
        // takes off ".mpg" or ".MPG".
        EXPECT_EQ(sv().arrRecentSongs[199], c.file.chopped(4));
        EXPECT_EQ(sv().intRecentIndex, 0);
        EXPECT_EQ(sv().intChooseRestarts, 0);
    }
    expectBoxInStep();
}

TEST_F(ChooseSongTest, PicturesAndRecentSongsAreDrawnAgainAcrossAllRecentSlots) {
    const QString folder =
        addGenre(QStringLiteral("Rock"),
                 {QStringLiteral("a.jpg"), QStringLiteral("b.mp3"), QStringLiteral("c.mp3")});
    // Slot 1000 lies far beyond the slots the index cycles through, yet a name stored there must
    // still block its song.
    sv().arrRecentSongs[1000] = QStringLiteral("c");
    random().script({0.0, drawFor(folder, "a.jpg"), 0.0, drawFor(folder, "c.mp3"), 0.0,
                     drawFor(folder, "b.mp3"), 0.999});
    EXPECT_EQ(ChooseSong(dj()), folder + "/b.mp3");
    EXPECT_EQ(random().scriptedLeft(), 0u);
    // The picture and the recent song cost a genre and a file draw each, and the accepted song one
    // more for acceptance: 2 + 2 + 3 = 7.
    EXPECT_EQ(random().draws(), 7);
}

// Two songs are enough here: when a is refused, b is the one left to choose. The case with a
// queued ahead of another song shows that just the last queued entry blocks, not the whole queue.
// The doubled separator shows that the same file is recognised when its path is spelled
// differently.
TEST_F(ChooseSongTest, NeverPicksThePlayingSongOrTheSongQueuedLast) {
    const QString folder =
        addGenre(QStringLiteral("Rock"), {QStringLiteral("a.mp3"), QStringLiteral("b.mp3")});
    const QString a = folder + "/a.mp3";
    const QString b = folder + "/b.mp3";
    const QString elsewhere = QStringLiteral("/elsewhere/x.mp3");
    const struct {
        const char* name;
        QString playing;
        QStringList queued;
        QString expected;
    } cases[] = {
        {"a requested song playing and still queued", a, {a}, b},
        {"the song playing", a, {}, b},
        {"the song queued last", QString(), {elsewhere, a}, b},
        {"the song playing, spelled with a doubled separator", folder + "//a.mp3", {}, b},
        {"a song queued before the last one", QString(), {a, elsewhere}, a},
        {"nothing playing or queued", QString(), {}, a},
    };
    for (const auto& c : cases) {
        // Each accepted song enters the ring and the queue, and would block itself in the
        // following case.
        sv().arrRecentSongs.fill(QString());
        emptyQueue();
        sv().strCurrentTrackPath = c.playing;
        queue(c.queued);
        // a is drawn first; a refused a is drawn again without an acceptance draw.
        if (c.expected == a)
            random().script({0.0, drawFor(folder, "a.mp3"), 0.999});
        else
            random().script({0.0, drawFor(folder, "a.mp3"), 0.0, drawFor(folder, "b.mp3"), 0.999});
        EXPECT_EQ(ChooseSong(dj()), c.expected) << c.name;
        EXPECT_EQ(random().scriptedLeft(), 0u) << c.name;
        // Draws left over from a failed case would shift the draws of the cases after it.
        random().clearScript();
    }
}

// Sets up a genre table on which every pass restarts.
using RestartSetup = std::function<void(SelectionTest&)>;

// The parameter pairs a name, used as the test's suffix, with a function that prepares the
// fixture. The function gets the fixture itself, since the lambdas are built before any test
// object exists.
class ChooseSongRestarts
    : public SelectionTest,
      public ::testing::WithParamInterface<std::pair<const char*, RestartSetup>> {};

// Two calls are needed to see the whole cycle. The first restarts until the count is 50, shows the
// message, stops playback and leaves the count at 50. The second finds the limit reached, returns
// an empty path without a message or another stop, and sets the count back to 0, so a later call
// can start afresh.
TEST_P(ChooseSongRestarts, FiftyRestartsShowTheMessageStopPlaybackAndTheNextCallResets) {
    GetParam().second(*this);
    EXPECT_EQ(ChooseSong(dj()), QString());
    EXPECT_TRUE(musicLocationsShown());
    EXPECT_EQ(t.movie("swfModal").GetVariable("txtMainText").left(38),
              "It appears that one of the directories");
    EXPECT_EQ(playStops, 1);
    EXPECT_EQ(sv().intChooseRestarts, 50);
    EXPECT_EQ(sv().intPlaylistCount(), 0);

    // The log is emptied so that an entry found below can only come from the second call.
    t.movie("swfModal").clearLog();
    EXPECT_EQ(ChooseSong(dj()), QString());
    EXPECT_TRUE(t.movie("swfModal").log().isEmpty());
    EXPECT_EQ(playStops, 1);
    EXPECT_EQ(sv().intChooseRestarts, 0);
}

// The pair type is spelled out because Values cannot deduce a type from bare braces. The last
// argument turns the name into the test's suffix, so names must be unique and hold no spaces or
// punctuation.
INSTANTIATE_TEST_SUITE_P(
    EveryFolderTrouble, ChooseSongRestarts,
    ::testing::Values(
        std::pair<const char*, RestartSetup>{"OnlyTheMixFolder",
                                             [](SelectionTest& f) {
                                                 const QString mixes = f.t.appPath() + "/Mixes";
                                                 SelectionTest::addFile(mixes, "Friday.pla");
                                                 f.sv().varGenreFolders = {{mixes, "Mixes"}};
                                             }},
        std::pair<const char*, RestartSetup>{"NoGenreRows", [](SelectionTest&) {}},
        std::pair<const char*, RestartSetup>{"EmptyPathRow",
                                             [](SelectionTest& f) {
                                                 f.sv().varGenreFolders = {{"", ""}};
                                             }},
        std::pair<const char*, RestartSetup>{
            "MixesTxtFirst", [](SelectionTest& f) { f.addGenre("Lists", {"mixes.txt"}); }},
        std::pair<const char*, RestartSetup>{
            "VanishedFolder",
            [](SelectionTest& f) {
                // Nothing creates this folder, so the row points to a path that does not exist.
                f.sv().varGenreFolders = {{f.t.musicRoot() + "/Gone", "Gone"}};
            }}),
    [](const auto& info) { return std::string(info.param.first); });

// With 48 restarts already counted, the call gets one genre draw before the limit of 50 ends it.
// This would fail if each call began counting at zero.
TEST_F(ChooseSongTest, RestartsAddUpAcrossCalls) {
    sv().varGenreFolders = {{t.appPath() + "/Mixes", "Mixes"}};
    sv().intChooseRestarts = 48;
    EXPECT_EQ(ChooseSong(dj()), QString());
    EXPECT_EQ(random().draws(), 1);
    EXPECT_EQ(playStops, 1);
}

TEST_F(ChooseSongTest, EveryTwoHundredAndFirstScanWidensThePopularityWindow) {
    const QString folder = addGenre(QStringLiteral("Pop"), {QStringLiteral("hit.mp3")});
    // The 201st scan lowers the minimum by 10, so 199 failures leave 50 as it is, while 200
    // failures turn 50 into 40 and 10 into 0. When less than 10 is left, as with 0 or 5, the
    // minimum jumps to 60 instead and the ring of recent songs is emptied.
    const struct {
        int minimumBefore;
        int failingScans;
        int minimumAfter;
        bool ringEmptied;
    } cases[] = {{50, 199, 50, false},
                 {50, 200, 40, false},
                 {10, 200, 0, false},
                 {0, 200, 60, true},
                 {5, 200, 60, true}};
    for (const auto& c : cases) {
        sv().intMinimumPopularity = c.minimumBefore;
        sv().arrRecentSongs.fill(QString());
        emptyQueue();
        // None of these names is "hit", so the ring blocks nothing. The filled slots and "old" in
        // slot 1000 exist to show whether the ring was emptied in full.
        for (int slot = 0; slot < 200; ++slot) sv().arrRecentSongs[slot] = QString::number(slot);
        sv().arrRecentSongs[1000] = QStringLiteral("old");
        sv().intRecentIndex = 57;
        // A draw of 1 never admits a song of popularity 100; a draw of 100 does.
        for (int scan = 0; scan < c.failingScans; ++scan) random().script({0.0, 0.0});
        random().script({0.0, 0.999});
        EXPECT_EQ(ChooseSong(dj()), folder + "/hit.mp3");
        EXPECT_EQ(sv().intMinimumPopularity, c.minimumAfter) << c.minimumBefore;
        // An emptied ring starts again at slot 0, so the song lands there and the index becomes 1.
        // Otherwise it goes to slot 57, the index moves to 58 and the old names stay.
        if (c.ringEmptied) {
            EXPECT_EQ(sv().arrRecentSongs[0], "hit");
            EXPECT_EQ(sv().arrRecentSongs[57], QString());
            EXPECT_EQ(sv().arrRecentSongs[1000], QString());
            EXPECT_EQ(sv().intRecentIndex, 1);
        } else {
            EXPECT_EQ(sv().arrRecentSongs[57], "hit");
            EXPECT_EQ(sv().arrRecentSongs[1000], "old");
            EXPECT_EQ(sv().intRecentIndex, 58);
        }
    }
}

// These folders exist and hold files, but no file is a song that can be chosen. The call must give
// up after a bounded number of scans instead of drawing for ever.
TEST_F(ChooseSongTest, FoldersWithNothingThatCanPassEndTheCallWithTheMessage) {
    const struct {
        const char* genre;
        QStringList files;
    } cases[] = {{"Pictures", {"cover.jpg", "back.png"}}, {"Sets", {"friday.pla"}}};
    for (const auto& c : cases) {
        sv().varGenreFolders.clear();
        addGenre(QLatin1String(c.genre), c.files);
        const int stopsBefore = playStops;
        const int drawsBefore = random().draws();
        EXPECT_EQ(ChooseSong(dj()), QString());
        EXPECT_TRUE(musicLocationsShown());
        EXPECT_EQ(playStops, stopsBefore + 1);
        // A scan that finds no song uses at most two draws, one for the genre and one for the
        // file, which gives the factor 2.
        EXPECT_LE(random().draws() - drawsBefore,
                  2 * (kScansBeforeWidening + 1) * kMaxWideningsPerChoice);
    }
}

// The scripted value x stands for a draw of the whole part of 100x, plus 1: 0.99 gives 100 and
// 0.48 gives 49. A song passes when the draw reaches its popularity, so the less popular song
// passes more easily. Songs outside the window or caught by the explicit filter fail even on 100.
TEST_F(ChooseSongTest, AcceptanceIsAHurdleOfPopularityInsideTheWindow) {
    const QString folder = addGenre(QStringLiteral("Rock"), {QStringLiteral("new.mp3")});
    addFile(folder, QStringLiteral("older.mp3"), 10);
    // Creating a file changes the folder's own time, so the date is put back once both files are
    // there.
    SelectionTest::setDate(folder, folderDate());
    sv().strNewestSongDate = dateText(folderDate());
    const QString fresh = folder + "/new.mp3";    // popularity 100
    const QString older = folder + "/older.mp3";  // popularity 50
    // The draws in the table are chosen around exactly these two values, so the test stops here if
    // they do not hold.
    ASSERT_EQ(GetPopularity(dj(), fresh), 100);
    ASSERT_EQ(GetPopularity(dj(), older), 50);

    // No file is made at this path; the cases use just the tempo stored for it.
    const QString next = QStringLiteral("/music/next.mp3");
    auto setInfo = [&](const QString& path, const char* key, const QString& value) {
        t.store().WriteSetting(songInfoSection(path), QLatin1String(key), value);
    };
    const struct {
        const char* name;
        QString file;
        double draw;
        bool accepted;
        std::function<void()> setup;
    } cases[] = {
        {"100 passes only on a draw of 100", fresh, 0.99, true, [] {}},
        {"100 fails on 99", fresh, 0.98, false, [] {}},
        {"50 passes on 50", older, 0.49, true, [] {}},
        {"50 fails on 49", older, 0.48, false, [] {}},
        {"below the window", older, 0.99, false, [&] { sv().intMinimumPopularity = 60; }},
        {"above the window", fresh, 0.99, false, [&] { sv().intMaximumPopularity = 90; }},
        {"explicit with the filter", fresh, 0.99, false,
         [&] { setInfo(fresh, "Explicit", "Yes"); }},
        {"explicit without the filter", fresh, 0.99, true,
         [&] {
             setInfo(fresh, "Explicit", "Yes");
             sv().blnFilterExplicit = false;
         }},
        {"126 after 124 earns the bonus", fresh, 0.90, true,
         [&] {
             // 0.90 is a draw of 91, which falls short of 100 unless the tempo bonus is added.
             // Gaps of 2 and 5 beats earn it, a gap of 6 does not.
             setInfo(fresh, "BPM", "126");
             setInfo(next, "BPM", "124");
         }},
        {"119 after 124 earns the bonus", fresh, 0.90, true,
         [&] {
             setInfo(fresh, "BPM", "119");
             setInfo(next, "BPM", "124");
         }},
        {"130 after 124 does not", fresh, 0.90, false,
         [&] {
             setInfo(fresh, "BPM", "130");
             setInfo(next, "BPM", "124");
         }},
        {"??? never does", fresh, 0.90, false,
         [&] {
             setInfo(fresh, "BPM", "???");
             setInfo(next, "BPM", "124");
         }},
        {"a next track without tempo gives none", fresh, 0.90, false,
         [&] { setInfo(fresh, "BPM", "124"); }},
        {"a tempo that is no number gives none", fresh, 0.90, false,
         [&] {
             setInfo(fresh, "BPM", "fast");
             setInfo(next, "BPM", "124");
         }},
    };
    for (const auto& c : cases) {
        // Tempo and explicit marks stay in the store, so those of the case before are removed
        // first.
        t.store().RemoveSection(songInfoSection(fresh));
        t.store().RemoveSection(songInfoSection(next));
        sv().intMinimumPopularity = 50;
        sv().intMaximumPopularity = 100;
        sv().blnFilterExplicit = true;
        sv().strNextTrackPath = next;
        // Runs after the defaults are set, because a setup overrides one of them.
        c.setup();
        random().script({c.draw});
        EXPECT_EQ(PlaySongMatrix(dj(), c.file), c.accepted) << c.name;
        // A song refused by the window or the filter uses up its draw as well, so the number of
        // draws does not depend on the reason for refusal.
        EXPECT_EQ(random().scriptedLeft(), 0u) << c.name;
    }
}

// Runs on unscripted draws and counts the results. Both kinds have ten files, so they are drawn
// equally often and the difference comes from acceptance alone.
TEST_F(ChooseSongTest, SongsOfPopularityFiftyAreChosenFarMoreOftenThanSongsOfOneHundred) {
    QStringList fresh, older;
    for (int i = 0; i < 10; ++i) {
        fresh.append(QStringLiteral("fresh %1.mp3").arg(i));
        older.append(QStringLiteral("older %1.mp3").arg(i));
    }
    const QString folder = addGenre(QStringLiteral("Mixed"), fresh);
    for (const QString& file : older) addFile(folder, file, 10);
    SelectionTest::setDate(folder, folderDate());

    int chosenOlder = 0, chosenFresh = 0;
    constexpr int kCalls = 3000;
    for (int call = 0; call < kCalls; ++call) {
        // Without the ring every call is the same experiment.
        sv().arrRecentSongs.fill(QString());
        sv().intRecentIndex = 0;
        // A call with many failed scans may have moved the minimum, which would change the odds
        // for the next one.
        sv().intMinimumPopularity = 50;
        // The song queued last is refused, so the queue is emptied too, together with the list box
        // that mirrors it.
        sv().arrPlaylist.clear();
        t.lstPlayList.Clear();
        const QString chosen = ChooseSong(dj());
        ASSERT_FALSE(chosen.isEmpty());
        (chosen.contains(QLatin1String("/older ")) ? chosenOlder : chosenFresh) += 1;
    }
    // Acceptance chances 51 % and 1 %: about 51 older songs for every fresh one.
    EXPECT_GT(chosenFresh, 0);
    // The limits leave wide room for chance: about 58 fresh songs are expected in 3000 calls, and
    // older ones should make up about 98 % of the choices, against the 90 % asked for.
    EXPECT_GT(chosenOlder, 20 * chosenFresh);
    EXPECT_GT(chosenOlder, kCalls * 90 / 100);
}

TEST_F(ChooseSongTest, ArtistsOfTheLastPlayedAndQueuedTracksAreDrawnAgain) {
    const QString folder = addGenre(
        QStringLiteral("Pop"), {QStringLiteral("Bee - One.mp3"), QStringLiteral("Ace - One.flac"),
                                QStringLiteral("Cat - One.ogg"), QStringLiteral("Solo.mp3")});
    // Nearest first: the queued Bee, then Ace that played before.
    const struct {
        int separation;
        QStringList drawn;  // in order; the last one is accepted
    } cases[] = {
        {0, {"Bee - One.mp3"}},
        {1, {"Bee - One.mp3", "Ace - One.flac"}},
        {2, {"Bee - One.mp3", "Ace - One.flac", "Cat - One.ogg"}},
        // A track without an artist part is never kept apart.
        {3, {"Bee - One.mp3", "Ace - One.flac", "Solo.mp3"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.separation);
        t.store().WriteSetting(kSettingsSection, kArtistSeparationKey,
                               QString::number(c.separation));
        sv().arrRecentSongs.fill(QString());
        sv().arrPlayedArtists.fill(QString());
        // The capitals show that artists are compared without regard to case: this entry must
        // block "Ace - One.flac".
        rememberPlayedArtist(sv(), QStringLiteral("/old/ACE - Two.mp3"));
        emptyQueue();
        // A different song by the same artist, so the refusal of "Bee - One.mp3" comes from the
        // artist and not from the song queued last.
        queue({QStringLiteral("/m/Bee - Two.mp3")});
        random().clearScript();
        // A file refused for its artist costs a genre and a file draw but no acceptance draw. With
        // a separation of 2, Bee and Ace take two draws each and Cat takes three.
        for (const QString& file : c.drawn) random().script({0.0, drawFor(folder, file)});
        random().script({0.999});
        EXPECT_EQ(ChooseSong(dj()), folder + u'/' + c.drawn.last());
        EXPECT_EQ(random().scriptedLeft(), 0u);
    }
}

TEST_F(ChooseSongTest, ArtistSeparationGivesWayWhenOneArtistIsLeft) {
    const QString folder = addGenre(
        QStringLiteral("Solo"), {QStringLiteral("Ace - One.mp3"), QStringLiteral("Ace - Two.mp3"),
                                 QStringLiteral("Ace - Three.mp3")});
    t.store().WriteSetting(kSettingsSection, kArtistSeparationKey, QStringLiteral("100"));
    // Fills the whole separation distance with the one artist in the folder, so no song could be
    // chosen if the rule were strict.
    for (int played = 0; played < 100; ++played)
        rememberPlayedArtist(sv(), QStringLiteral("/old/Ace - Old.mp3"));
    // The recent songs are not cleared between calls, so the choice has to cope with them as well
    // as with the artist rule.
    for (int call = 0; call < 3; ++call) {
        emptyQueue();
        EXPECT_TRUE(ChooseSong(dj()).startsWith(folder)) << call;
    }
    // Giving way must happen inside the choice; the path that stops playback and shows the message
    // is not taken.
    EXPECT_EQ(playStops, 0);
    EXPECT_FALSE(musicLocationsShown());
}

}  // namespace
