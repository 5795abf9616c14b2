/*
 * Runs the window helpers against an engine built on fakes. A test builds a TestEngine, sets up
 * the store or the shared variables, passes the Engine to a helper, and reads the outcome from the
 * in-memory windows or the shared flags. The first test builds a new engine per case, so a SetTop
 * value stored for one case cannot reach the next.
 */
#include "core/window_helpers.h"

#include <gtest/gtest.h>

#include "app/window_events.h"
#include "support/test_engine.h"

namespace {

TEST(WindowHelpers, TheControllerStaysOnTopOnlyWhenTheSettingSaysSo) {
    struct Case {
        const char* setTop;  // nullptr: not stored, which reads "1"
        bool topMost;
    };
    for (const Case& c : {Case{nullptr, true}, Case{"1", true}, Case{"0", false}}) {
        TestEngine t;
        if (c.setTop)
            t.store().WriteSetting(QStringLiteral("Settings"), QStringLiteral("SetTop"),
                                   QLatin1String(c.setTop));
        MakeControllerTop(t.dj());
        EXPECT_EQ(t.window(QStringLiteral("frmController")).TopMost(), c.topMost)
            << (c.setTop ? c.setTop : "missing");
    }
}

TEST(WindowHelpers, WindowsShowOnlyWhileTheStageIsShown) {
    TestEngine t;
    MemoryWindow& player = t.window(QStringLiteral("frmPlayer"));
    MakeFormVisible(t.dj(), player);
    EXPECT_FALSE(player.Visible());
    // The same call that left the window hidden has to show it once this flag is set.
    t.sv().blnShowDJ = true;
    MakeFormVisible(t.dj(), player);
    EXPECT_TRUE(player.Visible());
}

TEST(WindowHelpers, StageClicksRaiseTheControllerAndClosingItRequestsTheExit) {
    TestEngine t;
    frmMainDJ_MouseDown(t.dj());
    EXPECT_EQ(t.window(QStringLiteral("frmController")).timesRaised(), 1);
    frmController_Unload(t.dj());
    EXPECT_TRUE(t.sv().blnQuitRequested);
    MemoryWindow& console = t.window(QStringLiteral("frmConsole1"));
    console.setVisible(true);
    CloseConsole(t.dj());
    EXPECT_FALSE(console.Visible());
}

}  // namespace
