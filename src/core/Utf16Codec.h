#pragma once
// Conversion between UTF-16 code units and UTF-8 bytes with the two lossless rules of the
// program. A UTF-16 text file may hold lone surrogates, which the editor buffer keeps in their
// 3-byte form; the buffer may hold bytes that are not valid UTF-8, which the UTF-16 view
// escapes as U+DC00 + byte. Each direction states which of these rules applies.

#include <QByteArray>
#include <QByteArrayView>

enum class TUnitOrder { LittleEndian, BigEndian };

// What becomes of a lone surrogate code unit when converting to UTF-8.
enum class TLoneSurrogate {
    GeneralisedForm,  // every lone surrogate gets its 3-byte form (ED A0 80 ... ED BF BF)
    EscapedByteBack,  // U+DC80..U+DCFF become the byte they escape; others as above
};

// What becomes of a surrogate form (ED A0..BF xx) when converting to UTF-16.
enum class TSurrogateForm {
    AsUnit,          // the surrogate code unit it stands for (the file writer)
    AsEscapedBytes,  // three escaped bytes, as it is not valid UTF-8 (the UTF-16 view)
};

TUnitOrder NativeUnitOrder();

// `count` code units stored as bytes in the given order (any alignment). A valid surrogate
// pair becomes one 4-byte sequence.
QByteArray Utf16ToUtf8(const char* units, qsizetype count, TUnitOrder order, TLoneSurrogate lone);

// Writes native-order units to `out`, which has room for utf8.size() units; returns how many
// were written. A byte that is part of no valid sequence becomes U+DC00 + byte.
qsizetype Utf8ToUtf16(QByteArrayView utf8, TSurrogateForm form, char16_t* out);
