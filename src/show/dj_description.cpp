/*
 * Decides whether a text is a DJ record and swaps in the built-in DJ when it is not. The check
 * bounds the length, cuts off the pack suffix, matches the rest against one pattern and then
 * converts the numbers. Only when the pattern fails are the fields searched one by one for a
 * reason to report; an empty reason means the text is used unchanged, suffix included.
 */
#include "show/dj_description.h"

#include <QRegularExpression>

#include "core/engine.h"
#include "settings/presets.h"

namespace {

// Far above any record the builder makes (about 450 characters); a longer text is damage.
constexpr qsizetype kLongestDescription = 8192;

// Built on the first call and kept. Each field adds one capture group, in field order.
const QRegularExpression& recordPattern() {
    static const QRegularExpression pattern = [] {
        QString text = QStringLiteral("^\\s*<DJ lastSaved='[^']*'>");
        for (int i = 0; i < kDJFieldCount; ++i)
            text += QStringLiteral("\\s*<%1>(-?\\d{1,10})</%1>").arg(djFieldName(i));
        return QRegularExpression(text + QStringLiteral("\\s*</DJ>\\s*$"));
    }();
    return pattern;
}

// Names the first element that is missing or holds no whole number.
QString fieldProblem(const QString& record) {
    for (int i = 0; i < kDJFieldCount; ++i) {
        const QString name = djFieldName(i);
        const QRegularExpression element(QStringLiteral("<%1>(.*?)</%1>").arg(name));
        const QRegularExpressionMatch match = element.match(record);
        if (!match.hasMatch()) return QStringLiteral("it has no %1").arg(name);
        bool ok = false;
        match.captured(1).trimmed().toInt(&ok);
        if (!ok)
            return QStringLiteral("its %1 is no whole number: \"%2\"")
                .arg(name, match.captured(1).left(20));
    }
    // Reached when each element is present with a whole number but the record as a whole does not
    // match, for example because two elements are swapped.
    return QStringLiteral("it is no DJ record");
}

}  // namespace

QString djRecordProblem(const QString& description) {
    if (description.size() > kLongestDescription)
        return QStringLiteral("it is %1 characters long").arg(description.size());
    const qsizetype suffix = description.indexOf(QLatin1String("Packs:"));
    const QString record = suffix < 0 ? description : description.left(suffix);
    const QRegularExpressionMatch match = recordPattern().match(record);
    if (!match.hasMatch()) return fieldProblem(record);
    // Ten digits can still exceed an int: 4000000000 passes the pattern and fails here. Group 0 is
    // the whole match, so group i belongs to field i - 1.
    for (int i = 1; i <= kDJFieldCount; ++i) {
        bool ok = false;
        match.captured(i).toInt(&ok);
        if (!ok) return QStringLiteral("its %1 is out of range").arg(djFieldName(i - 1));
    }
    return {};
}

QString usableDJ(Engine& dj, const QString& description, const QString& origin) {
    const QString problem = djRecordProblem(description);
    if (problem.isEmpty()) return description;
    if (dj.platform.errorLog)
        dj.platform.errorLog->append(
            QStringLiteral("The DJ of %1 cannot be drawn (%2); the built-in DJ stands in.")
                .arg(origin, problem));
    return fallbackDJText();
}
