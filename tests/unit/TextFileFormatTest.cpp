/*
 * Checks DecodeTextFile and EncodeTextFile. Decoding turns file bytes and a code page into a UTF-8
 * buffer, a save format (Unicode when a UTF-16 mark leads, else ANSI) and a line-break style.
 * Encoding turns those three back into file bytes. Table cases fix single rules, and round-trip
 * tests require that unedited files come back byte for byte. TRandomText builds random files with
 * one kind of break, which are checked by round trip and against a decoding done one character at
 * a time. One test requires that bytes needing no change share storage with the input.
 */
#include <gtest/gtest.h>

#include <map>
#include <random>

#include "TextBytes.h"
#include "platform/editor/TextFileFormat.h"

namespace {

using test_bytes::Bytes;
using test_bytes::CodePage;
using test_bytes::Hex;
using test_bytes::Utf16Le;
using Style = TLineBreakStyle;
using namespace Qt::StringLiterals;
// Short names for the two save formats used throughout the tables.
constexpr TSaveFormat kAnsi = TSaveFormat::sfAnsi;
constexpr TSaveFormat kUnicode = TSaveFormat::sfUnicode;

// The little- and big-endian UTF-16 marks. kSeparator is the UTF-8 form that the case names call
// U+2028.
const QByteArray kMarkLe = Bytes("\xFF\xFE");
const QByteArray kMarkBe = Bytes("\xFE\xFF");
const QByteArray kSeparator = Bytes("\xE2\x80\xA8");

// Indexed by the style's integer value, so the order must follow TLineBreakStyle, starting with
// CRLF. Failures then print a name instead of a number.
const char* StyleName(Style style) {
    static const char* const names[] = {"CRLF", "LF", "CR", "LineSeparator"};
    return names[int(style)];
}

struct TDecodeCase {
    const char* name;
    QByteArray file;
    const char* codePage;
    QByteArray buffer;
    TSaveFormat format;
    Style style;
};

// Text without a break gets style CRLF, and a single kind of break keeps its bytes and style.
// Mixed breaks become CR LF, with LF CR counted as two breaks. Any U+2028 gives style
// LineSeparator and makes every break LF. A UTF-16 mark means Unicode whatever the code page, and
// an odd last byte is dropped. Bytes a code page cannot map pass through unchanged.
TEST(TextFileFormat, DecodesEveryRuleOfTheFormat) {
    const TDecodeCase cases[] = {
        {"empty file", "", "UTF-8", "", kAnsi, Style::CRLF},
        {"no break at all", "abc", "UTF-8", "abc", kAnsi, Style::CRLF},
        {"CR LF", "a\r\nb\r\n", "UTF-8", "a\r\nb\r\n", kAnsi, Style::CRLF},
        {"LF with final break", "a\nb\n", "UTF-8", "a\nb\n", kAnsi, Style::LF},
        {"CR", "a\rb\r", "UTF-8", "a\rb\r", kAnsi, Style::CR},
        {"LF CR is two breaks", "a\n\rb", "UTF-8", "a\r\n\r\nb", kAnsi, Style::CRLF},
        {"mixed breaks become CR LF", "a\r\nb\nc\rd", "UTF-8", "a\r\nb\r\nc\r\nd", kAnsi,
         Style::CRLF},
        {"LF and CR only", "a\nb\r", "UTF-8", "a\r\nb\r\n", kAnsi, Style::CRLF},
        {"U+2028 CR LF is one break", "a" + kSeparator + "\r\nb", "UTF-8", "a\nb", kAnsi,
         Style::LineSeparator},
        {"U+2028 makes every break LF", "a" + kSeparator + "b\rc\r\nd" + kSeparator, "UTF-8",
         "a\nb\nc\nd\n", kAnsi, Style::LineSeparator},
        {"U+2028 LF then CR", "a" + kSeparator + "\n\rb", "UTF-8", "a\n\nb", kAnsi,
         Style::LineSeparator},
        {"U+2028 at the very end", kSeparator, "UTF-8", "\n", kAnsi, Style::LineSeparator},
        {"truncated U+2028 is text", Bytes("a\xE2\x80\nb\xE2"), "UTF-8", Bytes("a\xE2\x80\nb\xE2"),
         kAnsi, Style::LF},
        {"UTF-8 mark is text",
         Bytes("\xEF\xBB\xBF"
               "a\n"),
         "UTF-8",
         Bytes("\xEF\xBB\xBF"
               "a\n"),
         kAnsi, Style::LF},
        {"NUL and invalid UTF-8 pass", Bytes("a\0b\xFF\xC3\n"), "UTF-8", Bytes("a\0b\xFF\xC3\n"),
         kAnsi, Style::LF},
        {"one byte is ANSI", Bytes("\xFF"), "UTF-8", Bytes("\xFF"), kAnsi, Style::CRLF},
        {"UTF-16 LE", kMarkLe + Utf16Le(u"a\nb"), "UTF-8", "a\nb", kUnicode, Style::LF},
        {"UTF-16 BE", kMarkBe + Bytes("\0a\0\r\0\n\0b"), "UTF-8", "a\r\nb", kUnicode, Style::CRLF},
        {"odd last byte ignored", kMarkLe + Bytes("a\0b"), "UTF-8", "a", kUnicode, Style::CRLF},
        {"mark only", kMarkLe, "UTF-8", "", kUnicode, Style::CRLF},
        {"mark wins over code page", kMarkLe + Utf16Le(u"\u00e4"), "CP1252", Bytes("\xC3\xA4"),
         kUnicode, Style::CRLF},
        {"UTF-16 NUL", kMarkLe + Bytes("\0\0"), "UTF-8", Bytes("\0"), kUnicode, Style::CRLF},
        {"surrogate pair and lone surrogates",
         kMarkLe + Bytes("\x3D\xD8\x00\xDE"
                         "\x00\xD8"
                         "a\0"
                         "\x80\xDC"
                         "\x3D\xD8"),
         "UTF-8",
         Bytes("\xF0\x9F\x98\x80"
               "\xED\xA0\x80"
               "a"
               "\xED\xB2\x80"
               "\xED\xA0\xBD"),
         kUnicode, Style::CRLF},
        {"UTF-16 U+2028 CR LF", kMarkLe + Utf16Le(u"a\u2028\r\nb\u2028"), "UTF-8", "a\nb\n",
         kUnicode, Style::LineSeparator},
        {"CP1252 with undefined byte", Bytes("\x80\xE4\x81\r\n"), "CP1252",
         Bytes("\xE2\x82\xAC\xC3\xA4\x81\r\n"), kAnsi, Style::CRLF},
        {"CP1252 bytes of U+2028 are text", kSeparator, "CP1252",
         Bytes("\xC3\xA2\xE2\x82\xAC\xC2\xA8"), kAnsi, Style::CRLF},
        {"CP1252 UTF-8 mark is text", Bytes("\xEF\xBB\xBF\n"), "CP1252",
         Bytes("\xC3\xAF\xC2\xBB\xC2\xBF\n"), kAnsi, Style::LF},
        {"EUC-JP", Bytes("\xA4\xA2\r"), "EUC-JP", Bytes("\xE3\x81\x82\r"), kAnsi, Style::CR},
        {"EUC-JP refused bytes pass", Bytes("a\xFF\n\xA4"), "EUC-JP", Bytes("a\xFF\n\xA4"), kAnsi,
         Style::LF},
    };
    for (const TDecodeCase& c : cases) {
        SCOPED_TRACE(c.name);
        // CodePage builds each TCodePage once and caches it by name, so cases can name code pages
        // as plain strings.
        const TDecodedText decoded = DecodeTextFile(c.file, CodePage(c.codePage));
        // Compared as hex, so NUL and invalid bytes show up readably in a failure.
        EXPECT_EQ(Hex(decoded.buffer), Hex(c.buffer));
        EXPECT_EQ(decoded.format, c.format);
        EXPECT_STREQ(StyleName(decoded.style), StyleName(c.style));
    }
}

struct TEncodeCase {
    const char* name;
    QByteArray buffer;
    TSaveFormat format;
    Style style;
    const char* codePage;
    QByteArray file;
};

// Every buffer break, whether CR LF, CR or LF, becomes the style's break. LineSeparator style is
// written as CR LF in ANSI and as U+2028 in Unicode, and a U+2028 inside a line is only text.
// Unicode is written as UTF-16 LE after the mark, even for an empty buffer. Characters the code
// page lacks become '?', while bytes that are not valid UTF-8 are written raw.
TEST(TextFileFormat, EncodesEveryRuleOfTheFormat) {
    const TEncodeCase cases[] = {
        {"CR LF unchanged", "a\r\nb", kAnsi, Style::CRLF, "UTF-8", "a\r\nb"},
        {"LF buffer saved as CR LF", "a\nb", kAnsi, Style::CRLF, "UTF-8", "a\r\nb"},
        {"every buffer break is a line", "a\r\nb\rc\nd", kAnsi, Style::LF, "UTF-8", "a\nb\nc\nd"},
        {"CR with final break", "a\nb\n", kAnsi, Style::CR, "UTF-8", "a\rb\r"},
        {"U+2028 style in ANSI is CR LF", "a\nb\n", kAnsi, Style::LineSeparator, "UTF-8",
         "a\r\nb\r\n"},
        {"U+2028 style in Unicode", "a\nb\n", kUnicode, Style::LineSeparator, "UTF-8",
         kMarkLe + Utf16Le(u"a\u2028b\u2028")},
        {"U+2028 inside a line is text", "a" + kSeparator + "b\n", kAnsi, Style::LF, "UTF-8",
         "a" + kSeparator + "b\n"},
        {"empty ANSI", "", kAnsi, Style::CRLF, "CP1252", ""},
        {"empty Unicode is the mark", "", kUnicode, Style::CRLF, "UTF-8", kMarkLe},
        {"Unicode units", Bytes("\0\xC3\xA9\xF0\x9F\x98\x80\xED\xA0\x80\xFF"), kUnicode,
         Style::CRLF, "UTF-8", kMarkLe + Bytes("\0\0\xE9\0\x3D\xD8\x00\xDE\x00\xD8\xFF\xDC")},
        {"UTF-8 code page passes bytes", Bytes("\xFF\0\xED\xA0\x80"), kAnsi, Style::CRLF, "UTF-8",
         Bytes("\xFF\0\xED\xA0\x80")},
        {"CP1252", Bytes("\xE2\x82\xAC\xC3\xA4\x81\xED\xB2\x8D"), kAnsi, Style::CRLF, "CP1252",
         Bytes("\x80\xE4\x81\x8D")},
        {"CP1252 cannot represent", Bytes("\xE3\x81\x82|\xF0\x9F\x98\x80|\xED\xA0\x80"), kAnsi,
         Style::CRLF, "CP1252", "?|?|?"},
        {"CP1252 invalid bytes written raw",
         Bytes("a\xFF"
               "b\xC3"),
         kAnsi, Style::CRLF, "CP1252",
         Bytes("a\xFF"
               "b\xC3")},
        {"CP1252 U+2028 style", "a\nb", kAnsi, Style::LineSeparator, "CP1252", "a\r\nb"},
        {"EUC-JP", Bytes("\xE3\x81\x82\xF0\x9F\x98\x80\xFF\n"), kAnsi, Style::LF, "EUC-JP",
         Bytes("\xA4\xA2?\xFF\n")},
    };
    for (const TEncodeCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Hex(EncodeTextFile(c.buffer, c.format, c.style, CodePage(c.codePage))),
                  Hex(c.file));
    }
}

// Reads through the view overload, which copies, and writes through the one that may share.
QByteArray ReadAndWriteBack(const QByteArray& file, const char* codePage) {
    const TDecodedText decoded = DecodeTextFile(QByteArrayView(file), CodePage(codePage));
    return EncodeTextFile(decoded.buffer, decoded.format, decoded.style, CodePage(codePage));
}

// Every byte value from 0 to 255, in order, except those in skipped. Without CR and LF, the only
// breaks in the file are the LFs the case adds.
QByteArray EveryByteBut(QByteArrayView skipped) {
    QByteArray bytes;
    for (int byte = 0; byte < 256; ++byte)
        if (!skipped.contains(char(byte))) bytes.append(char(byte));
    return bytes;
}

TEST(TextFileFormat, UneditedFilesAreWrittenAsRead) {
    const QByteArray longLine(5 * 1024 * 1024, 'x');
    const QByteArray mixedScripts = "Grüße, Ωμέγα, Привет, 日本語, 😀";
    const struct {
        const char* name;
        QByteArray file;
        const char* codePage;
    } cases[] = {
        {"NUL, invalid UTF-8, surrogate form", Bytes("a\0\xFF\xC0\x80\xED\xA0\x80\n"), "UTF-8"},
        {"mixed scripts", mixedScripts + "\r\n" + mixedScripts, "UTF-8"},
        {"UTF-8 mark",
         Bytes("\xEF\xBB\xBF"
               "abc\r"),
         "UTF-8"},
        {"UTF-8 mark in CP1252",
         Bytes("\xEF\xBB\xBF"
               "abc\r\n"),
         "CP1252"},
        {"every CP1252 byte", EveryByteBut("\r\n") + "\n" + EveryByteBut("\r\n") + "\n", "CP1252"},
        {"UTF-16 with lone surrogates", kMarkLe + Bytes("\x00\xD8\0\0\x00\xDC\n\0"), "UTF-8"},
        {"UTF-16 line separators", kMarkLe + Utf16Le(u"a\u2028b\u2028"), "UTF-8"},
        {"UTF-16 mixed scripts", kMarkLe + Utf16Le(QString::fromUtf8(mixedScripts)), "CP1252"},
        {"5 MB line", longLine, "UTF-8"},
        {"5 MB line in CP1252", longLine, "CP1252"},
        {"5 MB line in UTF-16", kMarkLe + Utf16Le(QString::fromLatin1(longLine)), "UTF-8"},
        {"EUC-JP", Bytes("\xA4\xA2\xA4\xA4\n\n"), "EUC-JP"},
    };
    // Each case keeps to one kind of break, since mixed breaks are turned into CR LF on reading
    // and so could not come back unchanged.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Hex(ReadAndWriteBack(c.file, c.codePage)), Hex(c.file));
    }
}

// A UTF-8 file with only LF breaks, written with LF, needs no change in either direction. So both
// the buffer and the written bytes must point at file's own storage.
TEST(TextFileFormat, BytesThatNeedNoChangeAreSharedNotCopied) {
    const QByteArray file = QByteArray("a\nb\n").repeated(1000);
    const TDecodedText decoded = DecodeTextFile(file, CodePage("UTF-8"));
    EXPECT_EQ(decoded.buffer.constData(), file.constData());
    const QByteArray written = EncodeTextFile(decoded.buffer, kAnsi, Style::LF, CodePage("UTF-8"));
    EXPECT_EQ(written.constData(), file.constData());
}

// The text is built by hand as big-endian units after the big-endian mark. Reading and writing it
// back must give the same units little-endian after the little-endian mark.
TEST(TextFileFormat, BigEndianIsWrittenBackLittleEndian) {
    const QString text = u"a\u00e4\U0001F600\r\n"_s;
    QByteArray bigEndian = kMarkBe;
    for (const QChar unit : text)
        bigEndian.append(char(unit.unicode() >> 8)).append(char(unit.unicode()));
    EXPECT_EQ(Hex(ReadAndWriteBack(bigEndian, "CP1252")), Hex(kMarkLe + Utf16Le(text)));
}

// Random lines without breaks, joined by one kind of break: the uniform case in which a
// file must come back byte for byte.
class TRandomText {
  public:
    // A fixed seed makes every run produce the same files, so a failing round can be repeated.
    explicit TRandomText(unsigned seed) : rng_(seed) {}

    // Uniform in 0 to n-1, so n must be at least 1.
    int Below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }

    // Holds 0 to 59 random fragments. CR and LF are replaced, and the U+2028 bytes get a changed
    // last byte, so the line contains no break of any kind.
    QByteArray Line() {
        QByteArray line;
        for (int i = Below(60); i > 0; --i) line += test_bytes::RandomFragment(rng_);
        line.replace('\r', 'x').replace('\n', 'y');
        return line.replace(kSeparator, "\xE2\x80z");
    }

    // Half the lines stay within the BMP without surrogates, as most text does.
    QString Utf16Line() {
        // Three units in four come from this list and one in four is any unit below 0xD800. In
        // half the lines only the first seven entries, which contain no surrogates, can be chosen.
        const char16_t interesting[] = {'a', ' ',    0xE4,   0x7FF,  0x20AC,
                                        0,   0xFFFF, 0xD83D, 0xDE00, 0xDC80};
        const int choices = Below(2) ? 7 : 10;
        QString line;
        for (int i = Below(60); i > 0; --i)
            line += QChar(Below(4) ? interesting[Below(choices)] : char16_t(Below(0xD800)));
        // Random units below 0xD800 can themselves be CR, LF or U+2028, so the breaks are replaced
        // after the line is built.
        for (QChar& unit : line)
            if (unit == u'\r' || unit == u'\n' || unit == u'\u2028') unit = u'x';
        return line;
    }

    template <class Text, class MakeLine>
    Text Join(const Text& lineBreak, MakeLine makeLine) {
        // One line, then 0 to 5 more, each after lineBreak, so a text has 1 to 6 lines and never
        // ends in a break.
        Text text = makeLine();
        for (int i = Below(6); i > 0; --i) text += lineBreak + makeLine();
        return text;
    }

  private:
    std::mt19937 rng_;
};

// A leading UTF-16 mark would make the file decode as Unicode, so an 'm' in front keeps a random
// ANSI file ANSI.
QByteArray WithoutMark(QByteArray file) {
    if (file.startsWith("\xFF\xFE") || file.startsWith("\xFE\xFF")) file.prepend('m');
    return file;
}

// Each round makes a byte file joined by CR LF, LF or CR, read both as UTF-8 and as CP1252. It
// also makes a UTF-16 LE file joined by one of four breaks, U+2028 among them.
TEST(TextFileFormat, RandomFilesWithUniformBreaksComeBackUnchanged) {
    TRandomText random(20240601);
    const QByteArray byteBreaks[] = {"\r\n", "\n", "\r"};
    const QString unitBreaks[] = {u"\r\n"_s, u"\n"_s, u"\r"_s, u"\u2028"_s};
    for (int round = 0; round < 400; ++round) {
        const QByteArray& lineBreak = byteBreaks[random.Below(3)];
        const QByteArray ansi = WithoutMark(random.Join(lineBreak, [&] { return random.Line(); }));
        const QByteArray utf16 = kMarkLe + Utf16Le(random.Join(unitBreaks[random.Below(4)],
                                                               [&] { return random.Utf16Line(); }));
        SCOPED_TRACE(round);
        EXPECT_EQ(Hex(ReadAndWriteBack(ansi, "UTF-8")), Hex(ansi));
        EXPECT_EQ(Hex(ReadAndWriteBack(ansi, "CP1252")), Hex(ansi));
        EXPECT_EQ(Hex(ReadAndWriteBack(utf16, "CP1252")), Hex(utf16));
    }
}

// The converters take shortcuts for blocks of ASCII and of short sequences; Qt's UTF-8
// encoder and the code page's character table, one character at a time, say what they
// must give.
TEST(TextFileFormat, RandomFilesDecodeAsCharacterByCharacter) {
    TRandomText random(99);
    const TCodePage& cp1252 = CodePage("CP1252");
    for (int round = 0; round < 400; ++round) {
        SCOPED_TRACE(round);
        QString text = random.Join(u"\n"_s, [&] { return random.Utf16Line(); });
        // All surrogates are removed, pairs included, so the reference is plain BMP text for Qt's
        // UTF-8 encoder.
        text.removeIf([](QChar unit) { return unit.isSurrogate(); });
        const TDecodedText fromUtf16 = DecodeTextFile(kMarkLe + Utf16Le(text), cp1252);
        EXPECT_EQ(Hex(fromUtf16.buffer), Hex(text.toUtf8()));

        const QByteArray ansi =
            WithoutMark(random.Join(QByteArray("\n"), [&] { return random.Line(); }));
        QByteArray expected;
        // The reference decodes the byte file one byte at a time through the code page's own
        // table.
        for (const char byte : ansi) {
            const QString character = cp1252.ToUnicode(QByteArrayView(&byte, 1));
            // The bytes CP1252 leaves undefined (81, 8D, 8F, 90, 9D) stay plain bytes.
            expected += character[0].isSurrogate() ? QByteArray(1, byte) : character.toUtf8();
        }
        // Decoding the whole file at once must give exactly the bytes of the one-byte-at-a-time
        // reference.
        EXPECT_EQ(Hex(DecodeTextFile(ansi, cp1252).buffer), Hex(expected));
    }
}

}  // namespace
