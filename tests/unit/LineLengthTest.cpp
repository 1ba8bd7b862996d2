#include <gtest/gtest.h>

#include "platform/editor/LineLength.h"

TEST(LineLengthTest, LongestLineIsFoundWithItsNumberForEachBreak) {
    struct TCase {
        QByteArrayView buffer;
        QByteArrayView lineBreak;
        qsizetype line;
        qsizetype length;
    };
    const TCase cases[] = {
        {"", "\n", 1, 0},
        {"eins", "\n", 1, 4},
        {"a\nbbb\ncc", "\n", 2, 3},
        {"a\nbb\nccc", "\n", 3, 3},      // the last line has no break
        {"aa\nbb\n", "\n", 1, 2},        // the first of equally long lines
        {"a\r\nbbb\r\n", "\r\n", 2, 3},  // a two-byte break is not counted
        {"a\nbb\rc", "\r", 1, 4},        // another style's break is text
        {"\n\n\n", "\n", 1, 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::string(c.buffer.data(), c.buffer.size()));
        const TLongestLine longest = LongestLine(c.buffer, c.lineBreak);
        EXPECT_EQ(longest.line, c.line);
        EXPECT_EQ(longest.length, c.length);
    }
}
