#pragma once

#include <QString>
#include <cstdint>

// The number conventions of the program, in one place: decimal point always ".", rounding to
// the nearest with halves to the even neighbour, Int = floor, "0" + text for values that may
// be missing. A text that is not a number throws the type-mismatch failure (13); a result
// outside the target type throws the overflow failure (6).

/// The number in `text` (spaces around it allowed). Throws 13 when it is not a number.
double toNumber(const QString& text);

/// Rounds half to even, as every conversion to a whole number does.
double roundHalfEven(double value);

/// A 16-bit whole number from a number or a text, rounded half to even.
int16_t toInt16(double value);
int16_t toInt16(const QString& text);

/// A 32-bit whole number from a number or a text, rounded half to even.
int32_t toInt32(double value);
int32_t toInt32(const QString& text);

/// The whole part towards minus infinity (Int).
double Int(double value);

/// The number of a stored value that may be missing: "0" followed by the text.
double zeroPrefixed(const QString& text);

/// Decimal text of a number in its shortest form ("48.6", "-200", "1").
QString toText(double value);
QString toText(int64_t value);
inline QString toText(int value) { return toText(static_cast<int64_t>(value)); }
