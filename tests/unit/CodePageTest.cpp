/*
 * Tests the code page type: how names are classified, how bytes convert to Unicode or UTF-8 and
 * back, and how bytes a code page cannot read survive both ways. In these tests an unreadable byte
 * decodes to a lone low surrogate, U+DC00 plus the byte, and that surrogate encodes back to the
 * same byte. Several tests run file bytes through DecodeTextFile and EncodeTextFile, and one walks
 * every name the system's iconv lists. The environment test nests ScopedEnv objects, and their
 * destructors restore variables in reverse order of construction.
 */
#include <gtest/gtest.h>

#include <QProcess>
#include <cstdlib>
#include <random>
#include <vector>

#include "TextBytes.h"
#include "platform/editor/TextFileFormat.h"
#include "platform/os/CodePage.h"

namespace {

using test_bytes::Bytes;
using test_bytes::CodePage;
using test_bytes::Hex;

// Unknown names, the ASCII aliases and the UTF-16 and UTF-32 names all end up as UTF-8, and report
// that name.
TEST(CodePage, ClassifiesCodePagesByName) {
    for (const char* name :
         {"UTF-8", "utf8", "ANSI_X3.4-1968", "ASCII", "NO-SUCH-CODEPAGE", "UTF-16", "UTF-32LE"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(TCodePage::FromName(name).IsUtf8());
        EXPECT_EQ(TCodePage::FromName(name).Name(), "UTF-8");
    }
    // Single-byte pages keep the name they were asked for, spelled as given.
    for (const char* name : {"CP1252", "ISO-8859-15", "KOI8-R"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(TCodePage::FromName(name).IsSingleByte());
        EXPECT_EQ(TCodePage::FromName(name).Name(), name);
    }
    // A multi-byte page such as EUC-JP is neither of the two special kinds.
    const TCodePage eucJp = TCodePage::FromName("EUC-JP");
    EXPECT_FALSE(eucJp.IsUtf8() || eucJp.IsSingleByte());
}

TEST(CodePage, SingleByteMapsEveryByteAndBack) {
    const TCodePage& cp1252 = CodePage("CP1252");
    // CP1252 defines 80 as the euro sign and E4 as ä, but leaves 81 undefined, so 81 becomes the
    // escape U+DC81.
    EXPECT_EQ(cp1252.ToUnicode(Bytes("\x80\x81\xE4")), QString::fromUtf16(u"\u20ac\xDC81\u00e4"));
    // In the UTF-8 form the undefined 81 stays the plain byte 81, although it is not valid UTF-8
    // by itself.
    EXPECT_EQ(Hex(cp1252.ToUtf8(Bytes("\x80\x81\xE4"))), Hex(Bytes("\xE2\x82\xAC\x81\xC3\xA4")));
    QByteArray everyByte;
    for (int byte = 0; byte < 256; ++byte) everyByte.append(char(byte));
    // All 256 bytes must survive both the UTF-16 path and the UTF-8 path, undefined ones included.
    EXPECT_EQ(Hex(cp1252.FromUnicode(cp1252.ToUnicode(everyByte))), Hex(everyByte));
    EXPECT_EQ(Hex(cp1252.FromUtf8(cp1252.ToUtf8(everyByte))), Hex(everyByte));
}

TEST(CodePage, UnrepresentableCharactersBecomeQuestionMarks) {
    const QString text = QString::fromUtf16(u"\u3042\U0001F600\xD800|\u00e4");
    EXPECT_EQ(Hex(CodePage("CP1252").FromUnicode(text)), Hex(Bytes("???|\xE4")));
    // EUC-JP can encode あ (A4 A2) and ä (8F AB A3), so only the emoji and the lone surrogate
    // become '?'.
    EXPECT_EQ(Hex(CodePage("EUC-JP").FromUnicode(text)), Hex(Bytes("\xA4\xA2??|\x8F\xAB\xA3")));
}

TEST(CodePage, BytesThatAreNoCharacterSurviveAsEscapes) {
    for (const char* name : {"UTF-8", "EUC-JP"}) {
        SCOPED_TRACE(name);
        const TCodePage& codePage = CodePage(name);
        // FF is no character in either UTF-8 or EUC-JP, so it decodes to U+DCFF.
        const QString name16 = codePage.ToUnicode(Bytes("a\xFF"));
        EXPECT_EQ(name16, QString::fromUtf16(u"a\xDCFF"));
        EXPECT_EQ(Hex(codePage.FromUnicode(name16)), Hex(Bytes("a\xFF")));
    }
    // A well-formed EUC-JP pair still decodes to its character, here U+3042.
    EXPECT_EQ(CodePage("EUC-JP").ToUnicode(Bytes("\xA4\xA2")), QString::fromUtf16(u"\u3042"));
}

// Reads a file as the editor would, with its detected line format and style, appends typed to the
// decoded buffer and writes it back. Used to check that unreadable bytes come back unchanged after
// an edit.
QByteArray ReadAndWriteBack(const QByteArray& file, const TCodePage& codePage,
                            const QByteArray& typed = {}) {
    const TDecodedText decoded = DecodeTextFile(file, codePage);
    return EncodeTextFile(decoded.buffer + typed, decoded.format, decoded.style, codePage);
}

// ISO-8859-8 leaves D7 undefined; U+00D7 is the character of its byte AA.
TEST(CodePage, UndefinedByteIsNotTheCharacterOfAnother) {
    // D7 must come back as D7 and not as AA, and the CRLF of the file must stay in front of the
    // appended "x".
    const TCodePage& hebrew = CodePage("ISO-8859-8");
    EXPECT_EQ(Hex(ReadAndWriteBack(Bytes("a\xD7"
                                         "b\r\n"),
                                   hebrew, "x")),
              Hex(Bytes("a\xD7"
                        "b\r\nx")));
    // The escape for D7 and the real character U+00D7 (byte AA) must stay apart in both
    // directions.
    EXPECT_EQ(hebrew.ToUnicode(Bytes("\xD7\xAA")), QString::fromUtf16(u"\xDCD7\u00d7"));
    EXPECT_EQ(Hex(hebrew.FromUnicode(QString::fromUtf16(u"\xDCD7\u00d7"))), Hex(Bytes("\xD7\xAA")));
}

// Every name the system's converter offers, aliases included.
std::vector<QByteArray> ConverterNames() {
    // Waits for iconv to finish and takes its listing. The names are split on commas and
    // whitespace, and a trailing "//" is cut from each.
    QProcess iconv;
    iconv.start("iconv", {"-l"});
    iconv.waitForFinished();
    std::vector<QByteArray> names;
    for (QByteArray name : iconv.readAllStandardOutput().replace(',', ' ').simplified().split(' '))
        if (!name.isEmpty()) names.push_back(name.chopped(name.endsWith("//") ? 2 : 0));
    return names;
}

// All bytes once, then a random run in which the undefined bytes stand side by side with
// each other and with defined ones, so that their plain bytes could spell UTF-8 characters.
QByteArray EveryByteAndUndefinedRuns(const TCodePage& codePage, std::mt19937& rng) {
    QByteArray bytes, undefined;
    // Each byte is decoded by itself right after it is appended. If it decodes to a surrogate, the
    // page leaves it undefined.
    for (int byte = 0; byte < 256; ++byte) {
        bytes.append(char(byte));
        if (codePage.ToUnicode(bytes.right(1))[0].isSurrogate()) undefined.append(char(byte));
    }
    std::uniform_int_distribution<int> anyByte(0, 255);
    for (int i = 0; i < 4096; ++i) {
        // When undefined bytes exist, a draw below 192 out of 256 picks one, which is about three
        // picks in four. This builds long runs of plain undefined bytes.
        const bool pickUndefined = !undefined.isEmpty() && anyByte(rng) < 192;
        // The second draw, taken modulo the count, chooses which undefined byte to use.
        bytes.append(pickUndefined ? undefined[anyByte(rng) % undefined.size()]
                                   : char(anyByte(rng)));
    }
    return bytes;
}

TEST(CodePage, EverySingleByteCodePageGivesBackEveryByte) {
    // A fixed seed makes the random runs, and any failure, repeat from run to run.
    std::mt19937 rng(18);
    int singleBytePages = 0;
    QByteArrayList failed;
    for (const QByteArray& name : ConverterNames()) {
        const TCodePage codePage = TCodePage::FromName(name);
        // Only single-byte pages are checked here, but each alias is checked again under its own
        // name.
        if (!codePage.IsSingleByte()) continue;
        ++singleBytePages;
        const QByteArray bytes = EveryByteAndUndefinedRuns(codePage, rng);
        const QByteArray buffer = codePage.ToUtf8(bytes);
        // A page fails if either the UTF-8 path or the UTF-16 path changes a single byte.
        if (codePage.FromUtf8(buffer) != bytes ||
            codePage.FromUnicode(codePage.ToUnicode(bytes)) != bytes)
            failed.append(name);
    }
    // Requiring more than 100 pages stops the test from passing quietly when iconv is missing or
    // lists nothing.
    EXPECT_GT(singleBytePages, 100);
    // Failing names are joined into one string, so the failure message lists them all.
    EXPECT_EQ(failed.join(' ').toStdString(), "");
}

// Refused bytes that would spell a character, a surrogate form or a line separator in UTF-8
// (C3 A0 is U+00E0, which EUC-JP has as 8F AB A2).
TEST(CodePage, RefusedBytesOfMultiByteCodePagesComeBackUnchanged) {
    const struct {
        const char* codePage;
        QByteArray file;
    } cases[] = {
        {"EUC-JP", Bytes("\xC3\xA0\n")},
        {"BIG5", Bytes("\xC3\xA0\n")},
        {"EUC-JP", Bytes("\xA4\xA2\xC3\xA0\xA4\xA2\xC3\xA0")},
        {"EUC-JP", Bytes("\xED\xA0\x80\xED\xB3\xBF\n")},
        {"EUC-JP", Bytes("a\xE2\x80\xA8"
                         "b\n")},
        {"GBK", Bytes("\xFF\xC3\xA0\xFF")},
        {"SHIFT_JIS", Bytes("\xF0\xA0\x80\xA0\r\n")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.codePage + (": " + Hex(c.file)));
        const TCodePage& codePage = CodePage(c.codePage);
        // One pass, then a second pass over the first result, then the plain Unicode path: every
        // one must give back the file exactly.
        EXPECT_EQ(Hex(ReadAndWriteBack(c.file, codePage)), Hex(c.file));
        EXPECT_EQ(Hex(ReadAndWriteBack(ReadAndWriteBack(c.file, codePage), codePage)), Hex(c.file));
        EXPECT_EQ(Hex(codePage.FromUnicode(codePage.ToUnicode(c.file))), Hex(c.file));
    }
    // A refused byte that reads as no character by itself stays one plain byte.
    EXPECT_EQ(Hex(CodePage("EUC-JP").ToUtf8(Bytes("a\xFF\xA4\xA2\xFF"))),
              Hex(Bytes("a\xFF\xE3\x81\x82\xFF")));
    // C3 starts an EUC-JP pair but A0 cannot end it, so each byte becomes its own escape and
    // neither is read as the UTF-8 character U+00E0.
    EXPECT_EQ(CodePage("EUC-JP").ToUnicode(Bytes("\xC3\xA0")), QString::fromUtf16(u"\xDCC3\xDCA0"));
}

// The converter may fill the output to its last byte and then refuse the next input byte;
// Shift_JIS B1 grows to three bytes in UTF-8, an ISO-2022-JP switch of character set to
// three bytes more than its UTF-8. Every length of the run meets the end of the output once.
TEST(CodePage, RefusalRightAtTheEndOfTheOutputIsKept) {
    for (int run = 0; run < 80; ++run) {
        SCOPED_TRACE(run);
        // The file is "a", then run copies of B1, then the refused byte FF. Its UTF-8 form is each
        // B1 as EF BD B1, with FF kept as a plain byte.
        const QByteArray shiftJis = "a" + QByteArray(run, '\xB1') + "\xFF";
        const QByteArray buffer = "a" + QByteArray("\xEF\xBD\xB1").repeated(run) + "\xFF";
        EXPECT_EQ(Hex(CodePage("SHIFT_JIS").ToUtf8(shiftJis)), Hex(buffer));
        EXPECT_EQ(Hex(CodePage("SHIFT_JIS").FromUtf8(buffer)), Hex(shiftJis));

        // Each repetition is あ followed by "a". In ISO-2022-JP that is a switch to the two-byte
        // set, the bytes 24 22, a switch back and then "a".
        const QByteArray mixed = QByteArray(
                                     "\xE3\x81\x82"
                                     "a")
                                     .repeated(run) +
                                 "\xFF";
        const QByteArray iso2022 = CodePage("ISO-2022-JP").FromUtf8(mixed);
        // The refused FF must still be the last byte, even when the escape sequences fill the
        // output right before it.
        EXPECT_TRUE(iso2022.endsWith("\xFF")) << Hex(iso2022);
        // The count of full switch-and-back groups must equal run, so no escape sequence was lost
        // at the output boundary.
        EXPECT_EQ(iso2022.count("\x1B$B\x24\x22\x1B(Ba"), run);
        EXPECT_EQ(Hex(CodePage("ISO-2022-JP").ToUtf8(iso2022)), Hex(mixed));
    }
}

// Sets or unsets an environment variable for one scope and restores the earlier value when the
// scope ends. A variable that was set but empty counts as unset when it is restored. name_ keeps
// the caller's pointer, so the name must outlive the object; string literals do.
class ScopedEnv {
  public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        // A null value unsets the variable instead of setting it.
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    ~ScopedEnv() { old_.empty() ? unsetenv(name_) : setenv(name_, old_.c_str(), 1); }

  private:
    const char* name_;
    std::string old_;
};

TEST(CodePage, EnvironmentOverridesTheLocale) {
    // LC_ALL=C fixes the locale, so only KESTRAPAD_CODEPAGE decides what changes.
    const ScopedEnv locale("LC_ALL", "C");
    {
        const ScopedEnv chosen("KESTRAPAD_CODEPAGE", "CP1252");
        // The variable wins over the locale.
        EXPECT_EQ(TCodePage::FromEnvironment().Name(), "CP1252");
    }
    // The inner scope has already restored the variable, and this object now removes it for the
    // rest of the test.
    const ScopedEnv unset("KESTRAPAD_CODEPAGE", nullptr);
    EXPECT_TRUE(TCodePage::FromEnvironment().IsUtf8());  // the C locale's ASCII
}

}  // namespace
