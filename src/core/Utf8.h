#pragma once
// Byte-level UTF-8 reading and writing shared by the text file format, the UTF-16 view of
// the editor buffer and the code page service. The editor buffer may hold any bytes, so the
// reader never rejects input: it says what kind of sequence starts at a byte and each
// caller decides what an invalid byte or a surrogate form means to it.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#define KP_HAVE_SSE2 1
#endif

namespace utf8 {

enum class TSequence : uint8_t {
    Valid,          // a shortest-form sequence of a Unicode scalar value
    SurrogateForm,  // ED A0..BF xx: a lone UTF-16 surrogate kept in its 3-byte form
    Invalid,        // one byte that is part of no valid sequence
};

struct TStep {
    char32_t codePoint;  // the byte itself for an invalid byte
    int length;          // 1 for an invalid byte
    TSequence kind;
};

inline bool IsContinuation(const unsigned char* p, const unsigned char* end, int offset) {
    return offset < end - p && (p[offset] & 0xC0) == 0x80;
}

inline TStep NextMultiByte(const unsigned char* p, const unsigned char* end) {
    const char32_t b0 = p[0];
    const TStep invalid{b0, 1, TSequence::Invalid};
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        if (!IsContinuation(p, end, 1)) return invalid;
        return {((b0 & 0x1F) << 6) | (p[1] & 0x3Fu), 2, TSequence::Valid};
    }
    if (b0 >= 0xE0 && b0 <= 0xEF) {
        if (!IsContinuation(p, end, 1) || !IsContinuation(p, end, 2)) return invalid;
        const char32_t cp = ((b0 & 0x0F) << 12) | ((p[1] & 0x3Fu) << 6) | (p[2] & 0x3Fu);
        if (cp < 0x800) return invalid;
        const bool surrogate = cp >= 0xD800 && cp <= 0xDFFF;
        return {cp, 3, surrogate ? TSequence::SurrogateForm : TSequence::Valid};
    }
    if (b0 >= 0xF0 && b0 <= 0xF4) {
        for (int i = 1; i < 4; ++i)
            if (!IsContinuation(p, end, i)) return invalid;
        const char32_t cp =
            ((b0 & 0x07) << 18) | ((p[1] & 0x3Fu) << 12) | ((p[2] & 0x3Fu) << 6) | (p[3] & 0x3Fu);
        if (cp < 0x10000 || cp > 0x10FFFF) return invalid;
        return {cp, 4, TSequence::Valid};
    }
    return invalid;
}

// The sequence that starts at p (p < end). A byte that does not start a complete
// shortest-form sequence is invalid on its own; the next byte is then judged afresh.
inline TStep Next(const unsigned char* p, const unsigned char* end) {
    if (p[0] < 0x80) return {p[0], 1, TSequence::Valid};
    return NextMultiByte(p, end);
}

// Writes a code point up to U+10FFFF; a surrogate code point gets its 3-byte form.
inline char* Put(char* out, char32_t cp) {
    if (cp < 0x80) {
        *out++ = char(cp);
    } else if (cp < 0x800) {
        *out++ = char(0xC0 | (cp >> 6));
        *out++ = char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        *out++ = char(0xE0 | (cp >> 12));
        *out++ = char(0x80 | ((cp >> 6) & 0x3F));
        *out++ = char(0x80 | (cp & 0x3F));
    } else {
        *out++ = char(0xF0 | (cp >> 18));
        *out++ = char(0x80 | ((cp >> 12) & 0x3F));
        *out++ = char(0x80 | ((cp >> 6) & 0x3F));
        *out++ = char(0x80 | (cp & 0x3F));
    }
    return out;
}

// The length of the 2- or 3-byte sequence of a BMP character other than a surrogate at p
// (three bytes readable), with its code point; 0 for anything else.
inline int ShortSequence(const unsigned char* p, char32_t& codePoint) {
    const unsigned b0 = p[0], b1 = p[1], b2 = p[2];
    if ((b1 & 0xC0) != 0x80) return 0;
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        codePoint = ((b0 & 0x1F) << 6) | (b1 & 0x3F);
        return 2;
    }
    if ((b0 & 0xF0) != 0xE0 || (b2 & 0xC0) != 0x80) return 0;
    codePoint = ((b0 & 0x0F) << 12) | ((b1 & 0x3F) << 6) | (b2 & 0x3F);
    return codePoint >= 0x800 && (codePoint < 0xD800 || codePoint > 0xDFFF) ? 3 : 0;
}

inline bool IsHighSurrogate(char32_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}
inline bool IsLowSurrogate(char32_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}
inline char32_t CombineSurrogates(char32_t high, char32_t low) {
    return 0x10000 + ((high - 0xD800) << 10) + (low - 0xDC00);
}

// The block loops below copy 16 bytes at a time as if they were all ASCII and return a
// mask of the bytes at or above 0x80; the caller moves on to the first such byte and
// converts it alone. Output and input must have 16 bytes (units) of room.

inline unsigned HighBytes16(const unsigned char* p) {
#ifdef KP_HAVE_SSE2
    return unsigned(_mm_movemask_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p))));
#else
    unsigned mask = 0;
    for (int i = 0; i < 16; ++i) mask |= unsigned(p[i] >> 7) << i;
    return mask;
#endif
}

inline unsigned CopyBlock16(const unsigned char* p, char* out) {
#ifdef KP_HAVE_SSE2
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), v);
    return unsigned(_mm_movemask_epi8(v));
#else
    std::memcpy(out, p, 16);
    return HighBytes16(p);
#endif
}

inline unsigned WidenBlock16(const unsigned char* p, char16_t* out) {
#ifdef KP_HAVE_SSE2
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i zero = _mm_setzero_si128();
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_unpacklo_epi8(v, zero));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 8), _mm_unpackhi_epi8(v, zero));
    return unsigned(_mm_movemask_epi8(v));
#else
    for (int i = 0; i < 16; ++i) out[i] = p[i];
    return HighBytes16(p);
#endif
}

}  // namespace utf8
