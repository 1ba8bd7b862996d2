#pragma once
// What the code page service asks of the operating system's converter; one implementation
// per system (CodePage_posix.cpp with iconv, CodePage_win32.cpp with the Win32 calls).

#include <QByteArray>
#include <QByteArrayView>
#include <array>
#include <optional>

#include "core/Utf8.h"

namespace codepage_system {

inline constexpr char32_t kUndefinedByte = 0xFFFFFFFF;

// The character set of the user's locale, as the converter names it.
QByteArray LocaleCharacterSet();

bool IsKnown(const QByteArray& name);

// The character of every byte (kUndefinedByte where the code page defines none), or
// nothing when a byte can start a sequence of several bytes.
std::optional<std::array<char32_t, 256>> ByteTable(const QByteArray& name);

// A byte that is no character of the code page is kept in UTF-8 text as the 3-byte form of
// the surrogate U+DC00 + byte (ED B0 80 to ED B3 BF). No character has such a form, so
// escaped bytes are never mistaken for one, also where several stand side by side and their
// plain bytes would happen to spell a character.
inline constexpr char32_t kByteEscapeBase = 0xDC00;

inline bool IsByteEscape(char32_t unit) {
    return unit >= kByteEscapeBase && unit <= kByteEscapeBase + 0xFF;
}

inline void AppendByteEscape(QByteArray& utf8, unsigned char byte) {
    char bytes[3];
    utf8.append(bytes, utf8::Put(bytes, kByteEscapeBase + byte) - bytes);
}

// The byte a sequence of UTF-8 text stands for when it is a byte escape.
inline std::optional<char> EscapedByte(const utf8::TStep& step) {
    if (step.kind != utf8::TSequence::SurrogateForm || !IsByteEscape(step.codePoint))
        return std::nullopt;
    return char(step.codePoint - kByteEscapeBase);
}

// Whole-text conversions for code pages of more than one byte per character. A byte the
// converter refuses becomes its byte escape; from UTF-8, a byte escape and a byte that is not
// valid UTF-8 are written as their byte, and a character the code page cannot represent
// (a lone surrogate included) as '?'.
QByteArray MultiByteToUtf8(const QByteArray& name, QByteArrayView bytes);
QByteArray Utf8ToMultiByte(const QByteArray& name, QByteArrayView utf8);

}  // namespace codepage_system
