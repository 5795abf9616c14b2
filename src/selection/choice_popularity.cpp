/*
 * Rates a song from its age and hand picks. Months are counted in one running number, so
 * subtracting two gives an age even across a year's end.
 */
#include "selection/choice_popularity.h"

#include <sys/stat.h>

#include <QFile>
#include <ctime>

#include "app/convert.h"
#include "app/engine.h"
#include "app/failure.h"
#include "library/popularity.h"

int referenceMonth(const QString& dateText) {
    const QDateTime reference = readDateText(dateText);
    return reference.isValid() ? reference.date().year() * 12 + reference.date().month() : -1;
}

int fileModifiedMonth(const QString& path) {
    struct stat info {};
    if (stat(QFile::encodeName(path).constData(), &info) != 0) return -1;
    tm local{};
    const time_t seconds = info.st_mtim.tv_sec;
    if (!localtime_r(&seconds, &local)) return -1;
    return (local.tm_year + 1900) * 12 + local.tm_mon + 1;
}

double handPicks(Engine& dj, const QString& path) {
    double picks = 0;
    attempt([&] {
        picks = Int(zeroPrefixed(dj.store.ReadSetting(QStringLiteral("Trends\\MostPicked"), path)));
    });
    return picks;
}

int popularityOf(int reference, int file, double picks) {
    const int months = reference < 0 || file < 0 ? 0 : reference - file;
    // A month of age adds 5 and a pick takes off 1: 12 months and 20 picks give 40, so popularity
    // 60.
    const double raw = 5.0 * months - picks;
    if (raw > 95) return 5;
    // A file newer than the reference has a negative age and ends here.
    if (raw < 1) return 100;
    return static_cast<int>(100 - raw);
}
