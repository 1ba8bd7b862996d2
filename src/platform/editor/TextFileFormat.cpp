/*
 * Turns file bytes into the editor buffer and back. Decode picks UTF-16 by its byte-order mark, or
 * else the code page, and converts the text to UTF-8; it then rewrites the breaks to the buffer's
 * one sequence. Encode rewrites the buffer's breaks to the file's sequence before converting.
 * Breaks are found by ForEachBreak, which both ScanBreaks and ReplaceBreaks drive, so a first pass
 * counts them and sizes the output exactly and a second writes it. When no break needs rewriting
 * and no conversion happens, the QByteArray overloads hand back a shared copy of the input.
 */
#include "platform/editor/TextFileFormat.h"

#include <QtEndian>
#include <algorithm>
#include <bit>
#include <optional>

#include "core/Utf16Codec.h"
#include "core/Utf8.h"

namespace {

// The parts a line break is made of, in the order the reader takes them.
enum : unsigned { kLF = 1, kCR = 2, kLineSeparator = 4 };

// A file as read splits at U+2028, CR and LF; the buffer splits as Scintilla does, at CR LF,
// CR and LF.
enum class TGrammar { File, Buffer };

// One break as BreakAt reads it at a position: its byte length and the OR of its parts, so CR LF
// is {2, kCR | kLF}.
struct TBreak {
    int length;  // 0: no break starts here
    unsigned parts;
};

// Totals of one pass over the text. count and bytes fix the size of a rewrite, and since parts is
// at most 7, kinds fits in one byte.
struct TBreakScan {
    qsizetype count = 0;
    qsizetype bytes = 0;
    unsigned kinds = 0;  // bit 1 << parts for every kind of break seen
};

struct TBreakSequence {
    QByteArrayView bytes;
    unsigned parts;
};

// A mask of the bytes among the 16 at p that may start a break: CR, LF, and for a file the
// lead byte of U+2028.
template <TGrammar grammar>
inline uint64_t Candidates16(const char* p) {
#ifdef KP_HAVE_SSE2
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    __m128i hits = _mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8('\r')),
                                _mm_cmpeq_epi8(v, _mm_set1_epi8('\n')));
    if constexpr (grammar == TGrammar::File)
        hits = _mm_or_si128(hits, _mm_cmpeq_epi8(v, _mm_set1_epi8('\xE2')));
    return uint16_t(_mm_movemask_epi8(hits));
#else
    uint64_t mask = 0;
    for (int i = 0; i < 16; ++i) {
        const bool lead = grammar == TGrammar::File && p[i] == '\xE2';
        mask |= uint64_t(p[i] == '\r' || p[i] == '\n' || lead) << i;
    }
    return mask;
#endif
}

template <TGrammar grammar>
inline uint64_t Candidates64(const char* p) {
    // Bit i of the result stands for byte p[i], so countr_zero in ForEachBreak gives the offset of
    // the next candidate.
    return Candidates16<grammar>(p) | Candidates16<grammar>(p + 16) << 16 |
           Candidates16<grammar>(p + 32) << 32 | Candidates16<grammar>(p + 48) << 48;
}

template <TGrammar grammar>
uint64_t CandidatesBefore(const char* p, const char* end) {
    // With fewer than 64 bytes left, the tail is copied into a zeroed block so the loads never
    // read past end; BreakAt still checks against the real end.
    if (end - p >= 64) return Candidates64<grammar>(p);
    char block[64] = {};  // NUL never starts a break
    std::copy(p, end, block);
    return Candidates64<grammar>(block);
}

template <TGrammar grammar>
inline TBreak BreakAt(const char* p, const char* end) {
    // LF ends a break at once, so LF CR reads as two breaks. Otherwise an optional U+2028, then an
    // optional CR, then an optional LF are taken in turn, e.g. E2 80 A8 0D 0A gives {5,
    // kLineSeparator | kCR | kLF}.
    if (*p == '\n') return {1, kLF};
    int length = 0;
    unsigned parts = 0;
    if (*p == '\xE2') {
        const bool separator = end - p >= 3 && p[1] == '\x80' && p[2] == '\xA8';
        // An E2 byte that does not begin U+2028, or any E2 under the buffer grammar, is ordinary
        // text.
        if (grammar != TGrammar::File || !separator) return {0, 0};
        length = 3;
        parts = kLineSeparator;
    }
    // The checks against end - p stop at the end of the text, so a CR as the last byte gives {1,
    // kCR}.
    if (length < end - p && p[length] == '\r') ++length, parts |= kCR;
    if (length < end - p && p[length] == '\n') ++length, parts |= kLF;
    return {length, parts};
}

// Calls onBreak(position, break) for every break in order, 64 bytes at a time.
template <TGrammar grammar, class OnBreak>
void ForEachBreak(QByteArrayView text, OnBreak onBreak) {
    const char* const end = text.data() + text.size();
    const char* next = text.data();  // bytes before `next` belong to a break already taken
    for (const char* block = text.data(); block < end; block += 64) {
        for (uint64_t mask = CandidatesBefore<grammar>(block, end); mask; mask &= mask - 1) {
            const char* const p = block + std::countr_zero(mask);
            // Skips candidates inside the break just taken, such as the LF of CR LF. next carries
            // over from block to block, so a break that crosses a 64-byte boundary is not read
            // twice.
            if (p < next) continue;
            const TBreak lineBreak = BreakAt<grammar>(p, end);
            if (lineBreak.length == 0) continue;
            onBreak(p, lineBreak);
            next = p + lineBreak.length;
        }
    }
}

template <TGrammar grammar>
TBreakScan ScanBreaks(QByteArrayView text) {
    TBreakScan scan;
    ForEachBreak<grammar>(text, [&scan](const char*, TBreak lineBreak) {
        ++scan.count;
        scan.bytes += lineBreak.length;
        scan.kinds |= 1u << lineBreak.parts;
    });
    return scan;
}

template <TGrammar grammar>
QByteArray ReplaceBreaks(QByteArrayView text, const TBreakScan& scan, QByteArrayView sequence) {
    // The size is exact: e.g. 1000 bytes with 10 CR LF breaks rewritten as LF give 1000 - 20 + 10
    // = 990, so every byte gets written and Uninitialized is enough.
    QByteArray result(text.size() - scan.bytes + scan.count * sequence.size(), Qt::Uninitialized);
    char* out = result.data();
    const char* copied = text.data();
    ForEachBreak<grammar>(text, [&](const char* at, TBreak lineBreak) {
        // Copies the text since the previous break, then the new sequence, and skips the old
        // break's bytes.
        out = std::copy(copied, at, out);
        out = std::copy(sequence.begin(), sequence.end(), out);
        copied = at + lineBreak.length;
    });
    // The text after the last break, or all of it when there is none.
    std::copy(copied, text.data() + text.size(), out);
    return result;
}

// The text with every break spelled as `sequence`; nothing when it already is.
template <TGrammar grammar>
std::optional<QByteArray> WithBreaks(QByteArrayView text, const TBreakScan& scan,
                                     TBreakSequence sequence) {
    // Nothing is rewritten when there are no breaks or only breaks of exactly the target kind:
    // e.g. a file of CR LF only gives kinds 1 << 3, the bit of {"\r\n", kCR | kLF}.
    if (scan.kinds == 0 || scan.kinds == 1u << sequence.parts) return std::nullopt;
    return ReplaceBreaks<grammar>(text, scan, sequence.bytes);
}

TLineBreakStyle StyleOf(unsigned kinds) {
    constexpr unsigned kindsWithSeparator = 0xF0;  // 1 << parts for parts 4..7
    // Any break containing U+2028 makes the whole text LineSeparator style.
    if (kinds & kindsWithSeparator) return TLineBreakStyle::LineSeparator;
    if (kinds == 1u << kCR) return TLineBreakStyle::CR;
    if (kinds == 1u << kLF) return TLineBreakStyle::LF;
    // Breaks that are all CR LF, mixed kinds such as LF and CR, or no breaks at all give CRLF.
    return TLineBreakStyle::CRLF;
}

TBreakSequence BufferSequence(TLineBreakStyle style) {
    switch (style) {
        case TLineBreakStyle::CR:
            return {"\r", kCR};
        case TLineBreakStyle::LF:
        case TLineBreakStyle::LineSeparator:
            // The buffer has no U+2028 breaks, so the line separator style is held there as LF.
            return {"\n", kLF};
        case TLineBreakStyle::CRLF:
            break;
    }
    return {"\r\n", kCR | kLF};
}

TBreakSequence FileSequence(TLineBreakStyle style, TSaveFormat format) {
    if (style != TLineBreakStyle::LineSeparator) return BufferSequence(style);
    // U+2028 is written as itself only into Unicode files; an ANSI file of that style gets CR LF.
    if (format == TSaveFormat::sfUnicode) return {"\xE2\x80\xA8", kLineSeparator};
    return {"\r\n", kCR | kLF};
}

struct TSplit {
    TLineBreakStyle style;
    std::optional<QByteArray> rewritten;  // nothing when the text has the buffer's breaks
};

TSplit SplitFileLines(QByteArrayView text) {
    const TBreakScan scan = ScanBreaks<TGrammar::File>(text);
    const TLineBreakStyle style = StyleOf(scan.kinds);
    return {style, WithBreaks<TGrammar::File>(text, scan, BufferSequence(style))};
}

TDecodedText FromConverted(QByteArray text, TSaveFormat format) {
    TSplit split = SplitFileLines(text);
    // text is a fresh conversion, so it is moved into the result when no break is rewritten.
    return {split.rewritten ? std::move(*split.rewritten) : std::move(text), format, split.style};
}

// `shared`, when given, holds the bytes of `file`.
TDecodedText FromPassThrough(QByteArrayView file, const QByteArray* shared) {
    TSplit split = SplitFileLines(file);
    if (split.rewritten) return {std::move(*split.rewritten), TSaveFormat::sfAnsi, split.style};
    // Copying *shared shares its bytes instead of making a second copy of the file.
    return {shared ? *shared : file.toByteArray(), TSaveFormat::sfAnsi, split.style};
}

bool StartsWith(QByteArrayView file, char first, char second) {
    return file.size() >= 2 && file[0] == first && file[1] == second;
}

QByteArray Utf16FileToUtf8(QByteArrayView file, TUnitOrder order) {
    // Skips the two-byte mark; the integer halving drops an odd last byte.
    return Utf16ToUtf8(file.data() + 2, (file.size() - 2) / 2, order,
                       TLoneSurrogate::GeneralisedForm);
}

QByteArray Utf8ToUtf16File(QByteArrayView text) {
    // Two bytes per UTF-8 byte suffice, since each UTF-8 byte yields at most one UTF-16 unit. E.g.
    // "é" is 2 UTF-8 bytes, so 2 + 4 bytes are reserved; one unit is written and the file is
    // resized to 4.
    QByteArray file(2 + 2 * text.size(), Qt::Uninitialized);
    file[0] = '\xFF';
    file[1] = '\xFE';
    auto* units = reinterpret_cast<char16_t*>(file.data() + 2);
    const qsizetype count = Utf8ToUtf16(text, TSurrogateForm::AsUnit, units);
    // Units are written in host order and swapped in place on big-endian hosts, since the file
    // after FF FE is little-endian.
    if (NativeUnitOrder() == TUnitOrder::BigEndian) qToLittleEndian<quint16>(units, count, units);
    file.resize(2 + 2 * count);
    file.squeeze();
    return file;
}

TDecodedText Decode(QByteArrayView file, const QByteArray* shared, const TCodePage& codePage) {
    // The byte-order mark wins over the code page: FF FE is little-endian, FE FF big-endian.
    if (StartsWith(file, '\xFF', '\xFE'))
        return FromConverted(Utf16FileToUtf8(file, TUnitOrder::LittleEndian),
                             TSaveFormat::sfUnicode);
    if (StartsWith(file, '\xFE', '\xFF'))
        return FromConverted(Utf16FileToUtf8(file, TUnitOrder::BigEndian), TSaveFormat::sfUnicode);
    // A UTF-8 code page needs no conversion, only the break rewrite.
    if (codePage.IsUtf8()) return FromPassThrough(file, shared);
    return FromConverted(codePage.ToUtf8(file), TSaveFormat::sfAnsi);
}

// `shared`, when given, holds the bytes of `buffer`.
QByteArray Encode(QByteArrayView buffer, const QByteArray* shared, TSaveFormat format,
                  TLineBreakStyle style, const TCodePage& codePage) {
    // The buffer grammar splits only at CR LF, CR and LF, so a U+2028 in the buffer stays a
    // character.
    const TBreakScan scan = ScanBreaks<TGrammar::Buffer>(buffer);
    std::optional<QByteArray> rewritten =
        WithBreaks<TGrammar::Buffer>(buffer, scan, FileSequence(style, format));
    const QByteArrayView text = rewritten ? QByteArrayView(*rewritten) : buffer;
    // Unicode output ignores the code page.
    if (format == TSaveFormat::sfUnicode) return Utf8ToUtf16File(text);
    if (!codePage.IsUtf8()) return codePage.FromUtf8(text);
    // rewritten is owned here, so it is moved out, not copied.
    if (rewritten) return std::move(*rewritten);
    return shared ? *shared : buffer.toByteArray();
}

}  // namespace

// The view wraps a string literal, so the pointer stays valid and the sequence is NUL-terminated.
const char* BufferLineBreak(TLineBreakStyle style) {
    return BufferSequence(style).bytes.data();
}

TDecodedText DecodeTextFile(QByteArrayView file, const TCodePage& codePage) {
    // With no QByteArray to share, the pass-through path copies the view.
    return Decode(file, nullptr, codePage);
}

TDecodedText DecodeTextFile(const QByteArray& file, const TCodePage& codePage) {
    // Passing the file itself lets an unchanged UTF-8 file come back as a shared copy.
    return Decode(file, &file, codePage);
}

QByteArray EncodeTextFile(QByteArrayView buffer, TSaveFormat format, TLineBreakStyle style,
                          const TCodePage& codePage) {
    return Encode(buffer, nullptr, format, style, codePage);
}

QByteArray EncodeTextFile(const QByteArray& buffer, TSaveFormat format, TLineBreakStyle style,
                          const TCodePage& codePage) {
    return Encode(buffer, &buffer, format, style, codePage);
}
