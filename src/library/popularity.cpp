/*
 * Rates songs and filters them by age, using file modification dates, and provides the date text
 * these calculations share. GetPopularity joins three separate pieces: the reference month, the
 * file's month and the hand picks. Unreadable dates travel as an invalid QDateTime or as month -1,
 * and each consumer decides what that means: no age for the rating, a failure for the age filter.
 */
#include "library/popularity.h"

#include <sys/stat.h>

#include <QFile>
#include <QFileInfo>
#include <array>
#include <cstdlib>
#include <ctime>
#include <utility>

#include "core/convert.h"
#include "core/engine.h"
#include "core/failure.h"
#include "core/logging.h"
#include "core/settings_keys.h"
#include "settings/settings_store.h"

namespace {

const QString kStartDate = QStringLiteral("01/01/1971");
const QString kDateTimeFormat = QStringLiteral("MM/dd/yyyy HH:mm:ss");
const QString kDateFormat = QStringLiteral("MM/dd/yyyy");

// The age box's entries and their limits in days; -1 is no limit.
const std::array<std::pair<const char*, int>, 6> kAgeEntries = {{{"Any Date", -1},
                                                                 {"Within 1 Week", 7},
                                                                 {"Within 2 Weeks", 14},
                                                                 {"Within 1 Month", 31},
                                                                 {"Within 6 Months", 183},
                                                                 {"Within 1 Year", 365}}};

// Text that matches no entry gives -1 too, so it filters nothing.
int ageLimit(const QString& entry) {
    for (const auto& [text, limit] : kAgeEntries) {
        if (entry == QLatin1String(text)) return limit;
    }
    return -1;
}

QDateTime modified(const QString& path) {
    const QFileInfo info(path);
    return info.exists() ? info.lastModified() : QDateTime();
}

}  // namespace

QString dateText(const QDateTime& moment) { return moment.toString(kDateTimeFormat); }

QDateTime readDateText(const QString& text) {
    QDateTime moment = QDateTime::fromString(text, kDateTimeFormat);
    // The second attempt reads a bare date such as "01/01/1971" as midnight of that day;
    // GetNewestSongDate relies on it for its starting value.
    if (!moment.isValid()) moment = QDateTime(QDate::fromString(text, kDateFormat), QTime(0, 0));
    return moment;
}

int referenceMonth(const QString& dateText) {
    const QDateTime reference = readDateText(dateText);
    // Counting months on one scale lets plain subtraction cross a year's end: December 2023 is
    // 24288 and January 2024 is 24289.
    return reference.isValid() ? reference.date().year() * 12 + reference.date().month() : -1;
}

int fileModifiedMonth(const QString& path) {
    struct stat info {};
    if (stat(QFile::encodeName(path).constData(), &info) != 0) return -1;
    tm local{};
    const time_t seconds = info.st_mtim.tv_sec;
    if (!localtime_r(&seconds, &local)) return -1;
    // tm_year counts from 1900 and tm_mon from 0; the additions bring the result onto the scale of
    // referenceMonth.
    return (local.tm_year + 1900) * 12 + local.tm_mon + 1;
}

double handPicks(Engine& dj, const QString& path) {
    double picks = 0;
    attempt(lcLibrary,
            [&] { picks = Int(zeroPrefixed(dj.store.ReadSetting(kMostPickedSection, path))); });
    return picks;
}

int popularityOf(int reference, int file, double picks) {
    const int months = reference < 0 || file < 0 ? 0 : reference - file;
    // Four months and 3 picks give 20 - 3 = 17, a popularity of 83. Twenty months without picks
    // give 100, which is held at 5. A file newer than the reference, or with enough picks, goes
    // below 1 and is held at 100.
    const double raw = 5.0 * months - picks;
    if (raw > 95) return 5;
    if (raw < 1) return 100;
    return static_cast<int>(100 - raw);
}

int GetPopularity(Engine& dj, const QString& strFile) {
    return popularityOf(referenceMonth(dj.sv.strNewestSongDate), fileModifiedMonth(strFile),
                        handPicks(dj, strFile));
}

bool GetAgeCriteria(Engine& dj, const QString& strFile) {
    const int limit = ageLimit(dj.controls.cboAge->Text());
    // Returns before the file is looked at, so without a limit a missing file passes and does not
    // throw.
    if (limit < 0) return true;
    const QDateTime fileDate = modified(strFile);
    if (!fileDate.isValid()) throw Failure(kFileNotFound);
    const qint64 days = fileDate.date().daysTo(dj.platform.clock->now().date());
    // The absolute value treats future dates like past ones: a file dated three days ahead passes
    // "Within 1 Week".
    return std::abs(days) <= limit;
}

QString GetNewestSongDate(Engine& dj, const QString& strFolder) {
    if (!strFolder.isEmpty()) {
        // Removes the trailing "/" that the caller's folder path carries.
        const QDateTime folderDate = modified(strFolder.chopped(1));
        return folderDate.isValid() ? dateText(folderDate) : kStartDate;
    }
    QString result = kStartDate;
    QDateTime newest = readDateText(result);
    for (const FolderRow& row : dj.sv.varMusicFolders) {
        if (row.path.isEmpty()) continue;
        const QDateTime folderDate = modified(row.path);
        // A folder takes over only when its date is at least two calendar days later: after June
        // 10, June 11 is passed over and June 12 is taken.
        if (folderDate.isValid() && newest.date().daysTo(folderDate.date()) > 1) {
            newest = folderDate;
            result = dateText(folderDate);
        }
    }
    return result;
}

void fillAgeBox(ComboBox& cboAge) {
    cboAge.Clear();
    for (const auto& entry : kAgeEntries) cboAge.AddItem(QLatin1String(entry.first));
    // Entry 0 is "Any Date", because the box is filled in the order of kAgeEntries.
    cboAge.setListIndex(0);
}
