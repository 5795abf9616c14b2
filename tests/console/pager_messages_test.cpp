/*
 * Types, adds, removes and sends pager messages through the console's handlers and compares the
 * list box, the settings section and the warnings shown. The list and the settings are checked
 * side by side because they can differ: rows may repeat, while a settings key exists once.
 */
#include "console/pager_messages.h"

#include "console_fixture.h"

namespace {

class PagerMessages : public ConsoleFixture {
protected:
    /// The user types or pastes `text` into the message box.
    void type(const QString& text) {
        t.txtPagerMessage.setText(text);
        txtPagerMessage_Change(dj);
    }
    void messages(const QStringList& texts) {
        // Key and value are both the message itself, so the section's keys can be compared
        // directly with the list rows.
        for (const QString& text : texts) setting(kPagerSection, text, text);
        LoadPagerList(dj);
    }
};

TEST_F(PagerMessages, ALongMessageIsCutTo25WithOneWarning) {
    struct Case {
        int length;
        int kept;
        int warnings;
    };
    for (const Case& c : {Case{30, 25, 1}, Case{26, 25, 1}, Case{25, 25, 0}, Case{1, 1, 0}}) {
        // Warnings pile up in the fake over the loop, so each case counts the difference.
        const qsizetype before = messageBox().questions().size();
        type(QString(c.length, u'x'));
        EXPECT_EQ(t.txtPagerMessage.Text().size(), c.kept) << c.length;
        EXPECT_EQ(messageBox().questions().size() - before, c.warnings) << c.length;
        EXPECT_TRUE(t.cmdAddPager.Enabled());
    }
    const auto& warning = messageBox().questions().front();
    EXPECT_EQ(warning.text, QStringLiteral("Pager messages cannot exceed 25 charcters"));
    EXPECT_EQ(warning.buttons, MessageBoxService::kOkOnly);
    EXPECT_EQ(warning.icon, MessageBoxService::kExclamation);
}

TEST_F(PagerMessages, CharactersAreCountedAsTheyAreSeenAndNeverSplit) {
    const QString x24(24, u'x');
    const QString smile = QStringLiteral("\U0001F600");  // one character, two UTF-16 units
    // Three emoji held together by two zero-width joiners: five code points and eight UTF-16
    // units, seen as one character.
    const QString family = QStringLiteral("\U0001F468\u200D\U0001F469\u200D\U0001F467");
    const QString flag = QStringLiteral("\U0001F1EB\U0001F1F7");
    const QString accented = QStringLiteral("e\u0301");  // e and a combining accent
    struct Case {
        const char* what;
        QString typed;
        QString kept;
    };
    // Counting UTF-16 units would go wrong here: 24 letters and an emoji are 26 units but 25
    // characters, and 25 flags are 100 units. Both stay whole without a warning.
    const Case cases[] = {
        {"an emoji as the 25th", x24 + smile, x24 + smile},
        {"an emoji as the 25th of 26", x24 + smile + u'y', x24 + smile},
        {"a family as the 25th of 26", x24 + family + u'y', x24 + family},
        {"25 flags", flag.repeated(25), flag.repeated(25)},
        {"26 flags", flag.repeated(26), flag.repeated(25)},
        {"26 accented letters", accented.repeated(26), accented.repeated(25)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const qsizetype before = messageBox().questions().size();
        type(c.typed);
        EXPECT_EQ(t.txtPagerMessage.Text(), c.kept);
        // A cut between the two halves of a surrogate pair would fail here.
        EXPECT_TRUE(t.txtPagerMessage.Text().isValidUtf16());
        EXPECT_EQ(messageBox().questions().size() - before, c.typed == c.kept ? 0 : 1);
    }
}

TEST_F(PagerMessages, AddStoresTheMessageAndEmptiesTheBox) {
    EXPECT_FALSE(t.cmdAddPager.Enabled()) << "nothing typed yet";
    type(QStringLiteral("Last call!"));
    EXPECT_TRUE(t.cmdAddPager.Enabled());
    cmdAddPager_Click(dj);
    EXPECT_EQ(t.lstPagerValues.items(), QStringList{QStringLiteral("Last call!")});
    EXPECT_EQ(setting(kPagerSection, QStringLiteral("Last call!")), QStringLiteral("Last call!"));
    EXPECT_TRUE(t.txtPagerMessage.Text().isEmpty());
    EXPECT_FALSE(t.cmdAddPager.Enabled());

    // The same text again: a second row, one stored entry.
    type(QStringLiteral("Last call!"));
    cmdAddPager_Click(dj);
    // The list takes the repeated text as a new row, while the settings write lands on the key
    // that is already there.
    EXPECT_EQ(t.lstPagerValues.ListCount(), 2);
    EXPECT_EQ(keys(kPagerSection), QStringList{QStringLiteral("Last call!")});
}

TEST_F(PagerMessages, RemoveTakesEverySelectedMessage) {
    messages({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D")});
    // Two neighbours from the middle: once B is gone, C slides into its row, so a removal that
    // walks forward by row number would skip it.
    select(t.lstPagerValues, {1, 2});
    cmdRemovePager_Click(dj);
    EXPECT_EQ(keys(kPagerSection), (QStringList{QStringLiteral("A"), QStringLiteral("D")}));
    EXPECT_EQ(t.lstPagerValues.items(), (QStringList{QStringLiteral("A"), QStringLiteral("D")}));
    EXPECT_FALSE(t.lstPagerValues.Selected(0) || t.lstPagerValues.Selected(1));

    select(t.lstPagerValues, {0, 1});
    cmdRemovePager_Click(dj);
    EXPECT_TRUE(keys(kPagerSection).isEmpty());
    EXPECT_EQ(t.lstPagerValues.ListCount(), 0);
    // One more click on the empty list has to return quietly; there is nothing left to compare.
    cmdRemovePager_Click(dj);
}

TEST_F(PagerMessages, RemovingBothRowsOfOneMessageStopsAtTheSecond) {
    messages({QStringLiteral("Hi")});
    // Added to the list box alone, so two rows share the one stored entry.
    t.lstPagerValues.AddItem(QStringLiteral("Hi"));
    select(t.lstPagerValues, {0, 1});
    cmdRemovePager_Click(dj);
    EXPECT_TRUE(keys(kPagerSection).isEmpty());
    // The first row takes the stored entry with it; the second finds nothing to delete and stays
    // listed.
    EXPECT_EQ(t.lstPagerValues.items(), QStringList{QStringLiteral("Hi")});
}

TEST_F(PagerMessages, DoubleClickSendsTheMessageAtOnce) {
    messages({QStringLiteral("A"), QStringLiteral("Party on")});
    select(t.lstPagerValues, {1});
    lstPagerValues_DblClick(dj);
    EXPECT_EQ(stage().writes(QStringLiteral("_level0.pagerText")),
              QStringList{QStringLiteral("Party on")});
    // Compares just the last scene written, so earlier writes are allowed.
    EXPECT_EQ(stage().writes(QStringLiteral("_level0.sceneIndex")).last(), QStringLiteral("7"));
}

}  // namespace
