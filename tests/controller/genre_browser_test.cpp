/*
 * Drives the controller's genre box and search box through their click handlers and checks the
 * controls afterwards. Genre tests put files on disk, record the folder in varGenreFolders and add
 * the matching entry to the combo box; choose() then selects that entry and runs the handler. The
 * folder count is separate state that addGenre() leaves alone, so a test that needs counted
 * locations sets intFolderCount itself before choosing.
 */
#include "controller/genre_browser.h"

#include "controller_fixture.h"
#include "core/platform.h"
#include "library/genre_listing.h"

namespace {

class GenreBrowser : public ControllerTest {
protected:
    /// A genre folder holding `files`, in use as a music location.
    QString addGenre(const QString& name, const QStringList& files) {
        const QString folder = t.musicRoot() + u'/' + name;
        QDir().mkpath(folder);
        for (const QString& file : files) touch(folder, file);
        sv.varGenreFolders.push_back({folder, name});
        t.cboGenres.AddItem(name);
        return folder;
    }
    void choose(const QString& entry) {
        // An entry that was never added gives index -1, so a test adds its entry first. The
        // selection is set before the handler runs, because the handler gets only dj and not the
        // entry.
        t.cboGenres.setListIndex(static_cast<int>(t.cboGenres.items().indexOf(entry)));
        cboGenres_Click(dj);
    }
};

TEST_F(GenreBrowser, ListsSongsVideosAndMixesSortedWithThePrefixesFirst) {
    // Five files give four rows: setup.inf is left out, c.PLA counts as a mix despite its
    // capitals, and the opening bracket of the prefixes sorts before the letters.
    addGenre(QStringLiteral("Party"), {"b.mp3", "A.mpg", "c.PLA", "d.wav", "setup.inf"});
    sv.intFolderCount = 1;
    choose(QStringLiteral("Party"));
    EXPECT_EQ(t.lstPickList.items(), (QStringList{"(mix) - c", "(video) - A", "b", "d"}));
}

TEST_F(GenreBrowser, SearchShowsTheSearchFieldsAndAGenreShowsThePickListAgain) {
    addGenre(QStringLiteral("Rock"), {"x.mp3"});
    t.cboGenres.AddItem(QLatin1String(kSearchEntry));
    sv.intFolderCount = 1;
    // Shown beforehand so that the check below proves the search entry hides it.
    t.lstWords.setVisible(true);
    choose(QLatin1String(kSearchEntry));
    EXPECT_FALSE(t.lstPickList.Visible());
    EXPECT_FALSE(t.lstWords.Visible());
    for (const Control* field :
         std::initializer_list<const Control*>{&t.txtSearchMusic, &t.cboAge, &t.chkAllFolders})
        EXPECT_TRUE(field->Visible());

    choose(QStringLiteral("Rock"));
    EXPECT_TRUE(t.lstPickList.Visible());
    EXPECT_FALSE(t.txtSearchMusic.Visible() || t.cboAge.Visible() || t.chkAllFolders.Visible());
    EXPECT_EQ(t.lstPickList.items(), QStringList{"x"});
}

TEST_F(GenreBrowser, AGenreWhoseFolderWasDeletedListsNothing) {
    const QString folder = addGenre(QStringLiteral("Gone"), {"x.mp3"});
    sv.intFolderCount = 1;
    choose(QStringLiteral("Gone"));
    ASSERT_EQ(t.lstPickList.ListCount(), 1);
    // The combo entry and the varGenreFolders record stay; only the directory goes. The second
    // choice must therefore drop the row left by the first, and do so without a message.
    QDir(folder).removeRecursively();
    choose(QStringLiteral("Gone"));
    EXPECT_EQ(t.lstPickList.ListCount(), 0);
    EXPECT_TRUE(questions().isEmpty());
}

TEST_F(GenreBrowser, AFolderOfMoreThanTheLimitListsTheLimit) {
    QStringList files;
    // Counting from 0 up to and including the limit makes one file too many, so exactly one must
    // be left out.
    for (int i = 0; i <= kMaxGenreListing; ++i) files.append(QStringLiteral("s%1.mp3").arg(i));
    addGenre(QStringLiteral("Big"), files);
    sv.intFolderCount = 1;
    choose(QStringLiteral("Big"));
    EXPECT_EQ(t.lstPickList.ListCount(), kMaxGenreListing);
}

TEST_F(GenreBrowser, ACdDriveListsTheMusicAtItsRoot) {
    const QString root = t.musicRoot() + QStringLiteral("/cdrom");
    touch(root, QStringLiteral("Track 1.mp3"));
    // No genre folder is recorded here, so the row can only come from the drive's own path, found
    // through its name.
    sv.arrCDDrives[1] = {root, QStringLiteral("CD Drive 1 (cdrom:)")};
    t.cboGenres.AddItem(sv.arrCDDrives[1].name);
    choose(sv.arrCDDrives[1].name);
    EXPECT_EQ(t.lstPickList.items(), QStringList{"Track 1"});
}

TEST_F(GenreBrowser, WithoutMusicLocationsTheMessageWaitsUntilStartUpHasCountedThem) {
    // Only the combo entry exists, with no folder record behind it. The first choice clears the
    // old row silently; once the count is 1, the same choice brings the message and the console.
    t.cboGenres.AddItem(QStringLiteral("Rock"));
    t.lstPickList.AddItem(QStringLiteral("old row"));
    choose(QStringLiteral("Rock"));
    EXPECT_TRUE(questions().isEmpty());
    EXPECT_EQ(t.lstPickList.ListCount(), 0);

    sv.intFolderCount = 1;
    choose(QStringLiteral("Rock"));
    ASSERT_EQ(questions().size(), 1);
    EXPECT_EQ(questions()[0].title, QStringLiteral("No Music Locations"));
    EXPECT_EQ(questions()[0].icon, MessageBoxService::kCritical);
    EXPECT_TRUE(window("frmConsole1").Visible());
}

TEST_F(GenreBrowser, LoadSetsTheRatesPlacesTheWindowAndFillsTheAgeFilter) {
    // A value other than 0 shows that loading resets the offset.
    sv.strTempoOffset = QStringLiteral("0.25");
    frmController_Load(dj);
    EXPECT_EQ(sv.strTempoOffset, QStringLiteral("0"));
    EXPECT_EQ(sv.strBaseRate, QStringLiteral("1"));
    MemoryWindow& controller = window("frmController");
    EXPECT_EQ(controller.Left(), 550);
    EXPECT_EQ(controller.Top(), 4625);
    EXPECT_FALSE(controller.Region().isEmpty());
    EXPECT_EQ(t.cboAge.items(),
              (QStringList{"Any Date", "Within 1 Week", "Within 2 Weeks", "Within 1 Month",
                           "Within 6 Months", "Within 1 Year"}));
    EXPECT_EQ(t.cboAge.Text(), QStringLiteral("Any Date"));
}

TEST_F(GenreBrowser, ClickingTheSearchBoxClearsOnlyTheHint) {
    t.txtSearchMusic.setText(QLatin1String(kSearchHint));
    // The result tells whether the text was cleared: true for the hint, false for words the user
    // typed.
    EXPECT_TRUE(txtSearchMusic_Click(dj));
    EXPECT_EQ(t.txtSearchMusic.Text(), QString());
    t.txtSearchMusic.setText(QStringLiteral("beat"));
    EXPECT_FALSE(txtSearchMusic_Click(dj));
    EXPECT_EQ(t.txtSearchMusic.Text(), QStringLiteral("beat"));
}

}  // namespace
