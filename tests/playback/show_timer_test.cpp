/*
 * Drives the show timer by hand: a test sets the show's shared variables in sv, calls tick() for
 * one or more timer ticks, then reads back the variables and the fake windows, movies and players.
 * Many expectations depend on exact tick counts, so a check often sits just before a change is due
 * and another just after it. State carries over between ticks within a test, which is why later
 * sections set flags and counters again first.
 */
#include "core/shape/create_polygon.h"
#include "core/shape/outlines.h"
#include "playback_fixture.h"

namespace {

using ShowTimer = PlaybackFixture;

// Left has 10 to go with a step of 25, so it lands on 300 instead of passing it. Width goes 924,
// 824, 724, 624 and then snaps to 600 on the fifth tick.
TEST_F(ShowTimer, CameraStepsAndSnapsOntoItsTarget) {
    sv.blnZoomEnabled = true;
    sv.intZoomWidth = 1024;
    sv.intZoomTargetWidth = 600;
    sv.intZoomStepWidth = 100;
    sv.intZoomLeft = 290;
    sv.intZoomTargetLeft = 300;
    sv.intZoomStepLeft = 25;
    sv.intZoomTop = sv.intZoomTargetTop = 40;
    sv.intZoomStepTop = 5;
    sv.blnZoomingWidth = sv.blnZoomingLeft = true;
    tick();
    EXPECT_EQ(sv.intZoomLeft, 300);
    EXPECT_FALSE(sv.blnZoomingLeft);
    EXPECT_EQ(sv.intZoomWidth, 924);
    // Left, top, right and bottom in twips, 15 to the pixel: 300 * 15 = 4500, 40 * 15 = 600, (300
    // + 924) * 15 = 18360. The bottom fits a height of 0.53 times the width.
    EXPECT_EQ(t.movie(QStringLiteral("swfNewGrooza")).log().last(),
              QStringLiteral("SetZoomRect 4500 600 18360 7946"));
    tick(4);
    EXPECT_EQ(sv.intZoomLeft, 300);
    EXPECT_EQ(sv.intZoomTop, 40);
    EXPECT_EQ(sv.intZoomWidth, 600);
    EXPECT_FALSE(sv.blnZoomingWidth);

    // With zooming switched off, a requested width move must leave the width alone.
    sv.blnZoomEnabled = false;
    sv.intZoomTargetWidth = 1024;
    sv.blnZoomingWidth = true;
    tick(10);
    EXPECT_EQ(sv.intZoomWidth, 600);
}

TEST_F(ShowTimer, DockedControllerSlides500TwipsPerTickAndComesToRestOnItsTarget) {
    MemoryWindow& controller = t.window(QStringLiteral("frmController"));
    controller.Move(sv.intControllerShownLeft, 0, 10800, 3315);
    sv.blnControllerFloating = false;
    sv.blnControllerSlideDone = true;
    tick(5);
    EXPECT_EQ(controller.Left(), sv.intControllerShownLeft) << "at rest";
    sv.blnControllerSlideDone = false;  // the hide command
    // The division rounds down, so the added step carries the window past its target: a distance
    // of 10800 would take 22 steps and reach 11000. The tick after that puts it exactly on the
    // target and ends the slide.
    const int steps = (sv.intControllerHiddenLeft - sv.intControllerShownLeft) / 500 + 1;
    tick(steps);
    EXPECT_EQ(controller.Left(), sv.intControllerShownLeft + 500 * steps)
        << "overshoots for a tick";
    EXPECT_EQ(controller.Top(), sv.intControllerTop);
    tick();
    EXPECT_EQ(controller.Left(), sv.intControllerHiddenLeft);
    EXPECT_TRUE(sv.blnControllerSlideDone);

    sv.blnControllerSlideIn = true;
    sv.blnControllerSlideDone = false;
    sv.blnControllerRedocked = true;
    tick(steps + 1);
    EXPECT_EQ(controller.Left(), sv.intControllerShownLeft);
    EXPECT_FALSE(sv.blnControllerRedocked);
}

TEST_F(ShowTimer, FloatingControllerDroppedRightAndBelowItsPlaceIsDocked) {
    struct Case {
        int right, down;
        // Docking needs more than 375 twips to the right and more than 900 down; the two middle
        // cases miss one limit by a single twip.
        bool docked;
    } const cases[] = {{376, 901, true}, {375, 901, false}, {376, 900, false}, {5000, 3000, true}};
    MemoryWindow& controller = t.window(QStringLiteral("frmController"));
    for (const Case& c : cases) {
        sv.blnControllerFloating = true;
        sv.blnControllerRedocked = false;
        controller.Move(sv.intControllerShownLeft + c.right, sv.intControllerTop + c.down, 10800,
                        3315);
        tick();
        EXPECT_EQ(!sv.blnControllerFloating, c.docked) << c.right << ", " << c.down;
        EXPECT_EQ(sv.blnControllerRedocked, c.docked);
        if (c.docked) {
            EXPECT_EQ(controller.Top(), sv.intControllerTop);
            EXPECT_FALSE(sv.blnControllerSlideIn) << "docked slid out";
            // The tick that docks the controller also makes the first slide step, hence the extra
            // 500.
            EXPECT_EQ(controller.Left(), sv.intControllerShownLeft + c.right + 500);
            EXPECT_TRUE(controller.TopMost());
        }
    }
}

TEST_F(ShowTimer, IdleActionOnTick201AndTheBackgroundEveryThirdPeriod) {
    sv.blnRandomBackgrounds = true;
    sv.blnSkipIdleRemark = true;
    tick(200);
    // The counter may reach 200 without any action; the next tick resets it and counts one period.
    EXPECT_EQ(sv.intIdleTickCount, 200);
    EXPECT_EQ(sv.intIdleCycleCount, 0);
    tick();
    EXPECT_EQ(sv.intIdleTickCount, 0);
    EXPECT_EQ(sv.intIdleCycleCount, 1);
    EXPECT_FALSE(sv.blnSkipIdleRemark);
    // Stops one tick short of the third period's end, so the cycle count still shows 2.
    tick(2 * 201 - 1);
    EXPECT_EQ(sv.intIdleCycleCount, 2);
    tick();
    EXPECT_EQ(sv.intIdleCycleCount, 0) << "the third period changes the background";
}

TEST_F(ShowTimer, VolumesAndRateEveryTick_ExitEndsTheTick) {
    sv.intCurrentVolume = -1234;
    sv.intOtherVolume = -4321;
    sv.intVoicePlayerVolume = -1700;
    sv.strTempoRatio = QStringLiteral("0.96");
    sv.strTempoOffset = QStringLiteral("0.02");
    tick();
    EXPECT_EQ(player(1).Volume(), -1234);
    EXPECT_EQ(player(2).Volume(), -4321);
    EXPECT_EQ(t.player(QStringLiteral("ctlPlayer3")).Volume(), -1700);
    // The rate is the sum of the two texts: 0.96 + 0.02.
    EXPECT_DOUBLE_EQ(player(1).Rate(), 0.98);

    bool unloaded = false;
    dj.unloadWindows = [&] { unloaded = true; };
    sv.blnQuitRequested = true;
    // A new volume and the old pulse count show where the tick ends: the first must still be
    // applied, the second must not move.
    sv.intCurrentVolume = -999;
    const int pulse = sv.intPulseTicks;
    tick();
    EXPECT_TRUE(unloaded);
    EXPECT_EQ(player(1).Volume(), -999) << "volumes come before the exit";
    EXPECT_EQ(sv.intPulseTicks, pulse) << "no later step runs";
    EXPECT_EQ(t.store().ReadSetting(QStringLiteral("Settings"), QStringLiteral("ShowDJ")),
              QStringLiteral("0"));
}

TEST_F(ShowTimer, SideMovieRepeatsAtMostEightTimesAndThePulseStripStaysClosed) {
    // Ten passes through frames 101 and 108 offer more repeats than the limit of eight, so the
    // count has to stop by itself.
    for (int n = 0; n < 10; ++n) {
        side().setFrameNum(101);
        tick();
        side().setFrameNum(108);
        tick();
    }
    EXPECT_EQ(sv.intAnimationRepeats, 8);
    EXPECT_FALSE(sv.blnSideShowPlaying);

    sv.intPulseTicks = 0;
    tick(250);
    EXPECT_TRUE(t.movie(QStringLiteral("swfPulse")).Movie().isEmpty());
    tick(2);
    EXPECT_EQ(t.movie(QStringLiteral("swfPulse")).Movie(),
              sv.strGraphicsPath + QStringLiteral("pulse.swf"));
    // The counter rests at 250 once the strip is due, so the two ticks after it both write the
    // movie, giving two log entries.
    EXPECT_EQ(sv.intPulseTicks, 250);
    EXPECT_EQ(t.movie(QStringLiteral("swfPulse")).log().size(), 2) << "again on every tick";
}

TEST_F(ShowTimer, PartyEffectSlidesInAThousandTwipsEvery25Ticks) {
    FakePlayer& effect = t.player(QStringLiteral("ctlPlayer3"));
    effect.Move(-2000, 0, 15360, 11520);
    sv.blnEffectEntering = true;
    tick(24);
    EXPECT_EQ(effect.Left(), -2000);
    tick();
    EXPECT_EQ(effect.Left(), -1000);
    tick(25);
    EXPECT_EQ(effect.Left(), 0);
    tick();
    EXPECT_EQ(effect.Width(), 15360);

    sv.blnEffectEntering = false;
    sv.blnEffectShowing = true;
    sv.intEffectTicks = 0;
    // Sixteen steps of 1000 twips carry the effect from 0 to 16000, beyond its own width of 15360.
    tick(25 * 16);
    EXPECT_EQ(effect.Left(), 16000);
}

TEST_F(ShowTimer, EndOfAVoiceClipReturnsTheVideoWindowsToFullScreen) {
    // No clip is started here, so the tick finds the DJ marked as talking with nothing to wait
    // for.
    sv.blnDJTalking = true;
    tick();
    EXPECT_FALSE(sv.blnDJTalking);
    EXPECT_EQ(t.window(QStringLiteral("frmPlayer")).Region(),
              PolygonTable(dj, fullScreenOutline(1024, 768), 5, 0, false));
}

TEST_F(ShowTimer, AFailingStepIsLoggedAndTheTickGoesOn) {
    sv.blnVideoMode = sv.blnScreenChangePending = true;
    // Neither text is a number, so two conversions fail in one tick. The pulse counter reaching 1
    // shows that the steps after them still ran.
    sv.strSongStart = QStringLiteral("soon");
    sv.strBaseRate = QStringLiteral("fast");
    sv.intPulseTicks = 0;
    tick();
    EXPECT_EQ(errorLog(), (QStringList{QStringLiteral("Type mismatch - 13"),
                                       QStringLiteral("Type mismatch - 13")}));
    EXPECT_TRUE(sv.blnScreenChangePending) << "a failed test skips the step";
    EXPECT_FALSE(t.window(QStringLiteral("frmPlayer")).Visible());
    EXPECT_EQ(sv.intPulseTicks, 1);
}

}  // namespace
