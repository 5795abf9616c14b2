/*
 * Works out the marquee window's place from the screen's size in twips, keeping the window's own
 * width and height, and loads its movie.
 */
#include "show/marquee.h"

#include "core/engine.h"

namespace {

constexpr int kFromRight = 3500;
constexpr int kFromBottom = 2100;

}  // namespace

int marqueeLeft(const Engine& dj) {
    return dj.sv.intStageLeft + dj.screen().widthTwips() - kFromRight;
}

void PlaceMarquee(Engine& dj) {
    Window& marquee = *dj.windows.frmMarquee;
    marquee.Move(marqueeLeft(dj), dj.screen().heightTwips() - kFromBottom, marquee.Width(),
                 marquee.Height());
}

void ShowMarquee(Engine& dj) {
    PlaceMarquee(dj);
    Window& marquee = *dj.windows.frmMarquee;
    dj.movies.swfMarquee->setMovie(dj.sv.strGraphicsPath + QStringLiteral("marquee.swf"));
    // With the DJ not shown, the window's visibility stays as it was.
    if (dj.sv.blnShowDJ) marquee.setVisible(true);
}
