#pragma once
// Text transforms on UTF-16 code units: class methods only, never instantiated. Every
// operation looks at one code unit at a time; a surrogate half is neither a delimiter nor
// changed by case mapping. Counts of spaces per tab are at least 1; a count of 0 leaves the
// text as it is. The transforms take their text by value: a caller that hands over its only
// copy (std::move) has it rewritten in its own buffer where the length allows.

#include <QString>
#include <QStringList>
#include <QStringView>

class kpWideStrings {
  public:
    kpWideStrings() = delete;

    // Upper-case units become lower case and all others are upper-cased where they can be.
    static QString SwapCase(QString text);
    // Lower-cases the text, then upper-cases its first unit and every non-delimiter that
    // follows a delimiter.
    static QString Capitalize(QString text);
    // Every tab becomes exactly `count` spaces, whatever its column.
    static QString TabsToSpaces(QString text, quint8 count);
    // Every run of spaces is cut from its start into groups of `count`, each becoming one
    // tab; a shorter remainder stays as spaces.
    static QString SpacesToTabs(QString text, quint8 count);
    // Control characters U+0000-U+0013 and U+001A-U+001F, space and ( ) , . / : ; ? \ .
    static bool IsDelimiter(char16_t unit) {
        constexpr quint64 kBelow64 = 0x000F'FFFFull | 0xFC00'0000ull | 1ull << 0x20 | 3ull << 0x28 |
                                     1ull << 0x2C | 3ull << 0x2E | 3ull << 0x3A | 1ull << 0x3F;
        return unit < 64 ? (kBelow64 >> unit) & 1 : unit == u'\\';
    }
    // Number of maximal runs of non-delimiters.
    static qint32 CountWords(QStringView text);
    // In each line, the leading run of spaces (U+0020 only) is cut into groups of `count`,
    // each becoming one tab; a shorter remainder stays as spaces before the rest of the line.
    static void LeadingSpacesToTabs(quint8 count, QStringList& lines);

    // The system's simple case mappings, one unit to one unit.
    static char16_t ToUpper(char16_t unit);
    static char16_t ToLower(char16_t unit);
    static QString UpperCase(QString text);
    static QString LowerCase(QString text);
};
