/*
 * Checks that popularityOf, fed with a reference month, a file month and hand picks, gives the
 * same number as GetPopularity for each mix of file, newest-song date and stored pick count.
 */
#include "selection/choice_popularity.h"

#include "library/popularity.h"
#include "selection_fixture.h"

namespace {

using ChoicePopularityTest = SelectionTest;

// The choice computes popularity in pieces; it must always agree with the library's.
TEST_F(ChoicePopularityTest, AgreesWithGetPopularity) {
    const QString folder = addGenre(QStringLiteral("Rock"), {});
    const QString reference = dateText(folderDate());
    const int ages[] = {-2, 0, 1, 10, 17, 19, 30};
    const QString picks[] = {QString(), "12", "abc", "", "3.7", "200"};
    QStringList files;
    for (int months : ages) {
        const QString name = QStringLiteral("age %1.mp3").arg(months);
        addFile(folder, name, months);
        files.append(folder + u'/' + name);
    }
    // This file is not created, so both ways must also agree when there is no modification time to
    // read.
    files.append(folder + "/missing.mp3");
    // The loop variable hides the outer reference, but the list still names the outer one.
    for (const QString& reference :
         {reference, QStringLiteral("01/01/1971"), QStringLiteral("no date")}) {
        sv().strNewestSongDate = reference;
        for (const QString& file : files) {
            for (const QString& pick : picks) {
                // A null pick stands for no stored setting and "" for a stored empty one. Removing
                // the key also clears the "200" left by the round before.
                t.store().WriteSetting("Trends\\MostPicked", file, pick);
                if (pick.isNull()) t.store().RemoveSetting("Trends\\MostPicked", file);
                EXPECT_EQ(popularityOf(referenceMonth(reference), fileModifiedMonth(file),
                                       handPicks(dj(), file)),
                          GetPopularity(dj(), file))
                    << file.toStdString() << " picks " << pick.toStdString() << " against "
                    << reference.toStdString();
            }
        }
    }
}

}  // namespace
