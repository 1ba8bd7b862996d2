/*
 * Runs a table of cases through kpStrings::Explode, covering empty parts, trimming and quote-aware
 * splitting. Each case spells a double quote as Q so that the table stays readable.
 */
#include "kpcl/kpcl_Strings.h"

#include <gtest/gtest.h>

namespace {

struct ExplodeCase {
    const char* text;  // Q stands for a double quote
    char separator;
    bool trimParts;
    bool quoteAware;
    QStringList expected;
};

// Every Q is replaced, so no case text can hold a literal Q.
QString WithQuotes(const char* text) {
    return QString::fromLatin1(text).replace(u'Q', u'"');
}

class ExplodeTest : public ::testing::TestWithParam<ExplodeCase> {};

TEST_P(ExplodeTest, SplitsAsSpecified) {
    const ExplodeCase& c = GetParam();
    EXPECT_EQ(kpStrings::Explode(WithQuotes(c.text), QChar(c.separator), c.trimParts, c.quoteAware),
              c.expected)
        << c.text;
}

// "a,,b," gives {"a", "", "b"}, so an empty middle part is kept but a trailing one is dropped, and
// "" gives no parts. With quoteAware, "x,Qy,zQ,w" keeps "y,z" as one part without its quotes.
// Without it, the same text splits at the inner comma and the quotes stay. Trimming strips tabs,
// newlines and control units such as 0x01 as well as spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, ExplodeTest,
    ::testing::Values(ExplodeCase{"tab_12", '_', false, false, {"tab", "12"}},
                      ExplodeCase{"a,,b,", ',', false, false, {"a", "", "b"}},
                      ExplodeCase{",a", ',', false, false, {"", "a"}},
                      ExplodeCase{"", ',', false, false, {}},
                      ExplodeCase{" a , b ", ',', true, false, {"a", "b"}},
                      ExplodeCase{" a , b ", ',', false, false, {" a ", " b "}},
                      ExplodeCase{"\ta\n,\x01 b", ',', true, false, {"a", "b"}},
                      ExplodeCase{"x,Qy,zQ,w", ',', false, true, {"x", "y,z", "w"}},
                      ExplodeCase{"a,Q,bQ,c", ',', false, true, {"a", "b", "c"}},
                      ExplodeCase{"a,Q,bQ", ',', false, true, {"a", ",b"}},
                      ExplodeCase{"x,Qy,zQ", ',', false, false, {"x", "\"y", "z\""}},
                      ExplodeCase{"Q a Q, b", ',', true, true, {"a", "b"}}));

}  // namespace
