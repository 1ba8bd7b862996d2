/*
 * Walks the buffer from break to break; the strict comparison keeps the first of equally long
 * lines, and text after the last break counts as a line.
 */
#include "platform/editor/LineLength.h"

TLongestLine LongestLine(QByteArrayView buffer, QByteArrayView lineBreak) {
    TLongestLine longest;
    qsizetype line = 1;
    for (qsizetype from = 0;; ++line) {
        const qsizetype at = buffer.indexOf(lineBreak, from);
        const qsizetype end = at < 0 ? buffer.size() : at;
        if (end - from > longest.length) longest = {line, end - from};
        if (at < 0) return longest;
        from = at + lineBreak.size();
    }
}
