/*
 * Glides a zoom rectangle over the stage movie. Choosing a shot stores a target width, left and
 * top in the shared variables, with a step size for each, and raises three moving flags. Each tick
 * then moves the values by their steps, drops the flag of a value that has passed its target and
 * hands the rectangle to the movie in twips.
 */
#include "show/camera.h"

#include <cstdlib>

#include "core/convert.h"
#include "core/engine.h"
#include "core/logging.h"

namespace {

constexpr int kStageWidth = 1024;

// The added 1 keeps the step above zero even at distance 0; with a step of 0 the value could never
// pass its target and its flag would stay up. A distance of 100 in 5 steps gives 21, so the fifth
// tick reaches 105 and is cut back to 100.
int stepSize(int current, int target, int steps) {
    return toInt16(static_cast<double>(std::abs(current - target)) / steps + 1);
}

// A value at or above its target moves down, one below it up; passing the target stops it
// there. A value already on its target thus stops on this tick.
void stepToward(int& value, int target, int step, bool& moving) {
    if (value >= target) {
        value -= step;
        if (value < target) {
            value = target;
            moving = false;
        }
    } else {
        value += step;
        if (value > target) {
            value = target;
            moving = false;
        }
    }
}

}  // namespace

void SetNewFlashCoordinates(Engine& dj, int a_Zoom, int a_PanX, int a_PanY) {
    auto& sv = dj.sv;
    if (a_Zoom != 0) {
        sv.intZoomTargetWidth = a_Zoom;
        sv.intZoomTargetLeft = a_PanX;
        sv.intZoomTargetTop = a_PanY;
    } else {
        RandomSource& random = dj.random();
        // The width runs from 410 to 1024, so the room beside it is never negative. With draws of
        // 0.5 the width is 717, the room 307, the left 153 and the top 76.
        sv.intZoomTargetWidth = 410 + static_cast<int>(random.Rnd() * 614.4);
        const int room = kStageWidth - sv.intZoomTargetWidth;
        sv.intZoomTargetLeft = static_cast<int>(random.Rnd() * room);
        sv.intZoomTargetTop = static_cast<int>(random.Rnd() * room * 0.5);
    }
    qCDebug(lcCamera, "shot %s %d %d %d", a_Zoom != 0 ? "fixed" : "random", sv.intZoomTargetWidth,
            sv.intZoomTargetLeft, sv.intZoomTargetTop);
    const int steps = GetNumberOfSteps(dj);
    sv.intZoomStepWidth = stepSize(sv.intZoomWidth, sv.intZoomTargetWidth, steps);
    sv.intZoomStepLeft = stepSize(sv.intZoomLeft, sv.intZoomTargetLeft, steps);
    sv.intZoomStepTop = stepSize(sv.intZoomTop, sv.intZoomTargetTop, steps);
    sv.blnZoomingWidth = sv.blnZoomingLeft = sv.blnZoomingTop = true;
}

int GetNumberOfSteps(Engine& dj) { return static_cast<int>(dj.random().Rnd() * 5) + 5; }

void CameraStep(Engine& dj) {
    auto& sv = dj.sv;
    if (!sv.blnZoomEnabled) return;
    const bool moving = sv.blnZoomingWidth || sv.blnZoomingLeft || sv.blnZoomingTop;
    if (!moving || sv.blnZoomFrozen) {
        // Freezing waits for the glide to end, so the camera first reaches the panel's shot. Once
        // frozen, a new shot sets targets but nothing moves until the flag is cleared.
        if (!moving && sv.blnPanelOpen) sv.blnZoomFrozen = true;
        return;
    }
    stepToward(sv.intZoomWidth, sv.intZoomTargetWidth, sv.intZoomStepWidth, sv.blnZoomingWidth);
    stepToward(sv.intZoomLeft, sv.intZoomTargetLeft, sv.intZoomStepLeft, sv.blnZoomingLeft);
    stepToward(sv.intZoomTop, sv.intZoomTargetTop, sv.intZoomStepTop, sv.blnZoomingTop);
    const int left = sv.intZoomLeft * sv.intTwipsPerPixelX;
    const int top = sv.intZoomTop * sv.intTwipsPerPixelY;
    const int right = (sv.intZoomWidth + sv.intZoomLeft) * sv.intTwipsPerPixelX;
    // The bottom is rounded as a whole, so a height ending in half a twip goes to the even sum.
    const int bottom = toInt32(top + sv.intZoomWidth * sv.intTwipsPerPixelX * 0.53);
    dj.movies.swfNewGrooza->SetZoomRect(left, top, right, bottom);
}
