/*
 * Checks how a camera shot travels: SetNewFlashCoordinates stores a target and a step size per
 * axis, and the timer ticks then move the current values in sv towards it, sending the stage a
 * SetZoomRect until they arrive. The values are kept in pixels but sent as left, top, right and
 * bottom in twips, 15 to the pixel, with a height of 0.53 of the width. Scripted random draws fix
 * the number of steps, so a test can count ticks.
 */
#include "show/camera.h"

#include "core/settings_keys.h"
#include "show_fixture.h"

namespace {

using Camera = ShowFixture;

// The width has 544 to go in five steps, 108.8 each, yet its step is 110; left gets 17 for 16 and
// top 56 for 55. The surplus makes the fifth tick pass each target, where the value is clamped.
TEST_F(Camera, FromTheFullViewToTheScratchShotInFiveTicks) {
    random().script({0.0});  // five steps
    SetNewFlashCoordinates(dj, 480, 80, 275);
    EXPECT_EQ(sv.intZoomStepWidth, 110);
    EXPECT_EQ(sv.intZoomStepLeft, 17);
    EXPECT_EQ(sv.intZoomStepTop, 56);
    tick(4);
    EXPECT_EQ(sv.intZoomWidth, 1024 - 4 * 110);
    EXPECT_TRUE(sv.blnZoomingWidth);
    tick();
    EXPECT_EQ(sv.intZoomWidth, 480) << "474 passes the target and snaps onto it";
    EXPECT_EQ(sv.intZoomLeft, 80);
    EXPECT_EQ(sv.intZoomTop, 275);
    EXPECT_FALSE(sv.blnZoomingWidth || sv.blnZoomingLeft || sv.blnZoomingTop);
    EXPECT_EQ(stage().log().last(), QStringLiteral("SetZoomRect 1200 4125 8400 7941"));
    const qsizetype shown = stage().log().size();
    tick(10);
    EXPECT_EQ(stage().log().size(), shown) << "at rest the rectangle is not sent again";
}

TEST_F(Camera, TheWideShotShowsALittleMoreThanTheStage) {
    random().script({0.99});  // nine steps
    SetNewFlashCoordinates(dj, 1070, 0, -18);
    tick(9);
    EXPECT_EQ(sv.intZoomWidth, 1070);
    EXPECT_EQ(stage().log().last(), QStringLiteral("SetZoomRect 0 -270 16050 8236"));
}

// At width 490 and top 1 the sum is 15 + 3895.5 = 3910.5, which goes to the even 3910; rounding
// the height first would give 3911.
TEST_F(Camera, TheBottomIsTheWholeSumRoundedHalfToEven) {
    struct Case {
        int width, left, top;
        const char* rect;
    };
    // 490 and 470 pixels are 3895.5 and 3736.5 twips high: the top decides the rounding.
    const Case cases[] = {
        {490, 10, 1, "SetZoomRect 150 15 7500 3910"},
        {490, 10, 2, "SetZoomRect 150 30 7500 3926"},
        {470, 0, 1, "SetZoomRect 0 15 7050 3752"},
        {470, 0, 3, "SetZoomRect 0 45 7050 3782"},
        {480, 80, 275, "SetZoomRect 1200 4125 8400 7941"},
    };
    for (const Case& c : cases) {
        sv.intZoomWidth = sv.intZoomTargetWidth = c.width;
        sv.intZoomLeft = sv.intZoomTargetLeft = c.left;
        sv.intZoomTop = sv.intZoomTargetTop = c.top;
        sv.intZoomStepWidth = sv.intZoomStepLeft = sv.intZoomStepTop = 1;
        // A camera at rest sends nothing, so the flags are raised to get one rectangle out of a
        // single tick.
        sv.blnZoomingWidth = sv.blnZoomingLeft = sv.blnZoomingTop = true;
        tick();
        EXPECT_EQ(stage().log().last().toStdString(), c.rect);
    }
}

TEST_F(Camera, StepsAreFiveToNine) {
    for (double draw : {0.0, 0.199, 0.2, 0.5, 0.999}) {
        random().script({draw});
        const int steps = GetNumberOfSteps(dj);
        EXPECT_EQ(steps, 5 + static_cast<int>(draw * 5)) << draw;
    }
}

TEST_F(Camera, ARandomShotNeverLeavesTheStage) {
    for (double w : {0.0, 0.5, 0.9999})
        for (double l : {0.0, 0.9999})
            for (double top : {0.0, 0.9999}) {
                // Zeros as coordinates ask for a random shot, which takes three draws before the
                // one for the number of steps.
                random().script({w, l, top, 0.0});
                SetNewFlashCoordinates(dj, 0, 0, 0);
                EXPECT_GE(sv.intZoomTargetWidth, 410);
                EXPECT_LE(sv.intZoomTargetWidth, 1024);
                EXPECT_GE(sv.intZoomTargetLeft, 0);
                EXPECT_LE(sv.intZoomTargetLeft + sv.intZoomTargetWidth, 1024);
                EXPECT_GE(sv.intZoomTargetTop, 0);
                // The full width of 1024 is 542.72 high, just inside this limit.
                EXPECT_LE(sv.intZoomTargetTop + 0.53 * sv.intZoomTargetWidth, 543);
            }
}

TEST_F(Camera, WithZoomOffShotsAreKeptButNothingMoves) {
    sv.blnZoomEnabled = false;
    SetNewFlashCoordinates(dj, 480, 80, 275);
    tick(20);
    EXPECT_EQ(sv.intZoomTargetWidth, 480);
    EXPECT_EQ(sv.intZoomWidth, 1024);
    EXPECT_TRUE(stage().log().isEmpty());
}

TEST_F(Camera, ItHoldsOnTheOpenBuilderPanelUntilReleased) {
    sv.blnPanelOpen = true;
    random().script({0.0});
    SetNewFlashCoordinates(dj, 1070, 0, -18);
    tick(5);
    EXPECT_FALSE(sv.blnZoomFrozen) << "arrives on the fifth tick";
    tick();
    EXPECT_TRUE(sv.blnZoomFrozen);
    SetNewFlashCoordinates(dj, 480, 80, 275);
    // Ten ticks outlast even a move of nine steps, so an unchanged width means held, not slow.
    tick(10);
    EXPECT_EQ(sv.intZoomWidth, 1070) << "a new shot waits";
    sv.blnZoomFrozen = sv.blnPanelOpen = false;
    tick(10);
    EXPECT_EQ(sv.intZoomWidth, 480);
}

}  // namespace
