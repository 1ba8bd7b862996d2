// The integer spin edit: which typed characters it takes and what number its text means.

#include <gtest/gtest.h>

#include "platform/ui/SpinEdit.h"

// With the range 1 to 1000: surrounding spaces and a leading plus are accepted. Values below the
// range, and any text that is not a plain decimal integer, give the minimum. Values above the
// range give the maximum, even those too large for int.
TEST(SpinEditValue, TextIsReadAsADecimalIntegerHeldToTheRange) {
    const struct {
        const char* text;
        int value;
    } cases[] = {{"42", 42},
                 {"+42", 42},
                 {" 7 ", 7},
                 {"0", 1},
                 {"-7", 1},
                 {"2000000000", 1000},
                 {"", 1},
                 {"1,5", 1},
                 {"1.5", 1},
                 {"+-3", 1},
                 {"-", 1},
                 {"99999999999999999999", 1000},
                 {"-99999999999999999999", 1}};
    for (const auto& c : cases)
        EXPECT_EQ(SpinEditValue(QString::fromLatin1(c.text), 1, 1000), c.value) << c.text;
}

// Only ASCII digits count, so a digit from another script is not a number and gives the minimum.
TEST(SpinEditValue, DigitsOfOtherScriptsAreNoInteger) {
    EXPECT_EQ(SpinEditValue(QStringLiteral("٣"), 1, 1000), 1);
}

// Only the characters are checked, not their order: "-12,5+" passes though it is no number, and
// empty text passes. Any separator other than the given one, letters, spaces and digits of other
// scripts are refused.
TEST(SpinEditAccepts, OnlyDigitsSignsAndTheDecimalSeparator) {
    EXPECT_TRUE(SpinEditAccepts(QStringLiteral("-12,5+"), QLatin1Char(',')));
    EXPECT_TRUE(SpinEditAccepts(QString(), QLatin1Char(',')));
    EXPECT_FALSE(SpinEditAccepts(QStringLiteral("12.5"), QLatin1Char(',')));
    EXPECT_FALSE(SpinEditAccepts(QStringLiteral("1a"), QLatin1Char(',')));
    EXPECT_FALSE(SpinEditAccepts(QStringLiteral("1 2"), QLatin1Char(',')));
    EXPECT_FALSE(SpinEditAccepts(QStringLiteral("٣"), QLatin1Char(',')));
}
