/*
 * Checks what the audience gets to read and hear beside the music: the song title strip, pager
 * messages and clips from the sound board. Each test calls the show's function directly and then
 * reads the fake movies, windows and voice player. Clips are chosen through the list boxes, so an
 * index has to be set before the double-click is handled.
 */
#include "show/titles.h"

#include "show/sound_board.h"
#include "show_fixture.h"

namespace {

using Titles = ShowFixture;

TEST_F(Titles, TagsComeFirstThenTheTrackRecord) {
    // Title and artist fall back separately: in the second row the title comes from the tag and
    // the artist from the track record.
    const struct {
        const char* tagTitle;
        const char* tagAuthor;
        const char* title;
        const char* artist;
    } cases[] = {
        {"", "", "Record Title", "Record Artist"},
        {"Tag Title", "", "Tag Title", "Record Artist"},
        {"Tag Title", "Tag Author", "Tag Title", "Tag Author"},
    };
    FakeMovieHost& strip = t.movie(QStringLiteral("swfBottom"));
    sv.strSongTitle = QStringLiteral("Record Title");
    sv.strCurrentArtist = QStringLiteral("Record Artist");
    sv.strCurrentGenre = QStringLiteral("House");
    for (const auto& c : cases) {
        // Cleared for each row, so that the last entry checked below was written in this round.
        strip.clearLog();
        music().setTags(QLatin1String(c.tagTitle), QLatin1String(c.tagAuthor));
        playMusic();
        ShowTitle(dj);
        EXPECT_EQ(strip.GetVariable(QStringLiteral("sSongTitle")), QLatin1String(c.title));
        EXPECT_EQ(strip.GetVariable(QStringLiteral("sSongArtist")), QLatin1String(c.artist));
        EXPECT_EQ(strip.GetVariable(QStringLiteral("sSongFolder")), QStringLiteral("House"));
        EXPECT_EQ(window("frmController").Caption(),
                  QLatin1String(c.title) + QStringLiteral(" - ") + QLatin1String(c.artist));
        // Play comes after the variables, so the strip starts with the new texts already in place.
        EXPECT_EQ(strip.log().last(), QStringLiteral("Play"));
    }
}

TEST_F(Titles, ThePagerShowsExactlyTheMessage) {
    Pager(dj, QString());
    // An empty message does nothing at all: neither the text nor the scene reaches the stage.
    EXPECT_TRUE(stage().log().isEmpty());
    Pager(dj, QStringLiteral("Last call at 2!"));
    EXPECT_EQ(stage().GetVariable(QStringLiteral("_level0.pagerText")),
              QStringLiteral("Last call at 2!"));
    EXPECT_EQ(scenes(), QStringList{QStringLiteral("7")});
    EXPECT_EQ(sv.strLastPagerMsg, QStringLiteral("Last call at 2!"));
}

TEST_F(Titles, SoundBoardWordsTalkInACloseUp) {
    playMusic();
    const QString hello = clip(QStringLiteral("Hello.wav"));
    t.lstWords.AddItem(QStringLiteral("Hello.wav"));
    t.lstWords.setListIndex(0);
    lstWords_DblClick(dj);
    EXPECT_EQ(voice().FileName(), hello);
    EXPECT_TRUE(sv.blnDJTalking);
    EXPECT_EQ(sv.intZoomTargetWidth, 400);
    EXPECT_EQ(sv.intZoomTargetLeft, 25);
    EXPECT_EQ(sv.intZoomTargetTop, 115);
    EXPECT_EQ(scenes(), QStringList{QStringLiteral("2")});
}

TEST_F(Titles, ASoundEffectScratchesEvenWhenItsFileIsMissing) {
    const QString horn = clip(QStringLiteral("Horn.wav"));
    // Only Horn.wav gets a file from clip(); Gone.wav exists in the list alone.
    t.lstSounds.AddItem(QStringLiteral("Horn.wav"));
    t.lstSounds.AddItem(QStringLiteral("Gone.wav"));
    // Opened at once, or over 30 ticks of the show as from a slow disk.
    for (int openTicks : {0, 30}) {
        SCOPED_TRACE(openTicks);
        voice().setPreloadTicks(openTicks);
        stage().clearLog();
        // The log is not emptied between the two rounds, so the check below counts from here: one
        // more line for each round.
        const qsizetype logged = errorLog().size();
        t.lstSounds.setListIndex(0);
        lstSounds_DblClick(dj);
        // With 0 the clip is already playing. With 30 the show needs these ticks before the player
        // has opened the file.
        tick(openTicks);
        EXPECT_EQ(voice().FileName(), horn);
        EXPECT_EQ(voice().PlayState(), MediaPlayer::kPlaying);
        t.lstSounds.setListIndex(1);
        lstSounds_DblClick(dj);
        tick(openTicks);
        // Scene 3 appears twice, once for each double-click, so the scratch does not wait for the
        // file to prove playable.
        EXPECT_EQ(scenes(), (QStringList{QStringLiteral("3"), QStringLiteral("3")}));
        ASSERT_EQ(errorLog().size(), logged + 1);
        EXPECT_TRUE(errorLog().last().contains(QLatin1String("Gone.wav")));
    }
}

}  // namespace
