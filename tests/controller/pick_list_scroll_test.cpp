/*
 * Checks how a long pick list row scrolls as the show timer calls ScrollPickList. A click picks
 * the row, every 26th tick drops one more character from its left, and the row's full text comes
 * back when another row is clicked or the list loses focus. The scrolled text is written into the
 * list itself, so the tests read it from there.
 */
#include "controller/pick_list_scroll.h"

#include "controller_fixture.h"

namespace {

class PickListScroll : public ControllerTest {
protected:
    void click(int row) {
        t.lstPickList.setListIndex(row);
        lstPickList_Click(dj);
    }
    /// Ticks of the show timer until `steps` scroll steps have passed.
    void steps(int count) {
        for (int i = 0; i < count * 26; ++i) ScrollPickList(dj);
    }
    static QString row(int length) {
        // Neighbouring letters differ, so a row shifted by one character never equals the whole
        // row.
        QString text;
        for (int i = 0; i < length; ++i) text.append(QChar(u'a' + i % 26));
        return text;
    }
};

TEST_F(PickListScroll, ARowOf40CharactersScrollsAndOneOf39Never) {
    const QString shortRow = row(39), longRow = row(40);
    t.lstPickList.AddItem(shortRow);
    t.lstPickList.AddItem(longRow);
    click(0);
    steps(3);
    EXPECT_EQ(t.lstPickList.List(0), shortRow);

    click(1);
    // The row stands still for 25 ticks; the 26th makes the first step.
    for (int i = 0; i < 25; ++i) ScrollPickList(dj);
    EXPECT_EQ(t.lstPickList.List(1), longRow);
    ScrollPickList(dj);
    EXPECT_EQ(t.lstPickList.List(1), longRow.mid(1));
}

TEST_F(PickListScroll, ARowScrollsDownToNineCharactersThenShowsWholeForTenSteps) {
    const QString longRow = row(40);
    t.lstPickList.AddItem(longRow);
    click(0);
    // 40 characters less 31 steps leaves the last 9.
    steps(31);
    EXPECT_EQ(t.lstPickList.List(0), longRow.right(9));
    steps(10);
    EXPECT_EQ(t.lstPickList.List(0), longRow);
    // The 42nd step starts the next round, again with one character gone.
    steps(1);
    EXPECT_EQ(t.lstPickList.List(0), longRow.mid(1));
}

TEST_F(PickListScroll, ClickingAnotherRowOrLeavingTheListRestoresTheScrolledRow) {
    const QString first = row(45), second = row(50);
    t.lstPickList.AddItem(first);
    t.lstPickList.AddItem(second);
    click(0);
    steps(2);
    click(1);
    EXPECT_EQ(t.lstPickList.List(0), first);
    // The new row starts from its own beginning: two steps drop two characters, whatever the first
    // row had reached.
    steps(2);
    EXPECT_EQ(t.lstPickList.List(1), second.mid(2));

    lstPickList_LostFocus(dj);
    EXPECT_EQ(t.lstPickList.List(1), second);
    // With the index at -1 no row is scrolling, so the ticks below change nothing.
    EXPECT_EQ(sv.intScrollIndex, -1);
    steps(2);
    EXPECT_EQ(t.lstPickList.List(1), second);
}

}  // namespace
