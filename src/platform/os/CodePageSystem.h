#pragma once
// What the code page service asks of the operating system's converter; one implementation
// per system (CodePage_posix.cpp with iconv, CodePage_win32.cpp with the Win32 calls).

#include <QByteArray>
#include <QByteArrayView>
#include <array>
#include <optional>

namespace codepage_system {

inline constexpr char32_t kUndefinedByte = 0xFFFFFFFF;

// The character set of the user's locale, as the converter names it.
QByteArray LocaleCharacterSet();

bool IsKnown(const QByteArray& name);

// The character of every byte (kUndefinedByte where the code page defines none), or
// nothing when a byte can start a sequence of several bytes.
std::optional<std::array<char32_t, 256>> ByteTable(const QByteArray& name);

// Whole-text conversions for code pages of more than one byte per character. A byte the
// converter refuses passes as that byte; a character it cannot represent becomes '?'.
QByteArray MultiByteToUtf8(const QByteArray& name, QByteArrayView bytes);
QByteArray Utf8ToMultiByte(const QByteArray& name, QByteArrayView utf8);

}  // namespace codepage_system
