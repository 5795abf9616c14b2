/*
 * Supplies window outlines as comma-separated x, y text in the form PolygonTable() splits. Each
 * outline ends on the point it started from, so in a closed polygon the table's padding at (0, 0)
 * is reached and left along the same line and adds no area. The letters and cut-out 4 have holes
 * but are still one path: a hole runs against its surrounding contour, which brings the winding to
 * zero there.
 */
#include "core/shape/outlines.h"

#include <QStringList>
#include <array>
#include <vector>

#include "core/convert.h"

namespace {

// The barrel of shapes 4 and 5 from its top right corner round to its top left corner.
const char* const kBarrel =
    "805, 130, 811, 143, 817, 157, 823, 170, 829, 185, 838, 209, 844, 229, 849, 248, 853, 268, "
    "858, 296, 863, 334, 866, 378, 866, 409, 865, 443, 861, 485, 857, 505, 853, 532, 850, 541, "
    "843, 568, 836, 590, 829, 611, 821, 628, 177, 628, 172, 614, 166, 599, 157, 571, 151, 546, "
    "143, 516, 139, 488, 134, 443, 133, 409, 135, 355, 137, 320, 144, 275, 154, 233, 162, 210, "
    "173, 177, 183, 152, 194, 130";

// The first pairs run left to right along the jagged top, y 45 to 191; from (1024, 404) the path
// returns along the bottom, y 343 to 486.
const char* const kTornBand =
    "0, 74, 35, 51, 116, 131, 187, 75, 224, 45, 263, 101, 304, 153, 356, 191, 385, 153, 426, "
    "92, 459, 120, 501, 80, 524, 129, 568, 180, 627, 106, 680, 67, 728, 136, 777, 169, 815, "
    "107, 845, 140, 934, 79, 971, 95, 1024, 74, 1024, 404, 944, 421, 905, 486, 787, 407, 722, "
    "458, 652, 376, 596, 463, 528, 375, 471, 418, 426, 343, 378, 450, 346, 406, 302, 467, 216, "
    "359, 154, 410, 130, 355, 65, 401, 32, 388, 13, 423, 0, 401,0,74";

// One stroke round the four corner cells and the centre of a 3 × 3 grid. The left edge is first
// walked down its full height and later back up beside the middle row, which cancels it there and
// leaves that cell empty.
const char* const kCheckerboard =
    "1,1,1,768,340,768,340,512,1,512,1,256,340,256,340,512,680,512,680,768,1024,768,1024,512,"
    "680,512,680,256,340,256,340,1,680,1,680,256,1024,256,1024,1,1,1";

// Both contours are x, y pairs measured from the letter's own top left corner; drumloOutline()
// adds its place in the word.
struct Letter {
    // Outer contour clockwise on screen, holes counter-clockwise, each closed; every contour
    // starts and ends at the letter's anchor on its top edge, so that the bridges between
    // them are walked there and back and enclose nothing.
    std::vector<int> outer;
    // Empty for a letter that encloses no space.
    std::vector<int> hole;
};

// Block capitals 150 × 305 design pixels with 40-pixel strokes, 16 pixels apart.
const std::array<Letter, 6> kDrumlo = {{
    {{0, 0, 100, 0, 150, 50, 150, 255, 100, 305, 0, 305, 0, 0},
     {40, 40, 40, 265, 85, 265, 110, 240, 110, 65, 85, 40, 40, 40}},
    {{0,   0,   110, 0,   150, 40,  150, 130, 115, 160, 150, 305,
      108, 305, 75,  170, 40,  170, 40,  305, 0,   305, 0,   0},
     {40, 40, 40, 130, 100, 130, 110, 120, 110, 50, 100, 40, 40, 40}},
    {{0, 0,   40, 0,   40,  255, 55,  265, 95,  265, 110, 255, 110,
      0, 150, 0,  150, 265, 110, 305, 40,  305, 0,   265, 0,   0},
     {}},
    {{0,   0,   40, 0,  75,  90, 110, 0,  150, 0, 150, 305, 110,
      305, 110, 90, 75, 170, 40, 90,  40, 305, 0, 305, 0,   0},
     {}},
    {{0, 0, 40, 0, 40, 265, 150, 265, 150, 305, 0, 305, 0, 0}, {}},
    {{40, 0, 110, 0, 150, 40, 150, 265, 110, 305, 40, 305, 0, 265, 0, 40, 40, 0},
     {40, 40, 40, 265, 110, 265, 110, 40, 40, 40}},
}};

// The word DRUMLO in the box 5..985 × 14..319, one closed outline for the winding rule.
QString drumloOutline() {
    // The pitch is the letter width plus the gap, 150 + 16. The sixth letter starts at 5 + 5 × 166
    // = 835 and ends at 985.
    constexpr int kLeft = 5, kTop = 14, kPitch = 166;
    QStringList numbers;
    auto add = [&numbers](int x, int y) { numbers << QString::number(x) << QString::number(y); };
    for (int i = 0; i < static_cast<int>(kDrumlo.size()); ++i) {
        const Letter& letter = kDrumlo[i];
        const int left = kLeft + i * kPitch;
        auto addContour = [&](const std::vector<int>& contour) {
            // Testing k + 1 keeps an empty contour, or one with an odd number of values, from
            // being read past its end.
            for (size_t k = 0; k + 1 < contour.size(); k += 2)
                add(left + contour[k], kTop + contour[k + 1]);
        };
        addContour(letter.outer);
        if (!letter.hole.empty()) {
            // The path runs straight from the anchor to the hole's first point and back after it:
            // for the first letter from (5, 14) to (45, 54) and again to (5, 14).
            addContour(letter.hole);
            add(left + letter.outer[0], kTop + letter.outer[1]);
        }
    }
    // From the last anchor, (875, 14), this goes back along y = 14 over the bridges between the
    // letters, so they enclose nothing.
    add(kLeft, kTop);
    return numbers.join(QLatin1Char(','));
}

}  // namespace

// Runs down the left side, along the bottom, up the right side and back over the top. A notch is
// one pixel deep: the left edge steps from x 0 to 1 at y 64 and 65. Each piece but the last must
// end with a comma, or two numbers would merge and every later x and y would change places.
QString controllerOutline() {
    return QStringLiteral(
               "0,14, 0,63,1,64,1,65,0,66, 0,73,1,74,1,75,0,76,   0,143,1,144,1,146,0,147, "
               "0,154,1,155,1,156,0,157, 0,207,1,210,2,213,3,215,4,216,5,217,6,218,8,219,10,"
               "220,11,221,") +
           QStringLiteral("703,221,706,220,708,219,710,218,712,217,714,216,715,215,720,203,") +
           QStringLiteral(
               "720,157,719,156,719,155,720,154, 720,147,719,146,719,144,720,143,   720,76,719,"
               "75,719,74,720,73,  720,66,719,65,719,64,720,63,   720,16,") +
           QStringLiteral("719,13, 718,10,717,8,716,6,707,0,") +
           QStringLiteral("15,0,12,1,10,2,8,3,7,4,6,5,5,6,4,7,3,8,2,10,1,12,     0,14");
}

// The shape is not moved to the origin: without offsets it lies 16 from the left and 26 from the
// top of its window.
QString marqueeOutline() {
    return QStringLiteral(
        "16,26,16,61,17,61,17,63,18,63,18,64,19,64,19,65,20,65,20,66,21,66,21,67,23,67,23,68,25,"
        "68,25,69,134,69,134,68,136,68,136,67,138,67,138,66,139,66,139,65,140,65,140,64,141,64,"
        "141,63,142,63,142,61,143,61,143,34,142,34,142,32,141,32,141,31,140,31,140,30,139,30,"
        "139,29,138,29,138,28,136,28,136,27,134,27,134,26,25,26,25,27,23,27,23,28,21,28,21,29,"
        "20,29,20,30,19,30,19,31,18,31,18,32,17,32,17,34,16,34,16,26");
}

QString framedPlayerOutline() {
    return QStringLiteral("0,14, ") +
           QStringLiteral("0,219,1,222,2,225,3,227,4,228,5,229,6,230,8,231,10,232,15,236,") +
           QStringLiteral("253,236,262,235,266,232,268,231,269,230,271,229,272,228,275,218,") +
           QStringLiteral("275,14, 275,11,274,9,273,7,264,0, ") +
           QStringLiteral("15,0,12,1,10,2,8,3,7,4,6,5,5,6,4,7,3,8,2,10,1,12,     0,14");
}

// For 1920 and 1080 the corners are (0, 0), (0, 1080), (1920, 1080), (1920, 0) and (0, 0) again.
// The numbers must not contain a decimal comma, since the text is split at commas.
QString fullScreenOutline(double width, double height) {
    const QString w = toText(width);
    const QString h = toText(height);
    return QStringLiteral("0,0, 0,") + h + QStringLiteral(", ") + w + QStringLiteral(", ") + h +
           QStringLiteral(", ") + w + QStringLiteral(",0, 0,0");
}

QString consoleOutline() {
    return QStringLiteral("0,7,") + QStringLiteral("0,424,1,428,5,433,9,433,11,434,") +
           QStringLiteral(" 394,434,396,433,398,432,399,430,400,428,401,426,") +
           QStringLiteral("401,9,400,7,399,5,398,3,397,2,395,1,") +
           QStringLiteral("5,1,3,2,2,3,1,5,0,7");
}

QString cutoutOutline(int number) {
    switch (number) {
        case 1:
            return QLatin1String(kTornBand);
        case 2:
            return QLatin1String(kCheckerboard);
        // The screen's edge runs counter-clockwise and the barrel clockwise, so the barrel becomes
        // a hole. The line at y = 130 between the barrel and the right edge is walked both ways
        // and adds no area.
        case 4:
            return QStringLiteral("0, 0, 0, 768, 1024, 768, 1024, 130, ") + QLatin1String(kBarrel) +
                   QStringLiteral(", 1024,130,1024,0, 0, 0");
        // The barrel alone: the added point draws its top edge and closes it.
        case 5:
            return QLatin1String(kBarrel) + QStringLiteral(", 805,130");
        // Number 3 arrives here, as does a number outside 1 to 5.
        default:
            return drumloOutline();
    }
}
