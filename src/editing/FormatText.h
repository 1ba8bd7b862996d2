#pragma once
// The trims and the word count, worked out on the editor's buffer bytes. Blanks (U+0000 to
// U+0020) and word delimiters are all ASCII, one byte in the buffer and one unit in its
// UTF-16 view, and every other character is non-blank, non-delimiter bytes in the one and
// units in the other; so these give what the same rules give on the UTF-16 view, without
// building a second copy of a large text.

#include <QByteArrayView>
#include <QList>

#include "core/ByteRange.h"

enum class TTrimSide { Both, Left, Right };

// The blanks to remove from a line (given without its break) that starts at `lineStart` in
// the buffer: at most two ranges, ascending.
QList<TByteRange> LineBlankRanges(QByteArrayView line, qsizetype lineStart, TTrimSide side);

// The trailing blanks of every line of a buffer whose lines end at CR LF, CR or LF, ascending.
QList<TByteRange> TrailingBlankRanges(QByteArrayView buffer);

// kpWideStrings::CountWords of the buffer's UTF-16 view.
qint32 CountBufferWords(QByteArrayView buffer);
