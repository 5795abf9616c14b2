/*
 * Scrolls one long pick-list row by rewriting it with fewer leading characters at each step. A
 * click saves the row's index and full text, the ticks shorten what is shown, and stopScrolling
 * writes the saved text back.
 */
#include "controller/pick_list_scroll.h"

#include "core/engine.h"

namespace {

constexpr int kScrollDelayTicks = 25;
/// Rows of this many characters or more do not fit the pick list and scroll.
constexpr int kScrollingLength = 40;
/// Characters left showing when a scroll pass ends, before the whole row shows again.
constexpr int kTailLength = 10;

void stopScrolling(Engine& dj) {
    auto& sv = dj.sv;
    sv.blnScrollPickItem = false;
    sv.intScrollOffset = sv.intScrollLimit = sv.intScrollTicks = 0;
    sv.intScrollDelay = kScrollDelayTicks;
    ListBox& pick = *dj.controls.lstPickList;
    // The list may have been refilled with fewer rows since the click.
    if (sv.intScrollIndex >= 0 && sv.intScrollIndex < pick.ListCount())
        pick.setList(sv.intScrollIndex, sv.strScrollText);
}

}  // namespace

void lstPickList_Click(Engine& dj) {
    auto& sv = dj.sv;
    // Must run before the index and text are replaced, or the old row would stay cut.
    stopScrolling(dj);
    const ListBox& pick = *dj.controls.lstPickList;
    sv.intScrollIndex = pick.ListIndex();
    sv.strScrollText = pick.List(sv.intScrollIndex);
    sv.intScrollLimit = static_cast<int>(sv.strScrollText.size()) - kTailLength;
    if (sv.strScrollText.size() >= kScrollingLength) sv.blnScrollPickItem = true;
}

void lstPickList_LostFocus(Engine& dj) {
    stopScrolling(dj);
    dj.sv.intScrollIndex = -1;
}

void ScrollPickList(Engine& dj) {
    auto& sv = dj.sv;
    if (!sv.blnScrollPickItem) return;
    if (++sv.intScrollTicks <= sv.intScrollDelay) return;
    sv.intScrollTicks = 0;
    ++sv.intScrollOffset;
    const auto length = sv.strScrollText.size();
    ListBox& pick = *dj.controls.lstPickList;
    if (sv.intScrollIndex >= 0 && sv.intScrollIndex < pick.ListCount())
        pick.setList(sv.intScrollIndex, sv.strScrollText.right(length - sv.intScrollOffset));
    // With 45 characters the limit is 35, so the pass ends at offset 36. Restarting at -10 shows
    // the whole row for ten steps, up to offset 0.
    if (sv.intScrollOffset > sv.intScrollLimit) sv.intScrollOffset = -kTailLength;
}
