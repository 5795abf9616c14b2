/*
 * Checks the popularity score and the age filter, both of which work from file modification times.
 * The score measures a song against a reference date held as text in sv().strNewestSongDate, while
 * the age filter measures it against the engine's clock, so tests set one or the other first.
 * GetNewestSongDate derives the reference from the dates of the music folders, and dateText and
 * readDateText convert between text and date.
 */
#include "library/popularity.h"

#include <gtest/gtest.h>

#include "core/failure.h"
#include "library/music_tree.h"
#include "support/test_engine.h"

namespace {

// Noon is the default, which keeps a plain date away from the change of day.
QDateTime at(int year, int month, int day, int hour = 12, int minute = 0) {
    return QDateTime(QDate(year, month, day), QTime(hour, minute));
}

class PopularityTest : public ::testing::Test {
protected:
    QString file(const QString& name, const QDateTime& modified) {
        return makeFile(m_t.musicRoot() + u'/' + name, modified);
    }
    // The count is stored as text under the full path, so a test can also store something that is
    // not a number.
    void pick(const QString& path, const QString& count) {
        m_t.store().WriteSetting(QStringLiteral("Trends\\MostPicked"), path, count);
    }
    TestEngine m_t;
};

// The score is 100 less 5 for each calendar month, at least 5, plus the picks, at most 100.
// October 2004 is 17 months before March 2006, giving 100 - 85 = 15, and 12 picks raise it to 27.
// 28 February already costs a month, though it is just 15 days earlier. A count that is no number
// adds nothing.
TEST_F(PopularityTest, EveryCalendarMonthOfAgeTakesFivePointsAndEveryPickGivesOneBack) {
    m_t.sv().strNewestSongDate = dateText(at(2006, 3, 15));
    struct Case {
        QDateTime modified;
        const char* picks;  // nullptr: never picked
        int popularity;
    };
    const QList<Case> cases = {
        {at(2006, 3, 2), nullptr, 100}, {at(2006, 2, 28, 23, 59), nullptr, 95},
        {at(2006, 2, 10), nullptr, 95}, {at(2004, 10, 20), nullptr, 15},
        {at(2004, 8, 1), nullptr, 5},   {at(2003, 5, 5), nullptr, 5},
        {at(2006, 4, 2), nullptr, 100}, {at(2004, 10, 20), "12", 27},
        {at(2006, 2, 10), "7", 100},    {at(2004, 10, 20), "lots", 15},
        {at(2004, 10, 20), "", 15},
    };
    int i = 0;
    for (const Case& c : cases) {
        const QString path = file(QStringLiteral("song %1.mp3").arg(i++), c.modified);
        // A null pointer writes no key at all, unlike "", which stores an empty count.
        if (c.picks) pick(path, QLatin1String(c.picks));
        EXPECT_EQ(GetPopularity(m_t.dj(), path), c.popularity)
            << c.modified.toString().toStdString();
    }
}

// If either the file's date or the reference is missing, no months are taken off, so even a file
// from 1990 scores 100.
TEST_F(PopularityTest, AFileWithoutADateCountsAsFromTheReferenceMonth) {
    m_t.sv().strNewestSongDate = dateText(at(2006, 3, 15));
    const QString missing = m_t.musicRoot() + QStringLiteral("/gone.mp3");
    EXPECT_EQ(GetPopularity(m_t.dj(), missing), 100);
    m_t.sv().strNewestSongDate.clear();
    EXPECT_EQ(GetPopularity(m_t.dj(), file(QStringLiteral("old.mp3"), at(1990, 1, 1))), 100);
}

// Days are counted by date and not by hours. At 00:30 on the 13th, 6 December 23:50 is seven days
// back and passes, while 5 December 23:59 is eight and fails, though little more than a week has
// gone by. Dates in the future pass.
TEST_F(PopularityTest, TheAgeTestCountsCalendarDaysToThePresentMoment) {
    m_t.fakes().clock.set(at(2026, 12, 13, 0, 30));
    fillAgeBox(m_t.cboAge);
    const QStringList entries = m_t.cboAge.items();
    struct Case {
        const char* entry;
        QDateTime modified;
        bool passes;
    };
    const QList<Case> cases = {
        {"Within 1 Week", at(2026, 12, 6, 23, 50), true},
        {"Within 1 Week", at(2026, 12, 5, 23, 59), false},
        {"Within 1 Week", at(2026, 12, 20), true},
        {"Within 2 Weeks", at(2026, 11, 29), true},
        {"Within 2 Weeks", at(2026, 11, 28), false},
        {"Within 1 Month", at(2026, 11, 12), true},
        {"Within 6 Months", at(2026, 6, 13), true},
        {"Within 1 Year", at(2026, 2, 16), true},
        {"Within 1 Year", at(2025, 11, 8), false},
        {"Any Date", at(1980, 1, 1), true},
    };
    int i = 0;
    for (const Case& c : cases) {
        m_t.cboAge.setListIndex(static_cast<int>(entries.indexOf(QLatin1String(c.entry))));
        const QString path = file(QStringLiteral("age %1.mp3").arg(i++), c.modified);
        EXPECT_EQ(GetAgeCriteria(m_t.dj(), path), c.passes)
            << c.entry << " " << c.modified.toString().toStdString();
    }
}

// "Any Date" does not need the file's date. With a limit the date is required, so the missing file
// raises a Failure, whereas GetPopularity accepts such a file.
TEST_F(PopularityTest, AMissingFileFailsTheAgeTestOnlyWhenThereIsALimit) {
    fillAgeBox(m_t.cboAge);
    const QString missing = m_t.musicRoot() + QStringLiteral("/gone.mp3");
    EXPECT_TRUE(GetAgeCriteria(m_t.dj(), missing));
    m_t.cboAge.setListIndex(1);
    try {
        GetAgeCriteria(m_t.dj(), missing);
        ADD_FAILURE();
    } catch (const Failure& failure) {
        EXPECT_EQ(failure.number(), kFileNotFound);
    }
}

// The order matters as well as the texts, since other tests choose entries by index, with 1 for
// one week.
TEST_F(PopularityTest, TheAgeBoxHoldsItsSixEntriesWithAnyDateChosen) {
    fillAgeBox(m_t.cboAge);
    EXPECT_EQ(m_t.cboAge.items(),
              (QStringList{"Any Date", "Within 1 Week", "Within 2 Weeks", "Within 1 Month",
                           "Within 6 Months", "Within 1 Year"}));
    EXPECT_EQ(m_t.cboAge.Text(), QStringLiteral("Any Date"));
}

// The search starts from 01/01/1971 and moves on when a folder is more than one calendar day newer
// than the date held so far.
TEST_F(PopularityTest, TheReferenceDateIsTheNewestLocationMoreThanADayLater) {
    EXPECT_EQ(GetNewestSongDate(m_t.dj(), QString()), QStringLiteral("01/01/1971"));

    const QString early = makeFolder(m_t.musicRoot() + QStringLiteral("/Early"));
    // 47 hours after the start but one calendar day, so it does not replace the start date.
    setModified(early, at(1971, 1, 2, 23, 0));
    m_t.sv().varMusicFolders = {{early, "Early"}, {}};
    EXPECT_EQ(GetNewestSongDate(m_t.dj(), QString()), QStringLiteral("01/01/1971"));

    const QString a = makeFolder(m_t.musicRoot() + QStringLiteral("/A"));
    const QString b = makeFolder(m_t.musicRoot() + QStringLiteral("/B"));
    const QString c = makeFolder(m_t.musicRoot() + QStringLiteral("/C"));
    setModified(a, at(2005, 6, 1));
    setModified(b, at(2006, 3, 15, 8, 5));
    // C is newer than B by one calendar day, so B's date stands. Missing folders and blank rows
    // are passed over.
    setModified(c, at(2006, 3, 16, 23, 0));
    m_t.sv().varMusicFolders = {
        {a, "A"}, {b, "B"}, {QStringLiteral("/nowhere"), "X"}, {c, "C"}, {}};
    const QString newest = GetNewestSongDate(m_t.dj(), QString());
    EXPECT_EQ(readDateText(newest), at(2006, 3, 15, 8, 5));

    // Given a folder, the function looks at that one alone, so C's own date comes back; a folder
    // that does not exist gives the start date.
    EXPECT_EQ(readDateText(GetNewestSongDate(m_t.dj(), c + u'/')), at(2006, 3, 16, 23, 0));
    EXPECT_EQ(GetNewestSongDate(m_t.dj(), QStringLiteral("/nowhere/")),
              QStringLiteral("01/01/1971"));
}

// The text keeps minutes, so the moments here have no seconds. A date without a time reads as
// midnight, and text that is no date gives an invalid QDateTime.
TEST_F(PopularityTest, TheStoredDateReadsBackUnchanged) {
    for (const QDateTime& moment :
         {at(2006, 3, 15, 8, 5), at(1999, 12, 31, 23, 59), at(2026, 1, 1, 0, 0)})
        EXPECT_EQ(readDateText(dateText(moment)), moment);
    EXPECT_EQ(readDateText(QStringLiteral("01/01/1971")), at(1971, 1, 1, 0, 0));
    EXPECT_FALSE(readDateText(QStringLiteral("soon")).isValid());
}

}  // namespace
