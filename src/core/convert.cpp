/*
 * Turns text into numbers and numbers into text. Text is parsed in toNumber alone, and the
 * whole-number overloads then go through toWhole, which rounds first and checks the range
 * afterwards, so a text can fail at either step.
 */
#include "core/convert.h"

#include <QLocale>
#include <cmath>
#include <limits>

#include "core/failure.h"

double toNumber(const QString& text) {
    const QString trimmed = text.trimmed();
    bool ok = false;
    const double value = QLocale::c().toDouble(trimmed, &ok);
    if (!ok || !std::isfinite(value)) throw Failure(kTypeMismatch);
    return value;
}

double roundHalfEven(double value) {
    // nearbyint follows the current rounding mode, which is round-to-nearest-even by default.
    return std::nearbyint(value);
}

namespace {
template <class T>
T toWhole(double value) {
    const double rounded = roundHalfEven(value);
    // The negated in-range test also catches NaN, which fails both comparisons. For int16_t,
    // 32767.4 rounds to 32767 and passes, while 32767.5 rounds to 32768 and overflows.
    if (!(rounded >= std::numeric_limits<T>::min() && rounded <= std::numeric_limits<T>::max()))
        throw Failure(kOverflow);
    return static_cast<T>(rounded);
}
}  // namespace

int16_t toInt16(double value) { return toWhole<int16_t>(value); }
int16_t toInt16(const QString& text) { return toInt16(toNumber(text)); }
int32_t toInt32(double value) { return toWhole<int32_t>(value); }
int32_t toInt32(const QString& text) { return toInt32(toNumber(text)); }

double Int(double value) { return std::floor(value); }

// Empty text becomes "0" and "12" becomes "012", still 12; "-5" becomes "0-5", which throws the
// type mismatch.
double zeroPrefixed(const QString& text) { return toNumber(QStringLiteral("0") + text); }

QString toText(double value) {
    // The limit keeps the cast within qint64 and leaves infinity to the general format.
    if (value == std::floor(value) && std::fabs(value) < 1e15)
        return QString::number(static_cast<qint64>(value));
    return QString::number(value, 'g', 15);
}

QString toText(int64_t value) { return QString::number(static_cast<qint64>(value)); }
