/*
 * Pins down the conversions between numbers and text and the errors they raise. Failed conversions
 * throw a Failure whose number tells a type mismatch from an overflow, and attempt turns such a
 * throw into a false result.
 */
#include "core/convert.h"

#include <gtest/gtest.h>

#include "core/failure.h"
#include "core/logging.h"

namespace {

TEST(Convert, WholeNumbersRoundHalfToEven) {
    struct Case {
        double in;
        int out;
    };
    // Halves go to the even neighbour: 20.5 gives 20 but 13.5 gives 14. 32767.4 rounds down into
    // the 16-bit range.
    for (const Case& c : {Case{20.5, 20}, Case{13.5, 14}, Case{-2.5, -2}, Case{95.6, 96},
                          Case{276.25, 276}, Case{-0.5, 0}, Case{32767.4, 32767}})
        EXPECT_EQ(toInt16(c.in), c.out) << c.in;
}

TEST(Convert, TextsThatAreNotNumbersAreATypeMismatch) {
    for (const char* text : {"", "abc", "NULL", "???", "0-400", "1,5"}) {
        try {
            toNumber(QLatin1String(text));
            // Reached only when nothing was thrown; it records the failure and lets the loop go on
            // to the next text.
            ADD_FAILURE() << text << " converted";
        } catch (const Failure& failure) {
            EXPECT_EQ(failure.number(), kTypeMismatch) << text;
        }
    }
    EXPECT_DOUBLE_EQ(toNumber(QStringLiteral(" 48.6 ")), 48.6);
    EXPECT_DOUBLE_EQ(toNumber(QStringLiteral("-200")), -200);
}

TEST(Convert, OutOfRangeIsAnOverflow) {
    try {
        // The half rounds to the even 32768, one more than 16 bits can hold.
        toInt16(32767.5);
        ADD_FAILURE() << "no overflow";
    } catch (const Failure& failure) {
        EXPECT_EQ(failure.number(), kOverflow);
    }
    EXPECT_EQ(toInt32(QStringLiteral("100000")), 100000);
}

TEST(Convert, MissingValuesReadAsZeroThroughTheZeroPrefix) {
    // An empty text counts as 0 here, while toNumber reports it as a type mismatch.
    EXPECT_EQ(zeroPrefixed(QString()), 0);
    EXPECT_DOUBLE_EQ(zeroPrefixed(QStringLiteral("95.6")), 95.6);
    EXPECT_EQ(zeroPrefixed(QStringLiteral("12")), 12);
}

TEST(Convert, NumbersBecomeShortDecimalText) {
    EXPECT_EQ(toText(48.6), "48.6");
    EXPECT_EQ(toText(-200.0), "-200");
    // The quotient is cut to 15 significant digits, the last one rounded.
    EXPECT_EQ(toText(120.0 / 124.0), "0.967741935483871");
    EXPECT_EQ(toText(7), "7");
    // Int goes down to the next whole number, unlike toInt16, which turns -0.5 into 0.
    EXPECT_EQ(Int(-0.5), -1);
}

TEST(Failure, CarriesNumberAndDescription) {
    const Failure failure(kFileNotFound);
    EXPECT_EQ(failure.number(), 53);
    EXPECT_EQ(failure.description(), "File not found");
    int seen = 0;
    // The handler receives the Failure before attempt returns false.
    EXPECT_FALSE(attempt([] { throw Failure(kTypeMismatch); },
                         [&](const Failure& f) { seen = f.number(); }));
    EXPECT_EQ(seen, 13);
    EXPECT_TRUE(attempt(lcLibrary, [] {}));
}

}  // namespace
