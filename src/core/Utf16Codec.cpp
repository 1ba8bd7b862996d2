#include "core/Utf16Codec.h"

#include <QSysInfo>
#include <QtEndian>
#include <algorithm>

#include "core/Utf8.h"

namespace {

template <TUnitOrder order>
char32_t LoadUnit(const char* p) {
    if constexpr (order == TUnitOrder::LittleEndian) return qFromLittleEndian<quint16>(p);
    return qFromBigEndian<quint16>(p);
}

// Stores 8 units as bytes, as if all were ASCII; returns a mask of the units that are not.
template <TUnitOrder order>
unsigned NarrowBlock8(const char* units, char* out) {
#ifdef KP_HAVE_SSE2
    __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(units));
    if constexpr (order == TUnitOrder::BigEndian)
        v = _mm_or_si128(_mm_slli_epi16(v, 8), _mm_srli_epi16(v, 8));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out), _mm_packus_epi16(v, v));
    const __m128i high = _mm_and_si128(v, _mm_set1_epi16(static_cast<short>(0xFF80)));
    const __m128i ascii = _mm_cmpeq_epi16(high, _mm_setzero_si128());
    const unsigned byteMask = unsigned(_mm_movemask_epi8(_mm_packs_epi16(ascii, ascii))) & 0xFF;
    return byteMask ^ 0xFF;
#else
    unsigned mask = 0;
    for (int i = 0; i < 8; ++i) {
        const char32_t unit = LoadUnit<order>(units + 2 * i);
        out[i] = char(unit);
        mask |= unsigned(unit >= 0x80) << i;
    }
    return mask;
#endif
}

// Converts the unit (or pair) at units[i]; returns the index after it.
template <TUnitOrder order>
qsizetype PutUnit(const char* units, qsizetype i, qsizetype count, TLoneSurrogate lone,
                  char*& out) {
    const char32_t unit = LoadUnit<order>(units + 2 * i);
    if (unit < 0x80) {
        *out++ = char(unit);
        return i + 1;
    }
    if (utf8::IsHighSurrogate(unit) && i + 1 < count) {
        const char32_t next = LoadUnit<order>(units + 2 * (i + 1));
        if (utf8::IsLowSurrogate(next)) {
            out = utf8::Put(out, utf8::CombineSurrogates(unit, next));
            return i + 2;
        }
    }
    if (lone == TLoneSurrogate::EscapedByteBack && unit >= 0xDC80 && unit <= 0xDCFF)
        *out++ = char(unit - 0xDC00);
    else
        out = utf8::Put(out, unit);
    return i + 1;
}

// A block of 8 units already stored at out as if all were ASCII: each unit marked in
// `nonAscii` gets its two or three bytes, and the units behind it are stored again right
// after them. Stops at the first surrogate. Needs 8 more units after the block. Returns how
// many units it took.
template <TUnitOrder order>
int PutBmpUnits(const char* units, unsigned nonAscii, char*& out) {
    int shift = 0;  // bytes written minus units taken so far
    for (; nonAscii; nonAscii &= nonAscii - 1) {
        const int k = std::countr_zero(nonAscii);
        const char32_t unit = LoadUnit<order>(units + 2 * k);
        if (unit >= 0xD800 && unit <= 0xDFFF) {
            out += k + shift;
            return k;
        }
        char* const at = out + k + shift;
        shift += int(utf8::Put(at, unit) - at) - 1;
        NarrowBlock8<order>(units + 2 * (k + 1), out + k + 1 + shift);
    }
    out += 8 + shift;
    return 8;
}

// Converts units[i] up to at least units[blockEnd]; a pair may end one unit later.
template <TUnitOrder order>
qsizetype PutUnits(const char* units, qsizetype i, qsizetype blockEnd, qsizetype count,
                   TLoneSurrogate lone, char*& out) {
    while (i < blockEnd) i = PutUnit<order>(units, i, count, lone, out);
    return i;
}

// Blocks of eight units: ASCII is copied at once, other characters of the BMP are put in
// place behind it, and from a surrogate on the block goes unit by unit.
template <TUnitOrder order>
qsizetype ConvertUnits(const char* units, qsizetype count, TLoneSurrogate lone, char* out) {
    char* const start = out;
    qsizetype i = 0;
    while (count - i >= 16) {
        const char* const block = units + 2 * i;
        const unsigned nonAscii = NarrowBlock8<order>(block, out);
        if (nonAscii == 0) {
            i += 8;
            out += 8;
            continue;
        }
        const qsizetype blockEnd = i + 8;
        i += PutBmpUnits<order>(block, nonAscii, out);
        if (i < blockEnd) i = PutUnits<order>(units, i, blockEnd, count, lone, out);
    }
    PutUnits<order>(units, i, count, count, lone, out);
    return out - start;
}

// Converts the sequence at p; returns the position after it.
const unsigned char* PutSequence(const unsigned char* p, const unsigned char* end,
                                 TSurrogateForm form, char16_t*& out) {
    const utf8::TStep step = utf8::Next(p, end);
    const bool asUnit =
        step.kind == utf8::TSequence::Valid ||
        (step.kind == utf8::TSequence::SurrogateForm && form == TSurrogateForm::AsUnit);
    if (!asUnit) {
        for (int k = 0; k < step.length; ++k) *out++ = char16_t(0xDC00 + p[k]);
    } else if (step.codePoint >= 0x10000) {
        *out++ = char16_t(0xD800 + ((step.codePoint - 0x10000) >> 10));
        *out++ = char16_t(0xDC00 + ((step.codePoint - 0x10000) & 0x3FF));
    } else {
        *out++ = char16_t(step.codePoint);
    }
    return p + step.length;
}

// Converts the sequences from p up to at least blockEnd; the last may end beyond it.
const unsigned char* PutSequences(const unsigned char* p, const unsigned char* blockEnd,
                                  const unsigned char* end, TSurrogateForm form, char16_t*& out) {
    while (p < blockEnd) {
        if (*p < 0x80)
            *out++ = *p++;
        else
            p = PutSequence(p, end, form, out);
    }
    return p;
}

// A block of 16 bytes already widened at out: each 2- or 3-byte sequence marked in `high`
// becomes its unit and the bytes behind it are widened again right after it. Stops at the
// first byte that starts no such sequence. Needs 32 more bytes after p. Returns where it
// stopped: the end of the block (or of a sequence straddling it), or earlier.
const unsigned char* PutShortSequences(const unsigned char* p, unsigned high, char16_t*& out) {
    int shift = 0;  // bytes taken minus units written so far
    int blockEnd = 16;
    while (high) {
        const int k = std::countr_zero(high);
        char32_t codePoint;
        const int length = utf8::ShortSequence(p + k, codePoint);
        if (length == 0) {
            out += k - shift;
            return p + k;
        }
        out[k - shift] = char16_t(codePoint);
        shift += length - 1;
        utf8::WidenBlock16(p + k + length, out + k + length - shift);
        high &= ~0u << (k + length);
        blockEnd = std::max(blockEnd, k + length);
    }
    out += blockEnd - shift;
    return p + blockEnd;
}

}  // namespace

TUnitOrder NativeUnitOrder() {
    return QSysInfo::ByteOrder == QSysInfo::LittleEndian ? TUnitOrder::LittleEndian
                                                         : TUnitOrder::BigEndian;
}

QByteArray Utf16ToUtf8(const char* units, qsizetype count, TUnitOrder order, TLoneSurrogate lone) {
    QByteArray utf8(3 * count, Qt::Uninitialized);
    const qsizetype length =
        order == TUnitOrder::LittleEndian
            ? ConvertUnits<TUnitOrder::LittleEndian>(units, count, lone, utf8.data())
            : ConvertUnits<TUnitOrder::BigEndian>(units, count, lone, utf8.data());
    utf8.resize(length);
    utf8.squeeze();
    return utf8;
}

qsizetype Utf8ToUtf16(QByteArrayView utf8, TSurrogateForm form, char16_t* out) {
    auto p = reinterpret_cast<const unsigned char*>(utf8.data());
    const auto end = p + utf8.size();
    char16_t* const start = out;
    while (end - p >= 48) {
        const unsigned high = utf8::WidenBlock16(p, out);
        if (high == 0) {
            p += 16;
            out += 16;
            continue;
        }
        const unsigned char* const blockEnd = p + 16;
        p = PutShortSequences(p, high, out);
        if (p < blockEnd) p = PutSequences(p, blockEnd, end, form, out);
    }
    PutSequences(p, end, end, form, out);
    return out - start;
}
