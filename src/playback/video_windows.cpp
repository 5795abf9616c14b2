/*
 * Shapes and places the two video windows as small frames, as full screens or as a random cut-out.
 * The outlines go through CreatePolygon with pixel offsets, while windows and players are moved in
 * twips. VideoSwitch builds on UnShapePlayers and then gives the active player's window the
 * screen.
 */
#include "playback/video_windows.h"

#include "core/convert.h"
#include "core/engine.h"
#include "core/shape/create_polygon.h"
#include "core/shape/outlines.h"

namespace {

// The frame movies' background, the decimal number 606060.
constexpr int kFrameColour = 606060;
// How far down the video windows' outlines start, in pixels.
constexpr int kFrameOffsetY = 5;

struct CutoutOffsets {
    int x;
    int y;
};

CutoutOffsets offsetsOf(int shape) {
    switch (shape) {
        case 1:
            return {0, 75};
        case 3:
            return {20, 200};
        default:
            return {0, 0};
    }
}

}  // namespace

// Any number other than 1 means the second window; the two lookups below follow the same rule, so
// window, player and overlay stay matched.
Window& playerWindow(Engine& dj, int number) {
    return number == 1 ? *dj.windows.frmPlayer : *dj.windows.frmPlayer2;
}

MediaPlayer& windowPlayer(Engine& dj, int number) {
    return number == 1 ? *dj.players.ctlPlayer : *dj.players.ctlPlayer2;
}

MovieHost& windowOverlay(Engine& dj, int number) {
    return number == 1 ? *dj.movies.swfPlayer : *dj.movies.swfPlayer2;
}

namespace {

// Both video windows take one outline, 5 pixels down, and their frames the frame colour.
void shapeBothWindows(Engine& dj, const QString& outline) {
    // PlayerFramed rebuilds the table with these same offsets and flag; change them in both places
    // or it stops recognising the frame.
    CreatePolygon(dj, *dj.windows.frmPlayer, outline, kFrameOffsetY, 0, false);
    CreatePolygon(dj, *dj.windows.frmPlayer2, outline, kFrameOffsetY, 0, false);
    dj.movies.swfPlayer->setBackgroundColor(kFrameColour);
    dj.movies.swfPlayer2->setBackgroundColor(kFrameColour);
}

}  // namespace

void ShapePlayers(Engine& dj) {
    shapeBothWindows(dj, framedPlayerOutline());
    for (int number : {1, 2}) {
        MediaPlayer& player = windowPlayer(dj, number);
        player.setShowControls(false);
        player.Move(450, 240, 3195, 3015);
        MovieHost& overlay = windowOverlay(dj, number);
        // Larger than the player on all sides: it spans -100 to 4235 across, the player 450 to
        // 3645.
        overlay.Move(-100, -130, 4335, 3975);
        overlay.setVisible(true);
    }
    // On a screen 15360 twips wide with the stage at 0, this gives 10485.
    const int left = dj.screen().widthTwips() - 4875 + dj.sv.intStageLeft;
    const int top = toInt32(dj.screen().heightTwips() / 6.0);
    for (int number : {1, 2}) {
        Window& window = playerWindow(dj, number);
        window.Move(left, top, window.Width(), window.Height());
    }
}

// No flag records the framing; the window's actual region is compared with a freshly built one.
bool PlayerFramed(Engine& dj, int number) {
    return playerWindow(dj, number).Region() ==
           PolygonTable(dj, framedPlayerOutline(), kFrameOffsetY, 0, false);
}

void UnShapePlayers(Engine& dj) {
    const ScreenMetrics& screen = dj.screen();
    // Twips become pixels here: 15360 at 15 twips per pixel is 1024. Dividing as doubles keeps any
    // fraction.
    const QString outline =
        fullScreenOutline(static_cast<double>(screen.widthTwips()) / dj.sv.intTwipsPerPixelX,
                          static_cast<double>(screen.heightTwips()) / dj.sv.intTwipsPerPixelY);
    shapeBothWindows(dj, outline);
    for (int number : {1, 2}) {
        Window& window = playerWindow(dj, number);
        window.Move(dj.sv.intStageLeft, 0, window.Width(), window.Height());
    }
}

void RandomVideoCut(Engine& dj, Window& frmTempPlayer, int intCutout) {
    int shape = intCutout;
    // A draw of 0.5 gives 2.5, cut to 2, so shape 3. Asking for 1 also draws, so shape 1 only
    // comes up by chance.
    if (shape == 0 || shape == 1) shape = static_cast<int>(Int(dj.random().Rnd() * 5)) + 1;
    if (shape < 1 || shape > 5) shape = 3;
    const CutoutOffsets offsets = offsetsOf(shape);
    // The vertical offset is passed before the horizontal one.
    CreatePolygon(dj, frmTempPlayer, cutoutOutline(shape), offsets.y, offsets.x, true);
}

void VideoSwitch(Engine& dj) {
    const int full = dj.sv.intActivePlayer == 2 ? 2 : 1;
    const int away = 3 - full;
    const ScreenMetrics& screen = dj.screen();
    const int stageLeft = dj.sv.intStageLeft;
    // Has to come first, because it moves both windows to the stage's left edge and would bring
    // the hidden one back.
    UnShapePlayers(dj);
    playerWindow(dj, full).Move(stageLeft, 0, screen.widthTwips(), screen.heightTwips());
    windowPlayer(dj, full).Move(0, 0, screen.widthTwips(), screen.heightTwips());
    windowOverlay(dj, full).setVisible(false);
    dj.windows.frmController->ZOrder();
    // Moved out of sight rather than hidden: a width of 15360 puts it 31720 twips right of the
    // stage edge.
    playerWindow(dj, away).setLeft(2 * screen.widthTwips() + 1000 + stageLeft);
    dj.sv.blnVideoSwitched = true;
}
