#include "playback/video_windows.h"
#include "show/show_fixture.h"
#include "show/speech.h"
#include "show/stage.h"

namespace {

class StageCover : public ShowFixture {
protected:
    StageCover() {
        // Where the program places the stage: from 5 px above the screen to its bottom.
        const ScreenMetrics& screen = dj.screen();
        window("frmMainDJ").Move(0, -75, screen.widthTwips(), screen.heightTwips() + 75);
        window("frmMainDJ").setVisible(true);
        sv.intActivePlayer = 1;
        playMusic();
    }

    /// Whether the stage's movies are all covered; they must agree.
    bool covered() {
        const bool first = t.movie(QStringLiteral("swfNewGrooza")).covered();
        for (const char* name : {"swfBottom", "swfAnimationsRight", "swfAnimationsLeft"})
            EXPECT_EQ(t.movie(QLatin1String(name)).covered(), first) << name;
        return first;
    }
};

TEST_F(StageCover, AWholeScreenVideoCoversTheStageUntilATalkCutsItOrItLeaves) {
    tick();
    EXPECT_FALSE(covered()) << "no video window shown";

    window("frmPlayer").setVisible(true);
    VideoSwitch(dj);
    tick();
    EXPECT_TRUE(covered());

    // A talk cuts the video window to a shape around the DJ, who is seen again at once.
    clip(QStringLiteral("Party.wav"));
    SaySomething(dj, QStringLiteral("Party.wav"));
    ASSERT_TRUE(sv.blnDJTalking);
    tick();
    EXPECT_FALSE(covered());
    for (int ticks = 0; sv.blnDJTalking && ticks < 1000; ++ticks) tick();
    ASSERT_FALSE(sv.blnDJTalking);
    EXPECT_TRUE(covered()) << "the whole screen again after the talk";

    // The video in its small frame beside the DJ, or no video window at all.
    ShapePlayers(dj);
    tick();
    EXPECT_FALSE(covered());
    VideoSwitch(dj);
    tick();
    ASSERT_TRUE(covered());
    window("frmPlayer").setVisible(false);
    tick();
    EXPECT_FALSE(covered());
}

TEST_F(StageCover, AVideoWindowThatLeavesPartOfTheStageUncoveredDoesNotHideIt) {
    window("frmPlayer").setVisible(true);
    VideoSwitch(dj);
    MemoryWindow& video = window("frmPlayer");
    // Half the screen wide, or moved off its left edge by a tenth of it.
    const int width = video.Width();
    video.setWidth(width / 2);
    tick();
    EXPECT_FALSE(covered());
    video.Move(width / 10, 0, width, video.Height());
    tick();
    EXPECT_FALSE(covered());
    video.Move(0, 0, width, video.Height());
    tick();
    EXPECT_TRUE(covered());
}

}  // namespace
