#pragma once
// The text file format: how the bytes of a file become the editor's buffer when a file is
// opened, and how the buffer becomes bytes again when a tab is saved.
//
// Reading: FF FE or FE FF starts UTF-16 (little or big-endian; an odd last byte is ignored);
// anything else is 8-bit text in the code page. Lines end at CR, LF or U+2028; after a
// line the reader takes one U+2028, then one CR, then one LF, so CR LF is one break and
// LF CR two. The buffer holds the lines joined with the one break sequence of the style
// found (LF for the line separator style), with a trailing break when the file had one.
//
// Writing: the buffer's lines (split at CR LF, CR, LF) are joined with the style's
// sequence, U+2028 being written as itself in Unicode and as CR LF in ANSI; Unicode files
// are FF FE and UTF-16 little-endian, ANSI files use the code page.
//
// Nothing is lost on the way: an unedited file read and written again gives back its
// bytes whenever its breaks are uniform, also for NUL bytes, bytes that are not valid
// UTF-8 and lone UTF-16 surrogates (kept in the buffer in their 3-byte form).

#include <QByteArray>
#include <QByteArrayView>

#include "platform/os/CodePage.h"

enum class TSaveFormat { sfAnsi, sfUnicode };

enum class TLineBreakStyle { CRLF, LF, CR, LineSeparator };

// The break sequence of the buffer (and Scintilla's end-of-line mode) for a style.
const char* BufferLineBreak(TLineBreakStyle style);

struct TDecodedText {
    QByteArray buffer;  // UTF-8 as far as the file's characters allow, any bytes otherwise
    TSaveFormat format;
    TLineBreakStyle style;
};

TDecodedText DecodeTextFile(QByteArrayView file, const TCodePage& codePage);
QByteArray EncodeTextFile(QByteArrayView buffer, TSaveFormat format, TLineBreakStyle style,
                          const TCodePage& codePage);

// The same; where the result would be a copy of the input (a UTF-8 code page and breaks
// that need no change), it shares the input's bytes instead, so a large file is not held
// twice.
TDecodedText DecodeTextFile(const QByteArray& file, const TCodePage& codePage);
QByteArray EncodeTextFile(const QByteArray& buffer, TSaveFormat format, TLineBreakStyle style,
                          const TCodePage& codePage);
