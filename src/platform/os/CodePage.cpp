#include "platform/os/CodePage.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <vector>

#include <QFile>

#include "core/Utf16Codec.h"
#include "core/Utf16View.h"
#include "core/Utf8.h"
#include "platform/os/CodePageSystem.h"

struct TSingleByteTables {
    std::array<char16_t, 256> unicode;
    std::array<uint32_t, 256> utf8;  // the UTF-8 bytes of each byte's character, first byte low
    std::array<uint8_t, 256> utf8Length;
    std::array<uint8_t, 0x10000> fromUnicode;  // the byte of each BMP character, else '?'
    uint8_t defaultChar;
    bool asciiIdentity;  // bytes below 0x80 are ASCII, so ASCII runs can be copied
    bool hasUndefined;   // some byte is no character and is read as its escape
};

namespace {

bool IsUtf8Name(const QByteArray& name) {
    QByteArray key = name.toUpper();
    key.removeIf([](char c) { return c == '-' || c == '_' || c == ' '; });
    static const QByteArray passThrough[] = {"UTF8",    "CP65001", "65001",        "ASCII",
                                             "USASCII", "646",     "ANSIX3.41968", "ISO646US"};
    return std::find(std::begin(passThrough), std::end(passThrough), key) != std::end(passThrough);
}

bool FitsOneUnit(const std::array<char32_t, 256>& table) {
    return std::all_of(table.begin(), table.end(), [](char32_t c) {
        return c == codepage_system::kUndefinedByte || (c < 0x10000 && (c < 0xD800 || c > 0xDFFF));
    });
}

// `character` is the byte's escape when the code page leaves the byte undefined.
void SetCharacter(TSingleByteTables& tables, int byte, char32_t character) {
    tables.unicode[byte] = char16_t(character);
    char bytes[4] = {};
    tables.utf8Length[byte] = uint8_t(utf8::Put(bytes, character) - bytes);
    std::memcpy(&tables.utf8[byte], bytes, 4);
    tables.fromUnicode[character] = uint8_t(byte);
}

std::shared_ptr<const TSingleByteTables> BuildTables(const std::array<char32_t, 256>& table) {
    using codepage_system::kByteEscapeBase;
    auto tables = std::make_shared<TSingleByteTables>();
    tables->fromUnicode.fill('?');
    for (int byte = 0; byte < 256; ++byte) tables->fromUnicode[kByteEscapeBase + byte] = byte;
    tables->hasUndefined = false;
    // Of two bytes with the same character (ARMSCII-8 has its own parentheses beside the
    // ASCII ones) the first keeps it and the other is read as a kept byte, so that both are
    // written back as they were.
    std::vector<bool> taken(0x10000);
    for (int byte = 0; byte < 256; ++byte) {
        const char32_t character = table[byte];
        const bool undefined = character == codepage_system::kUndefinedByte || taken[character];
        if (!undefined) taken[character] = true;
        tables->hasUndefined |= undefined;
        SetCharacter(*tables, byte, undefined ? kByteEscapeBase + byte : character);
    }
    tables->defaultChar = tables->fromUnicode['?'];
    tables->asciiIdentity = true;
    for (int byte = 0; byte < 0x80; ++byte) tables->asciiIdentity &= tables->unicode[byte] == byte;
    return tables;
}

qsizetype Utf8SizeOf(const TSingleByteTables& tables, QByteArrayView ansi) {
    auto p = reinterpret_cast<const unsigned char*>(ansi.data());
    const auto end = p + ansi.size();
    qsizetype size = 0;
    if (tables.asciiIdentity) {
        for (; end - p >= 16; p += 16) {
            size += 16;
            for (unsigned high = utf8::HighBytes16(p); high; high &= high - 1)
                size += tables.utf8Length[p[std::countr_zero(high)]] - 1;
        }
    }
    for (; p < end; ++p) size += tables.utf8Length[*p];
    return size;
}

// Every byte through the table, without a branch on the length of its character.
const unsigned char* PutUtf8(const TSingleByteTables& tables, const unsigned char* p,
                             const unsigned char* end, char*& out) {
    for (; p < end; ++p) {
        std::memcpy(out, &tables.utf8[*p], 4);
        out += tables.utf8Length[*p];
    }
    return p;
}

// A block of 16 bytes already copied to out: each byte marked in `high` gets its character,
// and the bytes behind it are copied again after that. Needs 16 more bytes after the block.
// Returns the end of the block's characters.
char* PutMixedBlock(const TSingleByteTables& tables, const unsigned char* p, unsigned high,
                    char* out) {
    qsizetype shift = 0;
    for (; high; high &= high - 1) {
        const int k = std::countr_zero(high);
        std::memcpy(out + k + shift, &tables.utf8[p[k]], 4);
        shift += tables.utf8Length[p[k]] - 1;
        utf8::CopyBlock16(p + k + 1, out + k + 1 + shift);
    }
    return out + 16 + shift;
}

// The byte of the escape at p, or -1 when no escape starts there.
int EscapedByteAt(const char* p, const char* end) {
    if (end - p < 3 || p[0] != '\xED') return -1;
    const auto b1 = static_cast<unsigned char>(p[1]), b2 = static_cast<unsigned char>(p[2]);
    if (b1 < 0xB0 || b1 > 0xB3 || (b2 & 0xC0) != 0x80) return -1;
    return ((b1 & 0x03) << 6) | (b2 & 0x3F);
}

// Whether the byte of the escape at p, written plain, would be a byte that is not valid UTF-8
// by itself. Only escaped continuation bytes can follow it to form a sequence: everything
// else in a converted text starts a character or is an escape.
bool StandsAlone(const char* p, const char* end) {
    unsigned char sequence[4] = {static_cast<unsigned char>(EscapedByteAt(p, end))};
    if (sequence[0] < 0x80) return false;
    int length = 1;
    for (const char* q = p + 3; length < 4; q += 3) {
        const int next = EscapedByteAt(q, end);
        if (next < 0 || (next & 0xC0) != 0x80) break;
        sequence[length++] = static_cast<unsigned char>(next);
    }
    return utf8::Next(sequence, sequence + length).kind == utf8::TSequence::Invalid;
}

// A converted text in which every byte that is no character is escaped: each escape whose
// byte cannot combine with what follows becomes the plain byte, which the editor shows as
// one byte and the UTF-16 view as U+DC00 + byte, like any byte that is not UTF-8. The
// escapes that stay are those of bytes that would otherwise read as (part of) a character.
QByteArray WithPlainBytes(QByteArray text) {
    const char* p = text.constData();
    const char* const end = p + text.size();
    const char* copied = p;
    QByteArray result;
    while ((p = static_cast<const char*>(std::memchr(p, '\xED', end - p)))) {
        if (EscapedByteAt(p, end) < 0 || !StandsAlone(p, end)) {
            p += 1;
            continue;
        }
        if (result.isNull()) result.reserve(text.size());
        result.append(copied, p - copied).append(char(EscapedByteAt(p, end)));
        p += 3;
        copied = p;
    }
    if (result.isNull()) return text;
    result.append(copied, end - copied);
    return result;
}

QByteArray SingleByteToUtf8(const TSingleByteTables& tables, QByteArrayView ansi) {
    const qsizetype size = Utf8SizeOf(tables, ansi);
    QByteArray utf8(size + 3, Qt::Uninitialized);  // each character is stored 4 bytes wide
    auto p = reinterpret_cast<const unsigned char*>(ansi.data());
    const auto end = p + ansi.size();
    char* out = utf8.data();
    for (; tables.asciiIdentity && end - p >= 32; p += 16) {
        const unsigned high = utf8::CopyBlock16(p, out);
        out = high ? PutMixedBlock(tables, p, high, out) : out + 16;
    }
    PutUtf8(tables, p, end, out);
    utf8.resize(size);
    return tables.hasUndefined ? WithPlainBytes(std::move(utf8)) : utf8;
}

// Writes the byte for the sequence at p; returns the position after the sequence.
const unsigned char* PutAnsi(const TSingleByteTables& tables, const unsigned char* p,
                             const unsigned char* end, char*& out) {
    const utf8::TStep step = utf8::Next(p, end);
    if (step.kind == utf8::TSequence::Invalid)
        *out++ = char(*p);
    else if (step.kind == utf8::TSequence::Valid && step.codePoint < 0x10000)
        *out++ = char(tables.fromUnicode[step.codePoint]);
    else if (const std::optional<char> escaped = codepage_system::EscapedByte(step))
        *out++ = *escaped;
    else
        *out++ = char(tables.defaultChar);
    return p + step.length;
}

// Converts the sequences from p up to at least blockEnd; the last may end beyond it.
const unsigned char* PutAnsiBlock(const TSingleByteTables& tables, const unsigned char* p,
                                  const unsigned char* blockEnd, const unsigned char* end,
                                  char*& out) {
    while (p < blockEnd) {
        if (*p < 0x80)
            *out++ = char(tables.fromUnicode[*p++]);
        else
            p = PutAnsi(tables, p, end, out);
    }
    return p;
}

// A block of 16 bytes already copied to out: each 2- or 3-byte sequence marked in `high`
// becomes its byte and the bytes behind it are copied again right after it. Stops at the
// first byte that starts no such sequence. Needs 32 more bytes after p. Returns where it
// stopped: the end of the block (or of a sequence straddling it), or earlier.
const unsigned char* PutShortSequences(const TSingleByteTables& tables, const unsigned char* p,
                                       unsigned high, char*& out) {
    int shift = 0;  // bytes taken minus bytes written so far
    int blockEnd = 16;
    while (high) {
        const int k = std::countr_zero(high);
        char32_t codePoint;
        const int length = utf8::ShortSequence(p + k, codePoint);
        if (length == 0) {
            out += k - shift;
            return p + k;
        }
        out[k - shift] = char(tables.fromUnicode[codePoint]);
        shift += length - 1;
        utf8::CopyBlock16(p + k + length, out + k + length - shift);
        high &= ~0u << (k + length);
        blockEnd = std::max(blockEnd, k + length);
    }
    out += blockEnd - shift;
    return p + blockEnd;
}

QByteArray Utf8ToSingleByte(const TSingleByteTables& tables, QByteArrayView utf8) {
    QByteArray ansi(utf8.size(), Qt::Uninitialized);
    auto p = reinterpret_cast<const unsigned char*>(utf8.data());
    const auto end = p + utf8.size();
    char* out = ansi.data();
    while (tables.asciiIdentity && end - p >= 48) {
        const unsigned high = utf8::CopyBlock16(p, out);
        if (high == 0) {
            p += 16;
            out += 16;
            continue;
        }
        const unsigned char* const blockEnd = p + 16;
        p = PutShortSequences(tables, p, high, out);
        if (p < blockEnd) p = PutAnsiBlock(tables, p, blockEnd, end, out);
    }
    PutAnsiBlock(tables, p, end, end, out);
    ansi.resize(out - ansi.data());
    ansi.squeeze();
    return ansi;
}

QString SingleByteToUnicode(const TSingleByteTables& tables, QByteArrayView ansi) {
    QString text(ansi.size(), Qt::Uninitialized);
    auto* out = reinterpret_cast<char16_t*>(text.data());
    for (const char byte : ansi) *out++ = tables.unicode[static_cast<unsigned char>(byte)];
    return text;
}

QByteArray UnicodeToSingleByte(const TSingleByteTables& tables, QStringView text) {
    QByteArray ansi(text.size(), Qt::Uninitialized);
    char* out = ansi.data();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i].unicode();
        if (!QChar::isSurrogate(unit) || codepage_system::IsByteEscape(unit)) {
            *out++ = char(tables.fromUnicode[unit]);
            continue;
        }
        const bool pair =
            QChar::isHighSurrogate(unit) && i + 1 < text.size() && text[i + 1].isLowSurrogate();
        i += pair ? 1 : 0;
        *out++ = char(tables.defaultChar);
    }
    ansi.resize(out - ansi.data());
    return ansi;
}

// The escapes of refused bytes become U+DC00 + byte.
QString MultiByteToUnicode(const QByteArray& name, QByteArrayView ansi) {
    const QByteArray utf8 = codepage_system::MultiByteToUtf8(name, ansi);
    QString text(utf8.size(), Qt::Uninitialized);
    text.resize(
        Utf8ToUtf16(utf8, TSurrogateForm::AsUnit, reinterpret_cast<char16_t*>(text.data())));
    return text;
}

// U+DC00 + byte becomes its escape and so the byte.
QByteArray UnicodeToMultiByte(const QByteArray& name, QStringView text) {
    const QByteArray utf8 = Utf16ToUtf8(reinterpret_cast<const char*>(text.utf16()), text.size(),
                                        NativeUnitOrder(), TLoneSurrogate::GeneralisedForm);
    return codepage_system::Utf8ToMultiByte(name, utf8);
}

// Whether ASCII text is itself in the code page, as in every 8-bit code page. UTF-16 and
// UTF-32 are not: their files would begin with a byte-order mark and read back as Unicode.
bool KeepsAscii(const QByteArray& name) {
    const QByteArray ascii = "\r\n\t !\"#%&'()*,-./0123456789:;<=>?ABCXYZ[]_abcxyz{|}";
    return codepage_system::Utf8ToMultiByte(name, ascii) == ascii &&
           codepage_system::MultiByteToUtf8(name, ascii) == ascii;
}

}  // namespace

TCodePage::TCodePage(TKind kind, QByteArray name, std::shared_ptr<const TSingleByteTables> tables)
    : kind_(kind), name_(std::move(name)), tables_(std::move(tables)) {}

const TCodePage& TCodePage::Current() {
    static const TCodePage current = FromEnvironment();
    return current;
}

TCodePage TCodePage::FromEnvironment() {
    const QByteArray chosen = qgetenv("KESTRAPAD_CODEPAGE");
    return FromName(chosen.isEmpty() ? codepage_system::LocaleCharacterSet() : chosen);
}

TCodePage TCodePage::FromName(const QByteArray& iconvName) {
    if (IsUtf8Name(iconvName) || !codepage_system::IsKnown(iconvName))
        return TCodePage(TKind::Utf8, "UTF-8", nullptr);
    const auto table = codepage_system::ByteTable(iconvName);
    if (table && FitsOneUnit(*table))
        return TCodePage(TKind::SingleByte, iconvName, BuildTables(*table));
    if (!KeepsAscii(iconvName)) return TCodePage(TKind::Utf8, "UTF-8", nullptr);
    return TCodePage(TKind::MultiByte, iconvName, nullptr);
}

QString TCodePage::ToUnicode(QByteArrayView ansi) const {
    if (kind_ == TKind::SingleByte) return SingleByteToUnicode(*tables_, ansi);
    if (kind_ == TKind::MultiByte) return MultiByteToUnicode(name_, ansi);
    return BufferToUtf16(ansi);
}

QByteArray TCodePage::FromUnicode(QStringView text) const {
    if (kind_ == TKind::SingleByte) return UnicodeToSingleByte(*tables_, text);
    if (kind_ == TKind::MultiByte) return UnicodeToMultiByte(name_, text);
    return Utf16ToBuffer(text);
}

QByteArray TCodePage::ToUtf8(QByteArrayView ansi) const {
    if (kind_ == TKind::SingleByte) return SingleByteToUtf8(*tables_, ansi);
    if (kind_ == TKind::MultiByte)
        return WithPlainBytes(codepage_system::MultiByteToUtf8(name_, ansi));
    return ansi.toByteArray();
}

QByteArray TCodePage::FromUtf8(QByteArrayView utf8) const {
    if (kind_ == TKind::SingleByte) return Utf8ToSingleByte(*tables_, utf8);
    if (kind_ == TKind::MultiByte) return codepage_system::Utf8ToMultiByte(name_, utf8);
    return utf8.toByteArray();
}

QString FileNameFromBytes(QByteArrayView name) {
    return TCodePage::Current().ToUnicode(name);
}

QByteArray FileNameToBytes(QStringView name) {
    return TCodePage::Current().FromUnicode(name);
}

QString FileNameFromQt(const QString& name) {
    return FileNameFromBytes(QFile::encodeName(name));
}
