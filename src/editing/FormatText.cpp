/*
 * Works on raw buffer bytes. The two trim functions only report byte ranges, which the callers
 * hand to the editor for deletion. CountBufferWords counts the places where a non-delimiter byte
 * follows a delimiter, using a 256-entry table built once from kpWideStrings::IsDelimiter.
 */
#include "editing/FormatText.h"

#include <array>

#include "kpcl/kpcl_WideStrings.h"

namespace {

bool IsBlank(char byte) {
    // The unsigned cast keeps bytes from 0x80 upward non-blank; as signed chars they would be
    // negative and pass the test.
    return static_cast<unsigned char>(byte) <= 0x20;
}

bool IsLineEnd(char byte) {
    return byte == '\r' || byte == '\n';
}

}  // namespace

QList<TByteRange> LineBlankRanges(QByteArrayView line, qsizetype lineStart, TTrimSide side) {
    qsizetype first = 0;
    qsizetype last = line.size();
    // Left skips the right-hand loop and Right skips the left-hand one. The last > first bound
    // keeps an all-blank line from being counted twice: with Both, "   " gives first = 3 and last
    // = 3, one range {s, s+3}.
    if (side != TTrimSide::Right)
        while (first < last && IsBlank(line[first])) ++first;
    if (side != TTrimSide::Left)
        while (last > first && IsBlank(line[last - 1])) --last;
    QList<TByteRange> ranges;
    if (first > 0) ranges.append({lineStart, lineStart + first});
    if (last < line.size()) ranges.append({lineStart + last, lineStart + line.size()});
    return ranges;
}

QList<TByteRange> TrailingBlankRanges(QByteArrayView buffer) {
    QList<TByteRange> ranges;
    qsizetype contentEnd = 0;  // just after the last non-blank byte of the current line
    // The loop runs to size inclusive, so a last line without a break is checked too.
    for (qsizetype i = 0; i <= buffer.size(); ++i) {
        if (i < buffer.size() && !IsLineEnd(buffer[i])) {
            if (!IsBlank(buffer[i])) contentEnd = i + 1;
            continue;
        }
        // For "ab  \r\n", contentEnd is 2 at the CR (i = 4), giving {2, 4}; the LF is then skipped
        // and contentEnd becomes 6.
        if (contentEnd < i) ranges.append({contentEnd, i});
        if (i + 1 < buffer.size() && buffer[i] == '\r' && buffer[i + 1] == '\n') ++i;
        contentEnd = i + 1;
    }
    return ranges;
}

qint32 CountBufferWords(QByteArrayView buffer) {
    static const std::array<quint8, 256> delimiters = [] {
        std::array<quint8, 256> table{};
        for (char16_t byte = 0; byte < table.size(); ++byte)
            table[byte] = kpWideStrings::IsDelimiter(byte);
        return table;
    }();
    qint64 words = 0;
    unsigned previous = 1;  // the text starts after a delimiter
    for (const char byte : buffer) {
        const unsigned delimiter = delimiters[static_cast<unsigned char>(byte)];
        // One is added only when the previous byte was a delimiter and this one is not, that is at
        // the start of each word.
        words += previous & ~delimiter;
        previous = delimiter;
    }
    // The 64-bit count is narrowed to qint32.
    return static_cast<qint32>(words);
}
