/*
 * Works out where the marquee window stands from the stage's left edge, the screen size and the
 * window's own height, and shows it there with its movie loaded.
 */
#include "show/marquee.h"

#include "core/controller_dock.h"
#include "core/convert.h"
#include "core/engine.h"

namespace {

constexpr int kFromRight = 3500;

}  // namespace

int marqueeLeft(const Engine& dj) {
    return dj.sv.intStageLeft + dj.screen().widthTwips() - kFromRight;
}

int marqueeTop(const Engine& dj) {
    return toInt32(dj.screen().heightTwips() - kDockedControllerPixels * dj.sv.intTwipsPerPixelY -
                   dj.windows.frmMarquee->Height());
}

void PlaceMarquee(Engine& dj) {
    Window& marquee = *dj.windows.frmMarquee;
    marquee.Move(marqueeLeft(dj), marqueeTop(dj), marquee.Width(), marquee.Height());
}

void ShowMarquee(Engine& dj) {
    PlaceMarquee(dj);
    Window& marquee = *dj.windows.frmMarquee;
    dj.movies.swfMarquee->setMovie(dj.sv.strGraphicsPath + QStringLiteral("marquee.swf"));
    // Comes last, once the window is placed and loaded; with blnShowDJ off its visibility stays as
    // it was.
    if (dj.sv.blnShowDJ) marquee.setVisible(true);
}
