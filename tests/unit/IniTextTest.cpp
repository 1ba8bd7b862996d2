/*
 * Tests the byte-level INI helpers: FindValue reads one key of one section from raw file bytes,
 * WithValue returns the whole text with one key set, and ParseInteger turns a value's text into an
 * int. Each is driven by a table of cases through a parameterized test, plus single tests for a 1
 * MiB line and for files full of stray bytes. Every expectation streams its input, so a failing
 * row shows which text it was.
 */
#include "settings/IniText.h"

#include <gtest/gtest.h>
#include <QString>

#include <string>

namespace {

using namespace std::string_literals;

// Builds the array from data and size, so the NUL bytes that the ""s literals carry stay in the
// text; building it from a plain char pointer would stop at the first NUL.
QByteArray Bytes(const std::string& s) {
    return QByteArray(s.data(), qsizetype(s.size()));
}

// One lookup: the raw text, the section and key asked for, and the value expected, or nullopt when
// the key must not be found.
struct ReadCase {
    std::string text;
    const char* section;
    const char* key;
    std::optional<QByteArray> expected;
};

class IniFindValue : public ::testing::TestWithParam<ReadCase> {};

TEST_P(IniFindValue, ReadsAsTheProfileFunctions) {
    const ReadCase& c = GetParam();
    EXPECT_EQ(ini::FindValue(Bytes(c.text), c.section, c.key), c.expected) << c.text;
}

using std::nullopt;

// Section and key names match without regard to case. Spaces and tabs around brackets, names and
// values are trimmed. A value in a matching pair of double or single quotes loses only the outer
// pair and keeps its inner spaces, while an unmatched or lone quote stays. Only the first '='
// splits the line. The first matching key wins, and only the first [s] block is searched. Keys
// before any header, ';' lines and an unclosed header never match. A bare CR ends a line, a NUL
// ends the value, and bytes that are not UTF-8 pass through.
INSTANTIATE_TEST_SUITE_P(
    Cases, IniFindValue,
    ::testing::Values(
        ReadCase{"[editor]\r\nfontname=Arial\r\n", "editor", "fontname", "Arial"},
        ReadCase{"[EDITOR]\nFontName=Arial\n", "editor", "fontname", "Arial"},
        ReadCase{"  [ editor ]  \n \t fontname  =   Arial Black \t\n", "editor", "fontname",
                 "Arial Black"},
        ReadCase{"[s]\nk=\"  a b  \"\n", "s", "k", "  a b  "},
        ReadCase{"[s]\nk= 'x' \n", "s", "k", "x"}, ReadCase{"[s]\nk=\"x'\n", "s", "k", "\"x'"},
        ReadCase{"[s]\nk=\"\"x\"\"\n", "s", "k", "\"x\""}, ReadCase{"[s]\nk=\"\n", "s", "k", "\""},
        ReadCase{"[s]\nk=a=b\n", "s", "k", "a=b"}, ReadCase{"[s]\nk=\n", "s", "k", ""},
        ReadCase{"[s]\nk=1\nk=2\n", "s", "k", "1"}, ReadCase{"[s]\nk=1\n[s]\nk=2\n", "s", "k", "1"},
        ReadCase{"[s]\nj=1\n[s]\nk=2\n", "s", "k", nullopt},
        ReadCase{"[t]\nk=1\n", "s", "k", nullopt},
        ReadCase{"[s]\nj=1\n[t]\nk=2\n", "s", "k", nullopt},
        ReadCase{"k=1\n[s]\n", "s", "k", nullopt}, ReadCase{"[s]\n;k=1\n", "s", "k", nullopt},
        ReadCase{"[s\nk=1\n", "s", "k", nullopt}, ReadCase{"[s]\rj=1\rk=2\r", "s", "k", "2"},
        ReadCase{"[s]\r\nk=1", "s", "k", "1"}, ReadCase{"[s]\nk=ab\0cd\n"s, "s", "k", "ab"},
        ReadCase{"\xff\xfe\0\x01[junk\n[s]\n\x80=\x81\nk=\xe4\n"s, "s", "k", "\xe4"},
        ReadCase{"", "s", "k", nullopt}));

// The 1 MiB line before the header shows that lookup has no line-length limit and goes on to read
// the lines after it.
TEST(IniFindValue, FindsAKeyAfterAHugeLine) {
    const QByteArray text = QByteArray(1 << 20, 'x') + "\n[s]\nk=1\n";
    EXPECT_EQ(ini::FindValue(text, "s", "k"), "1");
}

// One write: the text before it, the section and key, and the whole text expected afterwards.
struct WriteCase {
    const char* before;
    const char* section;
    const char* key;
    const char* after;  // value is always "v"
};

class IniWithValue : public ::testing::TestWithParam<WriteCase> {};

TEST_P(IniWithValue, ChangesOnlyTheKeyLine) {
    const WriteCase& c = GetParam();
    EXPECT_EQ(ini::WithValue(c.before, c.section, c.key, "v"), c.after) << c.before;
}

// Lines the writer adds always end in CRLF, whatever style the file uses. A CRLF is put before
// them only when the file's last line has no break. An existing key keeps its name's spelling and
// its own line end (none, in "[s]\rk=1"), but its spacing is dropped. A new key goes right after
// the last non-blank line of the first matching section, so following blank lines stay between it
// and the next header.
INSTANTIATE_TEST_SUITE_P(
    Cases, IniWithValue,
    ::testing::Values(
        // new section at the end, no blank line before it
        WriteCase{"", "s", "k", "[s]\r\nk=v\r\n"},
        WriteCase{"[a]\r\nx=1\r\n", "s", "k", "[a]\r\nx=1\r\n[s]\r\nk=v\r\n"},
        WriteCase{"[a]\nx=1", "s", "k", "[a]\nx=1\r\n[s]\r\nk=v\r\n"},
        WriteCase{"[a]\rx=1\r", "s", "k", "[a]\rx=1\r[s]\r\nk=v\r\n"},
        WriteCase{"k=1\n", "s", "k", "k=1\n[s]\r\nk=v\r\n"},
        // existing key: replaced in place, its name and line end kept
        WriteCase{"[S]\n  Key = old  \nz=1\n", "s", "key", "[S]\nKey=v\nz=1\n"},
        WriteCase{"[s]\r\nk=1\r\n[s]\r\nk=2\r\n", "s", "k", "[s]\r\nk=v\r\n[s]\r\nk=2\r\n"},
        WriteCase{"[s]\rk=1", "s", "k", "[s]\rk=v"},
        // new key after the last non-blank line of its section
        WriteCase{"[s]\r\na=1\r\n; note\r\n\r\n[t]\r\n", "s", "k",
                  "[s]\r\na=1\r\n; note\r\nk=v\r\n\r\n[t]\r\n"},
        WriteCase{"[s]\n\n\n[t]\n", "s", "k", "[s]\nk=v\r\n\n\n[t]\n"},
        WriteCase{"[s]\na=1", "s", "k", "[s]\na=1\r\nk=v\r\n"},
        WriteCase{"[s]", "s", "k", "[s]\r\nk=v\r\n"},
        WriteCase{"[s]\n;k=1\n", "s", "k", "[s]\n;k=1\nk=v\r\n"},
        WriteCase{"[s]\na=1\n[s]\nk=2\n", "s", "k", "[s]\na=1\nk=v\r\n[s]\nk=2\n"}));

// The head holds stray bytes, a NUL, a CR CR LF, a 1 MiB line, a header "[S]" ended by a bare CR,
// a comment, an indented key and a quoted value. The key "n" is new in section s, so it must land
// right after "x=\"1\"\r\n" and before the tail's section t.
TEST(IniWithValue, LeavesEveryOtherByteOfADamagedFile) {
    const QByteArray head = Bytes("\xff\xfe\0junk\r\r\n"s) + QByteArray(1 << 20, 'x') +
                            Bytes("\n[S]\r; c\n\tk = old \r\nx=\"1\"\r\n"s);
    const QByteArray tail = Bytes("[t] \0\x80\rn=2"s);
    const QByteArray changed = ini::WithValue(head + tail, "s", "n", "new");

    // Every byte of head and tail is kept, and only the one new CRLF line is put between them. The
    // lookups then show that the new line reads back, that k still reads "old" and that t's own n
    // was left alone.
    EXPECT_EQ(changed, head + "n=new\r\n" + tail);
    EXPECT_EQ(ini::FindValue(changed, "s", "n"), "new");
    EXPECT_EQ(ini::FindValue(changed, "s", "k"), "old");
    EXPECT_EQ(ini::FindValue(changed, "t", "n"), "2");
}

// The old key line " k=old\r" ends in a bare CR. The new line keeps that CR but loses the leading
// space, and the "rest\0\n" line after it stays byte for byte.
TEST(IniWithValue, ReplacesAKeyInsideADamagedFile) {
    EXPECT_EQ(ini::WithValue(Bytes("\x01\x02\n[s]\r\r\n k=old\rrest\0\n"s), "s", "k", "new"),
              Bytes("\x01\x02\n[s]\r\r\nk=new\rrest\0\n"s));
}

struct IntegerCase {
    const char16_t* text;
    std::optional<int> expected;
};

class IniParseInteger : public ::testing::TestWithParam<IntegerCase> {};

TEST_P(IniParseInteger, AcceptsDecimalAndHexOnly) {
    const IntegerCase& c = GetParam();
    EXPECT_EQ(ini::ParseInteger(QStringView(c.text)), c.expected)
        << QString::fromUtf16(c.text).toStdString();
}

// Decimal may carry a sign and leading zeros. Hex takes a '$' or "0x"/"0X" prefix and digits in
// either case. Decimal must fit the signed 32-bit range, while hex may use all 32 bits, so
// $FFFFFFFF reads as -1. A prefix without digits, a sign before or after a hex prefix, a leading
// space, a fraction, trailing letters and a digit from another script are all refused. The minimum
// is written as -2147483647 - 1 to avoid an out-of-range literal.
INSTANTIATE_TEST_SUITE_P(
    Cases, IniParseInteger,
    ::testing::Values(IntegerCase{u"0", 0}, IntegerCase{u"42", 42}, IntegerCase{u"007", 7},
                      IntegerCase{u"-1", -1}, IntegerCase{u"+7", 7}, IntegerCase{u"300", 300},
                      IntegerCase{u"$1F", 31}, IntegerCase{u"$ff", 255}, IntegerCase{u"0x1", 1},
                      IntegerCase{u"0X10", 16}, IntegerCase{u"2147483647", 2147483647},
                      IntegerCase{u"-2147483648", -2147483647 - 1}, IntegerCase{u"$FFFFFFFF", -1},
                      IntegerCase{u"2147483648", nullopt}, IntegerCase{u"$100000000", nullopt},
                      IntegerCase{u"0x", nullopt}, IntegerCase{u"$", nullopt},
                      IntegerCase{u"", nullopt}, IntegerCase{u"yes", nullopt},
                      IntegerCase{u"12a", nullopt}, IntegerCase{u"1.5", nullopt},
                      IntegerCase{u" 5", nullopt}, IntegerCase{u"-", nullopt},
                      IntegerCase{u"-$1", nullopt}, IntegerCase{u"0x-5", nullopt},
                      IntegerCase{u"\u0665", nullopt}));

}  // namespace
