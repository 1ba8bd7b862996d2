#pragma once
// How long the lines of a buffer are, counted in bytes without their break.

#include <QByteArrayView>

struct TLongestLine {
    qsizetype line = 1;  // 1-based; the first of equally long lines
    qsizetype length = 0;
};

// The longest line of `buffer`, whose lines end with `lineBreak`.
TLongestLine LongestLine(QByteArrayView buffer, QByteArrayView lineBreak);
