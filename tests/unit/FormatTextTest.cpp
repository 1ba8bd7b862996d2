/*
 * Tests the byte-level helpers used for trimming and counting. It checks the blank ranges of one
 * line at a given offset, the trailing blank ranges of a whole buffer across CR LF, CR and LF line
 * ends, and a word count on the UTF-8 buffer that must equal the count on its UTF-16 view.
 */
#include "editing/FormatText.h"

#include <gtest/gtest.h>

#include "core/Utf16View.h"
#include "kpcl/kpcl_WideStrings.h"

namespace {

// Takes N-1 bytes of the literal so embedded NULs are kept; only the closing NUL is dropped.
template <size_t N>
QByteArray B(const char (&bytes)[N]) {
    return QByteArray(bytes, N - 1);
}

TEST(LineBlankRanges, RemovesBlanksUpToSpaceOnTheChosenSides) {
    struct Case {
        QByteArray line;
        TTrimSide side;
        QList<TByteRange> expected;
    };
    // Ranges are shifted by the line's offset 10. In " \tx y\x01 ", bytes 0–1 give {10,12} and
    // bytes 5–6 give {15,17}. The inner space is kept, and every byte from 0x00 to 0x20 counts as
    // blank.
    const Case cases[] = {
        {" \tx y\x01 ", TTrimSide::Both, {{10, 12}, {15, 17}}},
        {" \tx y\x01 ", TTrimSide::Left, {{10, 12}}},
        {" \tx y\x01 ", TTrimSide::Right, {{15, 17}}},
        {B("\0\x1F\x20"), TTrimSide::Both, {{10, 13}}},
        {"   ", TTrimSide::Right, {{10, 13}}},
        {"\xC2\xA0x\xC2\xA0", TTrimSide::Both, {}},  // the no-break space is no blank
        {"x", TTrimSide::Both, {}},
        {"", TTrimSide::Both, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LineBlankRanges(c.line, 10, c.side), c.expected) << c.line.toStdString();
}

TEST(TrailingBlankRanges, EndsLinesAtCrLfCrAndLf) {
    // Ranges are absolute positions in the buffer. In the first case the blanks sit at 1, 5, 8 and
    // 11–12, and the last line is trimmed even though it has no line end.
    const std::pair<QByteArray, QList<TByteRange>> cases[] = {
        {"a \r\nb\t\rc \nd  ", {{1, 2}, {5, 6}, {8, 9}, {11, 13}}},
        {"  \r\n\r\n x", {{0, 2}}},
        {B("x\0\n\n"), {{1, 2}}},
        {"\xC2\xA0\n", {}},
        {"", {}},
    };
    for (const auto& [buffer, expected] : cases)
        EXPECT_EQ(TrailingBlankRanges(buffer), expected) << buffer.toStdString();
}

TEST(CountBufferWords, CountsAsTheWordCountOfTheUtf16View) {
    // The buffers cover invalid UTF-8, an encoded surrogate, an emoji, control characters and
    // Unicode spaces. In each case the byte-level count must agree with the count over
    // BufferToUtf16.
    const QByteArray buffers[] = {
        "",
        "Hallo Welt",
        "a,b;c x!y end. (Straße)",
        "\xFF\xFE \xC3 \xC3(\xED\xA0\x80.\xF0\x9F\x98\x80",  // no UTF-8, surrogate form, emoji
        B("\0eins\x14zwei\x1A drei\\vier"),
        "\xC2\xA0\xC2\xA0 \xE2\x80\xA8x",
    };
    for (const QByteArray& buffer : buffers) {
        EXPECT_EQ(CountBufferWords(buffer), kpWideStrings::CountWords(BufferToUtf16(buffer)))
            << buffer.toStdString();
    }
    // A fixed number pins the shared rule, so both counts cannot drift together and still agree.
    EXPECT_EQ(CountBufferWords("a,b;c x!y end. (Straße)"), 6);
}

}  // namespace
