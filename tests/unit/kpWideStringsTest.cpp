#include "kpcl/kpcl_WideStrings.h"

#include <gtest/gtest.h>

#include <QFile>

#include <array>
#include <string>

namespace {

QString Q(std::u16string_view text) {
    return QStringView(text.data(), qsizetype(text.size())).toString();
}

// Runs a transform on a text it owns alone (rewritten in place) and on one that is still
// shared (the original must stay as it was); both must give the same result, returned as
// std::u16string so that a failure prints it.
template <typename Transform>
std::u16string Transformed(Transform transform, std::u16string_view text) {
    const QString original = Q(text);
    const QString fromShared = transform(original);
    EXPECT_EQ(original.toStdU16String(), text);
    EXPECT_EQ(transform(Q(text)), fromShared);
    return fromShared.toStdU16String();
}

std::u16string Transformed(QString (*transform)(QString), std::u16string_view text) {
    return Transformed([transform](QString t) { return transform(std::move(t)); }, text);
}

std::u16string Transformed(QString (*transform)(QString, quint8), std::u16string_view text,
                           quint8 count) {
    return Transformed([=](QString t) { return transform(std::move(t), count); }, text);
}

struct TextCase {
    std::u16string_view text;
    std::u16string_view expected;
};

TEST(kpWideStringsCase, SwapCaseMapsUnitByUnit) {
    const TextCase cases[] = {
        {u"Straße 1A", u"sTRAßE 1a"},  // no single upper-case unit for ß
        {u"Hallo", u"hALLO"},
        {u"ǅ ǆ Ǆ", u"Ǆ Ǆ ǆ"},  // title case has an upper-case mapping
        {u"ıİ", u"Ii"},
        {u"\xD83D\xDE00x\xDC41", u"\xD83D\xDE00X\xDC41"},  // surrogate halves unchanged
        {u"", u""},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(Transformed(kpWideStrings::SwapCase, text), expected);
}

TEST(kpWideStringsCase, CapitalizeStartsWordsAfterDelimitersOnly) {
    const TextCase cases[] = {
        {u"hello WORLD, it's a test.x", u"Hello World, It's A Test.X"},
        {u"hello-world", u"Hello-world"},
        {u"o'neil", u"O'neil"},
        {u"x.y/z", u"X.Y/Z"},
        {u"3RD place", u"3rd Place"},
        {u"eins\r\nzwei\nDREI", u"Eins\r\nZwei\nDrei"},
        {u"  (a)b [c]d", u"  (A)B [c]d"},          // of the brackets only parentheses delimit
        {u"ÄRGER\u00A0ÜBER", u"Ärger\u00A0über"},  // the no-break space is no delimiter
        {u"\xDC41x y", u"\xDC41x Y"},
        {u"", u""},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(Transformed(kpWideStrings::Capitalize, text), expected);
}

TEST(kpWideStringsCase, UpperAndLowerCaseKeepTheLength) {
    EXPECT_EQ(Transformed(kpWideStrings::UpperCase, u"straße ǆ 1\xD801\xDC28"),
              u"STRAßE Ǆ 1\xD801\xDC28");
    EXPECT_EQ(Transformed(kpWideStrings::LowerCase, u"STRAẞE ǅ İ\xD801\xDC00"),
              u"straße ǆ i\xD801\xDC00");
}

struct CountCase {
    std::u16string_view text;
    quint8 count;
    std::u16string_view expected;
};

TEST(kpWideStringsTabs, TabsToSpacesIgnoresColumns) {
    const CountCase cases[] = {
        {u"a\tb", 4, u"a    b"},
        {u"a\t\tb", 4, u"a        b"},
        {u"abc\td\n\t", 2, u"abc  d\n  "},
        {u"\t", 1, u" "},
        {u"", 4, u""},
    };
    for (const auto& [text, count, expected] : cases)
        EXPECT_EQ(Transformed(kpWideStrings::TabsToSpaces, text, count), expected);
}

TEST(kpWideStringsTabs, SpacesToTabsCutsRunsFromTheirStart) {
    const CountCase cases[] = {
        {u"a    b", 4, u"a\tb"},
        {u"a     b", 4, u"a\t b"},
        {u"a  b", 4, u"a  b"},
        {u"a        b", 4, u"a\t\tb"},
        {u"a   ", 4, u"a   "},
        {u"a      b", 4, u"a\t  b"},
        {u"  \n  x", 4, u"  \n  x"},  // runs never span a line break
        {u"      ", 4, u"\t  "},
        {u"\u00A0\u00A0", 1, u"\u00A0\u00A0"},
        {u"", 4, u""},
    };
    for (const auto& [text, count, expected] : cases)
        EXPECT_EQ(Transformed(kpWideStrings::SpacesToTabs, text, count), expected);
}

TEST(kpWideStringsTabs, LeadingSpacesToTabsRewritesOnlyTheIndent) {
    QStringList lines = {
        Q(u"        x"),
        Q(u"begin"),
        Q(u"     x"),                // remainder of one space stays
        Q(u"   x"),                  // fewer spaces than the count: unchanged
        Q(u"      "),                // a line of spaces only
        Q(u"\t    x"),               // a tab ends the leading run
        Q(u"\u00A0    x"),           // so does the no-break space
        Q(u"    Ω\xD83D\xDE00  a"),  // the rest of the line is kept as it is
        Q(u""),
    };
    kpWideStrings::LeadingSpacesToTabs(4, lines);
    const QStringList expected = {
        Q(u"\t\tx"), Q(u"begin"),   Q(u"\t x"),        Q(u"   x"),
        Q(u"\t  "),  Q(u"\t    x"), Q(u"\u00A0    x"), Q(u"\tΩ\xD83D\xDE00  a"),
        Q(u""),
    };
    EXPECT_EQ(lines, expected);
}

TEST(kpWideStringsWords, IsDelimiterExactlyForTheListedUnits) {
    std::array<bool, 0x10000> listed{};
    for (char16_t u = 0x00; u <= 0x13; ++u) listed[u] = true;
    for (char16_t u = 0x1A; u <= 0x20; ++u) listed[u] = true;
    for (char16_t u : u"(),./:;?\\") listed[u] = true;
    listed[0] = true;  // the string literal's terminator set it already
    for (std::size_t u = 0; u < listed.size(); ++u)
        EXPECT_EQ(kpWideStrings::IsDelimiter(char16_t(u)), listed[u]) << std::hex << u;
}

TEST(kpWideStringsWords, CountWordsCountsRunsOfNonDelimiters) {
    const std::pair<std::u16string_view, int> cases[] = {
        {u"Hallo Welt", 2}, {u"a,b;c", 3},    {u"x!y", 1},   {u"end.", 1},
        {u"", 0},           {u" \t.\r\n", 0}, {u"  a  ", 1}, {u"a-b \u00A0c\xDC80", 2},
    };
    for (const auto& [text, words] : cases)
        EXPECT_EQ(kpWideStrings::CountWords(QStringView(text.data(), qsizetype(text.size()))),
                  words)
            << QStringView(text.data(), qsizetype(text.size())).toString().toStdString();
}

TEST(kpWideStringsWords, CountWordsWalksTextsBeyond16BitPositions) {
    QString text;
    for (int i = 0; i < 25000; ++i) text += u"ab, ";
    text += u"z";
    ASSERT_EQ(text.size(), 100001);
    EXPECT_EQ(kpWideStrings::CountWords(text), 25001);
}

// The simple case mappings (fields 12 and 13) of every code point of the Basic Multilingual
// Plane, from the Unicode Character Database as Debian's unicode-data package installs it.
TEST(kpWideStringsCase, EveryBmpUnitMapsAsTheUnicodeCharacterDatabaseSays) {
    QFile file(QStringLiteral("/usr/share/unicode/UnicodeData.txt"));
    if (!file.open(QIODevice::ReadOnly))
        GTEST_SKIP() << "/usr/share/unicode/UnicodeData.txt is missing (Debian package "
                        "unicode-data); the case mappings were not compared";

    std::array<char16_t, 0x10000> upper, lower;
    for (std::size_t u = 0; u < upper.size(); ++u) upper[u] = lower[u] = char16_t(u);
    while (!file.atEnd()) {
        const QList<QByteArray> fields = file.readLine().split(';');
        ASSERT_GE(fields.size(), 14);
        const uint code = fields[0].toUInt(nullptr, 16);
        if (code > 0xFFFF) break;
        if (!fields[12].isEmpty()) upper[code] = char16_t(fields[12].toUInt(nullptr, 16));
        if (!fields[13].isEmpty()) lower[code] = char16_t(fields[13].toUInt(nullptr, 16));
    }

    int wrong = 0;
    for (std::size_t u = 0; u < upper.size() && wrong < 20; ++u) {
        const char16_t unit = char16_t(u);
        const bool same =
            kpWideStrings::ToUpper(unit) == upper[u] && kpWideStrings::ToLower(unit) == lower[u];
        if (!same) ++wrong;
        EXPECT_TRUE(same) << std::hex << "U+" << u << ": upper "
                          << int(kpWideStrings::ToUpper(unit)) << " lower "
                          << int(kpWideStrings::ToLower(unit)) << ", database " << int(upper[u])
                          << " " << int(lower[u]);
    }
}

}  // namespace
