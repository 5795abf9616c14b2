/*
 * Checks how outline strings become window shapes and where the player windows are placed.
 * PolygonTable turns design pixels into a table of fixed size; the shaping procedures give such
 * tables to windows, whose Region() the tests read back. Where single points matter, regionOf()
 * builds a region from the table, so that inside and outside can be probed. Screen width and twips
 * per pixel steer the conversion, so a test that varies them calls useScreen() before it shapes
 * anything.
 */
#include <QPolygon>
#include <QRegion>

#include "app/startup.h"
#include "core/failure.h"
#include "core/shape/create_polygon.h"
#include "core/shape/outlines.h"
#include "playback/video_windows.h"
#include "playback_fixture.h"

namespace {

class Shapes : public PlaybackFixture {
protected:
    // The twips value goes into the fake screen and the shared variables together, so that the two
    // never disagree within a test.
    void useScreen(int width, int height, int twipsPerPixel) {
        t.fakes().screen = FixedScreen(width, height, twipsPerPixel);
        sv.intTwipsPerPixelX = sv.intTwipsPerPixelY = twipsPerPixel;
    }
    // With winding fill, overlapping parts traced in the same direction stay inside; the odd-even
    // rule would punch holes there.
    QRegion regionOf(const QList<QPoint>& table) {
        return QRegion(QPolygon(table), Qt::WindingFill);
    }
};

// A design pixel is worth 15 twips, so at 12 twips per pixel 720 becomes 900, and 221 becomes
// 276.25, rounded to 276. Scaling multiplies both axes by the width over 1024: at 1280, y 768
// becomes 960 although the screen height is still 768. Offsets are added last: 340 times 1.25 is
// 425, plus 20 gives 445.
TEST_F(Shapes, DesignPixelsFollowTheScreen_OffsetsAreNeitherConvertedNorScaled) {
    struct Case {
        int width, twips;
        bool scaling;
        int xOffset, yOffset;
        QPoint design, expected;
    };
    const Case cases[] = {
        {1024, 15, false, 0, 0, {720, 221}, {720, 221}},
        {1024, 12, false, 0, 0, {720, 221}, {900, 276}},
        {1280, 15, true, 0, 0, {1024, 768}, {1280, 960}},
        {1280, 15, true, 20, 200, {340, 256}, {445, 520}},
        {1024, 15, false, 0, 5, {0, 0}, {0, 5}},
        {1024, 15, false, 0, 0, {3, 5}, {3, 5}},
    };
    for (const Case& c : cases) {
        useScreen(c.width, 768, c.twips);
        const QString coordinates = QStringLiteral("%1, %2").arg(c.design.x()).arg(c.design.y());
        // The y offset comes before the x offset here, the reverse of their order in Case.
        const QList<QPoint> table = PolygonTable(dj, coordinates, c.yOffset, c.xOffset, c.scaling);
        EXPECT_EQ(table[0], c.expected) << c.width << " at " << c.twips;
    }
}

TEST_F(Shapes, TheTableAlwaysHoldsAllPointsWithTheRestAtTheOrigin) {
    const QList<QPoint> table = PolygonTable(dj, QStringLiteral("10,20, 30,40, 50"), 0, 0, false);
    // The size does not depend on the outline, so it says nothing about how many points were
    // given.
    ASSERT_EQ(table.size(), kPolygonPoints);
    EXPECT_EQ(table[1], QPoint(30, 40));
    EXPECT_EQ(table[2], QPoint(50, 0)) << "an odd piece leaves its y at 0";
    EXPECT_EQ(table.last(), QPoint(0, 0));
}

TEST_F(Shapes, MoreThanTheTableHoldsIsRefusedAndTheWindowKeepsItsShape) {
    MemoryWindow& window = t.window(QStringLiteral("frmPlayer"));
    // Gives the window a known shape, whose second point (2, 2) must survive the refused call.
    CreatePolygon(dj, window, QStringLiteral("1,1,2,2"), 0, 0, false);
    QStringList pieces;
    for (int i = 0; i < kPolygonPoints; ++i) pieces << QStringLiteral("1,2");
    // Exactly kPolygonPoints pairs still fit; the pair added next is the first one too many.
    EXPECT_NO_THROW(PolygonTable(dj, pieces.join(QLatin1Char(',')), 0, 0, false));
    pieces << QStringLiteral("3,4");
    try {
        CreatePolygon(dj, window, pieces.join(QLatin1Char(',')), 0, 0, false);
        FAIL() << "an outline of 1002 points was taken";
    } catch (const Failure& failure) {
        EXPECT_EQ(failure.number(), kSubscriptOutOfRange);
    }
    EXPECT_EQ(window.Region()[1], QPoint(2, 2));
}

TEST_F(Shapes, ControllerStageAndMarqueeOutlines) {
    ShapeController(dj);
    const QRegion controller = regionOf(t.window(QStringLiteral("frmController")).Region());
    EXPECT_TRUE(controller.contains(QPoint(360, 110)));
    EXPECT_FALSE(controller.contains(QPoint(1, 1))) << "rounded corner";
    EXPECT_EQ(controller.boundingRect(), QRect(0, 0, 720, 221));

    useScreen(1280, 1024, 15);
    // Switched on first, so that the check below sees CreatePolygonMainDJ turn it off.
    t.movie(QStringLiteral("swfAnimationsLeft")).setMenu(true);
    CreatePolygonMainDJ(dj);
    EXPECT_EQ(sv.intIdlePeriodTicks, 200);
    EXPECT_FALSE(t.movie(QStringLiteral("swfAnimationsLeft")).menu());
    const QList<QPoint> stage = t.window(QStringLiteral("frmMainDJ")).Region();
    // The stage is the whole 1280 by 1024 screen moved down 5 pixels, hence the bottom at 1029;
    // the fifth point closes the outline.
    EXPECT_EQ(stage.mid(0, 5), (QList<QPoint>{{0, 5}, {0, 1029}, {1280, 1029}, {1280, 5}, {0, 5}}));
    const QList<QPoint> marquee = t.window(QStringLiteral("frmMarquee")).Region();
    EXPECT_EQ(marquee[0], QPoint(12, 1));
}

TEST_F(Shapes, CutoutsAreScaledToTheScreenWidth) {
    useScreen(1280, 1024, 15);
    MemoryWindow& window = t.window(QStringLiteral("frmPlayer2"));
    RandomVideoCut(dj, window, 2);
    const QRegion board = regionOf(window.Region());
    // The probes sit on either side of two edges. Divided by the factor 1.25, x 430 and 420 are
    // 344 and 336 in design pixels, and y 635 and 645 are 508 and 516.
    EXPECT_TRUE(board.contains(QPoint(430, 330)));
    EXPECT_TRUE(board.contains(QPoint(845, 635)));
    EXPECT_FALSE(board.contains(QPoint(420, 330)));
    EXPECT_FALSE(board.contains(QPoint(430, 645)));

    RandomVideoCut(dj, window, 1);  // 1 draws at random, like 0
    // Replaces the whole region, so the shape drawn at random just before leaves no trace.
    RandomVideoCut(dj, window, 4);
    const QRegion hole = regionOf(window.Region());
    EXPECT_FALSE(hole.contains(QPoint(640, 500))) << "the DJ shows through the barrel";
    EXPECT_TRUE(hole.contains(QPoint(50, 500)));
}

TEST_F(Shapes, RandomCutoutDrawsEachOfTheFive) {
    MemoryWindow& window = t.window(QStringLiteral("frmPlayer"));
    const struct {
        double draw;
        int shape;
    } cases[] = {{0.0, 1}, {0.25, 2}, {0.5, 3}, {0.7, 4}, {0.99, 5}};
    // Indexed by shape number, with slot 0 as a filler: cut-out 1 sits 75 pixels lower, cut-out 3
    // 200 lower and 20 to the right.
    const int y[] = {0, 75, 0, 200, 0, 0};
    const int x[] = {0, 0, 0, 20, 0, 0};
    for (const auto& c : cases) {
        // The shape is the draw times five, cut to a whole number, plus one: 0.7 gives 3.5, then
        // 3, then shape 4.
        t.fakes().random.script({c.draw});
        RandomVideoCut(dj, window, 0);
        EXPECT_EQ(window.Region(),
                  PolygonTable(dj, cutoutOutline(c.shape), y[c.shape], x[c.shape], true))
            << c.draw;
    }
}

TEST_F(Shapes, DrumloSpellsBlockCapitalsInsideItsBox) {
    const QList<QPoint> table = PolygonTable(dj, cutoutOutline(3), 0, 0, false);
    const QRegion word = regionOf(table);
    const QRect box(5, 14, 981, 306);
    // The table's unused points lie at (0, 0), outside the box, so any area enclosed on the way
    // there would stretch the bounding rectangle past it.
    EXPECT_TRUE(box.contains(word.boundingRect())) << "the way to the origin encloses nothing";
    EXPECT_GT(word.boundingRect().width(), 950);
    EXPECT_GT(word.boundingRect().height(), 290);
    // Probes run near mid-height of the box. Letters start every 166 pixels from x 5: 20 pixels in
    // hits a stroke, 75 the middle of a letter, and 158 the gap, at x 163 before R begins at 171.
    const int stroke = 14 + 150;
    for (int letter = 0; letter < 6; ++letter)
        EXPECT_TRUE(word.contains(QPoint(5 + letter * 166 + 20, stroke))) << letter;
    EXPECT_FALSE(word.contains(QPoint(5 + 75, stroke))) << "inside the D";
    EXPECT_FALSE(word.contains(QPoint(5 + 5 * 166 + 75, stroke))) << "inside the O";
    EXPECT_FALSE(word.contains(QPoint(5 + 158, stroke))) << "between D and R";
}

TEST_F(Shapes, VideoSwitchAndFramedPlacementOnAnExtendedDesktop) {
    // The stage begins one screen width to the right, and active player 1 makes frmPlayer the
    // full-screen window.
    sv.intStageLeft = 15360;
    sv.intActivePlayer = 1;
    VideoSwitch(dj);
    MemoryWindow& full = t.window(QStringLiteral("frmPlayer"));
    EXPECT_EQ(full.Left(), 15360);
    EXPECT_EQ(full.Top(), 0);
    EXPECT_EQ(full.Width(), 15360);
    // The parking place also counts from the stage's left edge: 15360 + 30720 + 1000 is 47080
    // twips.
    EXPECT_EQ(t.window(QStringLiteral("frmPlayer2")).Left(), 15360 + 2 * 15360 + 1000);
    EXPECT_FALSE(t.movie(QStringLiteral("swfPlayer")).Visible());
    EXPECT_EQ(t.window(QStringLiteral("frmController")).timesRaised(), 1);
    EXPECT_TRUE(sv.blnVideoSwitched);

    // Brings both windows back from the full-screen layout to the same framed place, 25845 twips
    // from the left of the desktop.
    ShapePlayers(dj);
    for (const char* name : {"frmPlayer", "frmPlayer2"}) {
        EXPECT_EQ(t.window(QLatin1String(name)).Left(), 15360 + 15360 - 4875);
        EXPECT_EQ(t.window(QLatin1String(name)).Top(), 1920);
    }
    EXPECT_TRUE(t.movie(QStringLiteral("swfPlayer")).Visible());
    EXPECT_EQ(t.movie(QStringLiteral("swfPlayer2")).backgroundColor(), 606060);
}

// An empty QRect stands for a shape that is no plain rectangle, while an empty table means the
// whole screen. The full-screen outline moved down 5 would reach 773 but is clipped at 768, which
// leaves 763 rows. The inner one runs from 10 to 210 and 20 to 120, giving 200 by 100 despite the
// table's spare points at the origin.
TEST_F(Shapes, OnlyARectangularOutlineLeavesARectangleShown) {
    useScreen(1024, 768, 15);
    struct Case {
        const char* outline;
        QList<QPoint> table;
        QRect shown;
    };
    const Case cases[] = {
        {"none", {}, QRect(0, 0, 1024, 768)},
        {"the whole screen, 5 px down", PolygonTable(dj, fullScreenOutline(1024, 768), 5, 0, false),
         QRect(0, 5, 1024, 763)},
        {"a rectangle inside",
         PolygonTable(dj, QStringLiteral("10,20, 10,120, 210,120, 210,20"), 0, 0, false),
         QRect(10, 20, 200, 100)},
        {"the rounded frame", PolygonTable(dj, framedPlayerOutline(), 5, 0, false), QRect()},
        {"a cut-out", PolygonTable(dj, cutoutOutline(2), 0, 0, true), QRect()},
        {"a line", PolygonTable(dj, QStringLiteral("0,0, 100,100"), 0, 0, false), QRect()},
    };
    for (const Case& c : cases) EXPECT_EQ(shownRectangle(c.table, 1024, 768), c.shown) << c.outline;
}

}  // namespace
