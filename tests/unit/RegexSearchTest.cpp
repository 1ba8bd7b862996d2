/*
 * Tests TRegexSearch, which searches raw bytes and fills in replacement texts. Replacements runs
 * the forward loop the editor uses, calling Substitute right after each Find, so every
 * substitution belongs to the match just found. ErrorOf turns a thrown EPlatformError into its
 * message, so invalid patterns, invalid replacements, runaway searches and oversized patterns can
 * be checked by their text. The cases cover group and name references, case folding, empty
 * matches, text that is not UTF-8, end limits and FindLast.
 */
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QList>
#include <functional>

#include "TextBytes.h"
#include "core/Error.h"
#include "platform/editor/RegexSearch.h"

namespace {

using test_bytes::Bytes;

// Every match of a forward run as the editor makes it, each with its substitution.
QList<QPair<QByteArray, QByteArray>> Replacements(const char* pattern, QByteArrayView text,
                                                  const char* replacement, bool matchCase = true) {
    TRegexSearch regex(QByteArrayView(pattern), matchCase);
    QList<QPair<QByteArray, QByteArray>> found;
    bool notEmpty = false;
    // Each Find resumes at the previous match's end. After an empty match, notEmpty forbids
    // another empty match at the same place, which keeps a pattern like "x*" from looping forever.
    for (qsizetype at = 0; const auto match = regex.Find(text, at, text.size(), notEmpty);) {
        found.append({text.sliced(match->start, match->Length()).toByteArray(),
                      regex.Substitute(QByteArrayView(replacement))});
        at = match->end;
        notEmpty = match->Length() == 0;
    }
    return found;
}

// Runs work and returns the EPlatformError message it throws, or an empty string when nothing is
// thrown.
QString ErrorOf(const std::function<void()>& work) {
    try {
        work();
    } catch (const EPlatformError& error) {
        return error.Message();
    }
    return {};
}

using Pairs = QList<QPair<QByteArray, QByteArray>>;

TEST(RegexSearch, SubstitutesGroupsNamesAndEscapes) {
    EXPECT_EQ(Replacements("(\\w+)@(?<host>\\w+)", "ab@cd x@y", "$2/${host}/$1/$0"),
              (Pairs{{"ab@cd", "cd/cd/ab/ab@cd"}, {"x@y", "y/y/x/x@y"}}));
    EXPECT_EQ(Replacements("-", "a-b", "\\n\\t"), (Pairs{{"-", "\n\t"}}));
    // A group that took no part in the match is substituted as empty.
    EXPECT_EQ(Replacements("(a)|b", "b", "[$1]"), (Pairs{{"b", "[]"}}));
    EXPECT_EQ(Replacements("100|200", "100 150 200", "EXACT"),
              (Pairs{{"100", "EXACT"}, {"200", "EXACT"}}));
}

TEST(RegexSearch, MatchCaseIsHonoured) {
    EXPECT_EQ(Replacements("abc", "ABC abc", "x", true).size(), 1);
    EXPECT_EQ(Replacements("abc", "ABC abc", "x", false).size(), 2);
    // Case folding covers non-ASCII UTF-8 letters, not only ASCII.
    EXPECT_EQ(Replacements("\xC3\xA4", "\xC3\x84", "x", false).size(), 1);  // ä finds Ä
}

// An empty match never loops, and one at the end of a line does not swallow the first
// match of the next line, whatever the break.
TEST(RegexSearch, EmptyMatchesMoveOn) {
    // "x*" over two bytes gives three empty matches: at 0, at 1 and at the end.
    EXPECT_EQ(Replacements("x*", "ab", "-"), (Pairs{{"", "-"}, {"", "-"}, {"", "-"}}));
    for (const QByteArray& text : {QByteArray("a\nb"), QByteArray("a\r\nb"), QByteArray("a\rb")}) {
        SCOPED_TRACE(text.toStdString());
        // "$|b" gives the empty match at the end of the first line, then "b", then the empty match
        // at the end of the text, and "^" matches once at the start of each of the two lines.
        EXPECT_EQ(Replacements("$|b", text, "-"), (Pairs{{"", "-"}, {"b", "-"}, {"", "-"}}));
        EXPECT_EQ(Replacements("^", text, "> ").size(), 2);
    }
}

TEST(RegexSearch, TextThatIsNotUtf8IsSearchedNotRefused) {
    const QByteArray text = Bytes(
        "\xFF\xFE"
        "abc\x80"
        "abc\xC3");
    EXPECT_EQ(Replacements("abc", text, "x").size(), 2);
    EXPECT_EQ(Replacements("b.", text, "<$0>"), (Pairs{{"bc", "<bc>"}, {"bc", "<bc>"}}));
}

TEST(RegexSearch, EndHidesTheRestAndTheLastMatchEndsBeforeIt) {
    TRegexSearch regex("a+", true);
    const QByteArrayView text("aa b aaa");
    // With the end at 6, the run "aaa" is cut to its first byte, so the match is [5, 6).
    EXPECT_EQ(regex.Find(text, 3, 6), (TByteRange{5, 6}));
    EXPECT_EQ(regex.FindLast(text, 0, 8), (TByteRange{5, 8}));
    // With the end at 5, "aaa" is out of reach, so the last match is [0, 2).
    EXPECT_EQ(regex.FindLast(text, 0, 5), (TByteRange{0, 2}));
    EXPECT_EQ(regex.Substitute("<$0>"), "<aa>");  // the match FindLast returned
    // [3, 5) holds only "b " and no 'a'.
    EXPECT_EQ(regex.FindLast(text, 3, 5), std::nullopt);
    TRegexSearch empty("^", true);
    // At the line start at 3, the fourth argument decides whether "^" may match there, giving [3,
    // 3] with true and [0, 0] with false.
    EXPECT_EQ(empty.FindLast("ab\ncd", 0, 3, true), (TByteRange{3, 3}));
    EXPECT_EQ(empty.FindLast("ab\ncd", 0, 3, false), (TByteRange{0, 0}));
}

TEST(RegexSearch, InvalidExpressionNamesPcreMessageAndPlace) {
    const QString message = ErrorOf([] { TRegexSearch("ab(c", true); });
    EXPECT_TRUE(message.startsWith(QStringLiteral("Der reguläre Ausdruck ist ungültig: ")))
        << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("missing closing parenthesis")))
        << message.toStdString();
    // "ab(c" is 4 bytes long, and the place reported is 5, one past its end.
    EXPECT_TRUE(message.contains(QStringLiteral("an Stelle 5"))) << message.toStdString();
    const QString replacement = ErrorOf([] { Replacements("a", "a", "$9"); });
    EXPECT_TRUE(replacement.startsWith(QStringLiteral("Der Ersetzungstext ist ungültig")))
        << replacement.toStdString();
}

TEST(RegexSearch, RunawayExpressionEndsWithAMessage) {
    // 100 000 'a' followed by '!' makes "(a+)+$" backtrack without end, so the search must stop
    // with a message. The time taken is only recorded as a property, not checked.
    const QByteArray line = QByteArray(100'000, 'a') + "!";
    QElapsedTimer timer;
    timer.start();
    const QString message = ErrorOf([&] { Replacements("(a+)+$", line, "x"); });
    EXPECT_TRUE(message.contains(QStringLiteral("zu viele Schritte"))) << message.toStdString();
    RecordProperty("runaway_ms", int(timer.elapsed()));
}

// PCRE2 compiles expressions of up to 64 KiB of code; a longer one is refused with a
// message, never searched half.
TEST(RegexSearch, ExpressionTooLongForTheEngineGivesAMessage) {
    const QByteArray needle(10 * 1024 * 1024, 'n');
    const QString message = ErrorOf([&] { TRegexSearch(needle, true); });
    EXPECT_TRUE(message.startsWith(QStringLiteral("Der reguläre Ausdruck ist ungültig: ")))
        << message.toStdString();
}

}  // namespace
