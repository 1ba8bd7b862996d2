#pragma once
// A range [start, end) of byte positions in an editor's buffer.

#include <QtGlobal>

struct TByteRange {
    qsizetype start = 0;
    qsizetype end = 0;

    qsizetype Length() const { return end - start; }
    friend bool operator==(const TByteRange&, const TByteRange&) = default;
};
