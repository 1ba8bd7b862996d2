#include <gtest/gtest.h>

#include <cstdlib>

#include "TextBytes.h"
#include "platform/os/CodePage.h"

namespace {

using test_bytes::Bytes;
using test_bytes::CodePage;
using test_bytes::Hex;

TEST(CodePage, ClassifiesCodePagesByName) {
    for (const char* name : {"UTF-8", "utf8", "ANSI_X3.4-1968", "ASCII", "NO-SUCH-CODEPAGE"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(TCodePage::FromName(name).IsUtf8());
        EXPECT_EQ(TCodePage::FromName(name).Name(), "UTF-8");
    }
    for (const char* name : {"CP1252", "ISO-8859-15", "KOI8-R"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(TCodePage::FromName(name).IsSingleByte());
        EXPECT_EQ(TCodePage::FromName(name).Name(), name);
    }
    const TCodePage eucJp = TCodePage::FromName("EUC-JP");
    EXPECT_FALSE(eucJp.IsUtf8() || eucJp.IsSingleByte());
}

TEST(CodePage, SingleByteMapsEveryByteAndBack) {
    const TCodePage& cp1252 = CodePage("CP1252");
    EXPECT_EQ(cp1252.ToUnicode(Bytes("\x80\x81\xE4")), QString::fromUtf16(u"\u20ac\u0081\u00e4"));
    QByteArray everyByte;
    for (int byte = 0; byte < 256; ++byte) everyByte.append(char(byte));
    EXPECT_EQ(Hex(cp1252.FromUnicode(cp1252.ToUnicode(everyByte))), Hex(everyByte));
    EXPECT_EQ(Hex(cp1252.FromUtf8(cp1252.ToUtf8(everyByte))), Hex(everyByte));
}

TEST(CodePage, UnrepresentableCharactersBecomeQuestionMarks) {
    const QString text = QString::fromUtf16(u"\u3042\U0001F600\xD800|\u00e4");
    EXPECT_EQ(Hex(CodePage("CP1252").FromUnicode(text)), Hex(Bytes("???|\xE4")));
    EXPECT_EQ(Hex(CodePage("EUC-JP").FromUnicode(text)), Hex(Bytes("\xA4\xA2??|\x8F\xAB\xA3")));
}

TEST(CodePage, BytesThatAreNoCharacterSurviveAsEscapes) {
    for (const char* name : {"UTF-8", "EUC-JP"}) {
        SCOPED_TRACE(name);
        const TCodePage& codePage = CodePage(name);
        const QString name16 = codePage.ToUnicode(Bytes("a\xFF"));
        EXPECT_EQ(name16, QString::fromUtf16(u"a\xDCFF"));
        EXPECT_EQ(Hex(codePage.FromUnicode(name16)), Hex(Bytes("a\xFF")));
    }
    EXPECT_EQ(CodePage("EUC-JP").ToUnicode(Bytes("\xA4\xA2")), QString::fromUtf16(u"\u3042"));
}

class ScopedEnv {
  public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    ~ScopedEnv() { old_.empty() ? unsetenv(name_) : setenv(name_, old_.c_str(), 1); }

  private:
    const char* name_;
    std::string old_;
};

TEST(CodePage, EnvironmentOverridesTheLocale) {
    const ScopedEnv locale("LC_ALL", "C");
    {
        const ScopedEnv chosen("KESTRAPAD_CODEPAGE", "CP1252");
        EXPECT_EQ(TCodePage::FromEnvironment().Name(), "CP1252");
    }
    const ScopedEnv unset("KESTRAPAD_CODEPAGE", nullptr);
    EXPECT_TRUE(TCodePage::FromEnvironment().IsUtf8());  // the C locale's ASCII
}

}  // namespace
