/*
 * Implements the converter service with the Win32 code-page calls, which know code pages only by
 * number, so each entry point first turns the name into one with CodePageNumber. Reading into
 * UTF-8 goes one character at a time: CharacterLength checks whether the next one or two bytes
 * form a valid character, and AppendCharacter writes that character or a byte escape. Writing from
 * UTF-8 steps through the text with utf8::Next and converts each valid character alone. Escapes
 * and invalid bytes are written as their byte, anything the code page lacks as '?'.
 */
#include <windows.h>

#include <QByteArray>
#include <QString>
#include <vector>

#include "core/Utf8.h"
#include "platform/os/CodePageSystem.h"

namespace {

// "CP1252", "1252" or "WINDOWS-1252" name code page 1252; "UTF-8" is CP_UTF8. The code page
// of the thread's locale (CP_THREAD_ACP) is named "CP" + its number.
UINT CodePageNumber(const QByteArray& name) {
    QByteArray digits = name.toUpper();
    // Strips one prefix: "WINDOWS-1252" and "CP1252" both leave "1252".
    for (const char* prefix : {"WINDOWS-", "CP"})
        if (digits.startsWith(prefix)) digits = digits.mid(qstrlen(prefix));
    if (digits == "UTF-8" || digits == "UTF8") return CP_UTF8;
    bool ok = false;
    const UINT number = digits.toUInt(&ok);
    // 0 for anything not numeric, which IsKnown treats as unknown.
    return ok ? number : 0;
}

// Sizes the result with a first call, then fills it with a second. A failed conversion gives an
// empty vector, so with MB_ERR_INVALID_CHARS an empty result means the bytes were refused.
std::vector<wchar_t> ToWide(UINT codePage, QByteArrayView bytes, DWORD flags) {
    const int count =
        MultiByteToWideChar(codePage, flags, bytes.data(), int(bytes.size()), nullptr, 0);
    std::vector<wchar_t> wide(count > 0 ? count : 0);
    if (count > 0)
        MultiByteToWideChar(codePage, flags, bytes.data(), int(bytes.size()), wide.data(), count);
    return wide;
}

// The same two-call pattern towards the code page, with default flags.
QByteArray FromWide(UINT codePage, const wchar_t* wide, int count) {
    const int size = WideCharToMultiByte(codePage, 0, wide, count, nullptr, 0, nullptr, nullptr);
    QByteArray bytes(size > 0 ? size : 0, Qt::Uninitialized);
    if (size > 0)
        WideCharToMultiByte(codePage, 0, wide, count, bytes.data(), size, nullptr, nullptr);
    return bytes;
}

// The length of the character at `bytes` (1 or 2), or 0 when the byte starts none.
int CharacterLength(UINT codePage, QByteArrayView bytes) {
    const int firstLength = IsDBCSLeadByteEx(codePage, BYTE(bytes[0])) ? 2 : 1;
    // A lead byte at the end of the input starts no whole character, so it is escaped.
    if (firstLength > bytes.size()) return 0;
    const auto wide = ToWide(codePage, bytes.first(firstLength), MB_ERR_INVALID_CHARS);
    return wide.empty() ? 0 : firstLength;
}

// Converts one character or one refused byte; the caller moves on by the returned length.
int AppendCharacter(UINT codePage, QByteArrayView rest, QByteArray& utf8) {
    const int length = CharacterLength(codePage, rest);
    if (length == 0) {
        codepage_system::AppendByteEscape(utf8, BYTE(rest[0]));
        return 1;
    }
    const auto wide = ToWide(codePage, rest.first(length), 0);
    // The accepted bytes go to UTF-16 and from there to UTF-8.
    utf8.append(FromWide(CP_UTF8, wide.data(), int(wide.size())));
    return length;
}

}  // namespace

namespace codepage_system {

QByteArray LocaleCharacterSet() {
    wchar_t digits[8] = {};
    GetLocaleInfoW(GetThreadLocale(), LOCALE_IDEFAULTANSICODEPAGE, digits, 8);
    // The locale's default ANSI code page comes as decimal digits; e.g. "1252" becomes "CP1252",
    // which CodePageNumber reads back.
    return "CP" + QString::fromWCharArray(digits).toLatin1();
}

bool IsKnown(const QByteArray& name) {
    const UINT number = CodePageNumber(name);
    return number != 0 && IsValidCodePage(number);
}

std::optional<std::array<char32_t, 256>> ByteTable(const QByteArray& name) {
    const UINT number = CodePageNumber(name);
    CPINFO info;
    // A MaxCharSize above 1 means a byte can start a longer character, so there is no table.
    if (!GetCPInfo(number, &info) || info.MaxCharSize != 1) return std::nullopt;
    std::array<char32_t, 256> table;
    for (int byte = 0; byte < 256; ++byte) {
        const char in = char(byte);
        wchar_t out[2];
        const int count = MultiByteToWideChar(number, MB_ERR_INVALID_CHARS, &in, 1, out, 2);
        // A byte the strict conversion refuses or turns into other than one UTF-16 unit counts as
        // undefined.
        table[byte] = count == 1 ? char32_t(out[0]) : kUndefinedByte;
    }
    return table;
}

// Character by character, so that a byte the code page refuses is kept as its escape.
QByteArray MultiByteToUtf8(const QByteArray& name, QByteArrayView bytes) {
    const UINT number = CodePageNumber(name);
    QByteArray utf8;
    utf8.reserve(bytes.size() + bytes.size() / 2);
    // Each step advances by 1 or 2 bytes, as AppendCharacter returns.
    for (qsizetype i = 0; i < bytes.size();) i += AppendCharacter(number, bytes.sliced(i), utf8);
    return utf8;
}

QByteArray Utf8ToMultiByte(const QByteArray& name, QByteArrayView utf8) {
    const UINT number = CodePageNumber(name);
    QByteArray bytes;
    bytes.reserve(utf8.size());
    auto p = reinterpret_cast<const unsigned char*>(utf8.data());
    const auto end = p + utf8.size();
    while (p < end) {
        const utf8::TStep step = utf8::Next(p, end);
        if (step.kind == utf8::TSequence::Invalid) {
            bytes.append(char(*p));
        } else if (const std::optional<char> escaped = EscapedByte(step)) {
            bytes.append(*escaped);
        } else {
            // A lone surrogate fails the strict conversion, leaves `wide` empty, and so becomes
            // '?'.
            const auto wide = ToWide(CP_UTF8, QByteArrayView(p, step.length), MB_ERR_INVALID_CHARS);
            BOOL defaulted = FALSE;
            char out[8];
            const int size = wide.empty() ? 0
                                          : WideCharToMultiByte(number, WC_NO_BEST_FIT_CHARS,
                                                                wide.data(), int(wide.size()), out,
                                                                sizeof out, nullptr, &defaulted);
            // WC_NO_BEST_FIT_CHARS with `defaulted` makes a character without an exact mapping a
            // '?' rather than a look-alike.
            bytes.append(size > 0 && !defaulted ? QByteArrayView(out, size) : "?");
        }
        p += step.length;
    }
    return bytes;
}

}  // namespace codepage_system
