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
    EXPECT_EQ(t.lstPagerValues.ListCount(), 2);
    EXPECT_EQ(keys(kPagerSection), QStringList{QStringLiteral("Last call!")});
}

TEST_F(PagerMessages, RemoveTakesEverySelectedMessage) {
    messages({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D")});
    select(t.lstPagerValues, {1, 2});
    cmdRemovePager_Click(dj);
    EXPECT_EQ(keys(kPagerSection), (QStringList{QStringLiteral("A"), QStringLiteral("D")}));
    EXPECT_EQ(t.lstPagerValues.items(), (QStringList{QStringLiteral("A"), QStringLiteral("D")}));
    EXPECT_FALSE(t.lstPagerValues.Selected(0) || t.lstPagerValues.Selected(1));

    select(t.lstPagerValues, {0, 1});
    cmdRemovePager_Click(dj);
    EXPECT_TRUE(keys(kPagerSection).isEmpty());
    EXPECT_EQ(t.lstPagerValues.ListCount(), 0);
    cmdRemovePager_Click(dj);
}

TEST_F(PagerMessages, RemovingBothRowsOfOneMessageStopsAtTheSecond) {
    messages({QStringLiteral("Hi")});
    t.lstPagerValues.AddItem(QStringLiteral("Hi"));
    select(t.lstPagerValues, {0, 1});
    cmdRemovePager_Click(dj);
    EXPECT_TRUE(keys(kPagerSection).isEmpty());
    EXPECT_EQ(t.lstPagerValues.items(), QStringList{QStringLiteral("Hi")});
}

TEST_F(PagerMessages, DoubleClickSendsTheMessageAtOnce) {
    messages({QStringLiteral("A"), QStringLiteral("Party on")});
    select(t.lstPagerValues, {1});
    lstPagerValues_DblClick(dj);
    EXPECT_EQ(stage().writes(QStringLiteral("_level0.pagerText")),
              QStringList{QStringLiteral("Party on")});
    EXPECT_EQ(stage().writes(QStringLiteral("_level0.sceneIndex")).last(), QStringLiteral("7"));
}

}  // namespace
