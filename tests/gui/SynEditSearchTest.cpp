// The editor's search-and-replace operation on its own: scopes, directions, both engines,
// the questions it asks and what it leaves in the buffer.

#include <gtest/gtest.h>

#include <deque>

#include "platform/editor/SynEdit.h"

namespace {

// One run's outcome: the buffer afterwards, the count the operation returned, the selection it
// left and where each question was asked.
struct TRun {
    QByteArray text;
    int count = 0;
    qsizetype selStart = 0, selEnd = 0;
    QList<QPair<int, int>> asked;  // line and column of each question
};

class SynEditSearchTest : public ::testing::Test {
  protected:
    // Runs the operation on `text` with the selection [anchor, caret) and the answers given.
    TRun Run(const QByteArray& text, qsizetype anchor, qsizetype caret, const char* search,
             const char* replace, TSynSearchOptions options,
             TSynSearchEngine engine = TSynSearchEngine::Plain,
             std::deque<TSynReplaceAction> answers = {}) {
        // LF line breaks keep offsets in the tests equal to byte positions in the literals.
        editor.Lines().SetTextBytes(text, TLineBreakStyle::LF);
        editor.SetSelection(anchor, caret);
        editor.SetSearchEngine(engine);
        TRun run;
        // The handler captures run and answers by reference; they outlive it because SearchReplace
        // returns before Run does.
        editor.OnReplaceText = [&](TSynEdit*, const QString&, const QString&, int line, int column,
                                   TSynReplaceAction& action) {
            run.asked.append({line, column});
            // With no answers left, the action keeps its value as the operation set it.
            if (answers.empty()) return;  // the default: replace
            action = answers.front();
            answers.pop_front();
        };
        run.count = editor.SearchReplace(QByteArrayView(search), QByteArrayView(replace), options);
        run.text = editor.TextView().toByteArray();
        run.selStart = editor.SelStart();
        run.selEnd = editor.SelEnd();
        return run;
    }

    static TSynSearchOptions Replacing(TSynSearchOptions more = {}) {
        // With prompt set, each occurrence goes through OnReplaceText before it is replaced.
        return more | ssoReplace | ssoReplaceAll | ssoPrompt;
    }

    TSynEdit editor;
};

constexpr auto kPlain = TSynSearchEngine::Plain;
constexpr auto kRegex = TSynSearchEngine::RegularExpression;

TEST_F(SynEditSearchTest, FindSelectsTheOccurrenceInItsScopeWithoutWrapping) {
    // With the caret at 7, inside "x foo", the foo at 6 is behind the caret when searching
    // forward.
    const QByteArray text = "foo x foo y foo";  // at 0, 6, 12
    const struct {
        const char* what;
        qsizetype anchor, caret;
        TSynSearchOptions options;
        TSynSearchEngine engine;
        int count;
        // caretAt is a zero-based offset; it is compared with CaretX() - 1.
        qsizetype selStart, selEnd, caretAt;
    } cases[] = {
        {"entire scope ignores the caret", 7, 7, ssoEntireScope, kPlain, 1, 0, 3, 3},
        {"forward from the caret", 7, 7, {}, kPlain, 1, 12, 15, 15},
        {"backward from the caret, caret at the start", 7, 7, ssoBackwards, kPlain, 1, 0, 3, 0},
        {"backward entire scope starts at the end", 7, 7, ssoBackwards | ssoEntireScope, kPlain, 1,
         12, 15, 12},
        {"no wrap-around", 13, 13, {}, kPlain, 0, 13, 13, 13},
        {"selection only, whatever the caret", 15, 4, ssoSelectedOnly, kPlain, 1, 6, 9, 9},
        {"regex forward", 7, 7, {}, kRegex, 1, 12, 15, 15},
        {"regex backward", 7, 7, ssoBackwards, kRegex, 1, 0, 3, 0},
        {"regex selection only", 15, 4, ssoSelectedOnly, kRegex, 1, 6, 9, 9},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const TRun run = Run(text, c.anchor, c.caret, "foo", "", c.options, c.engine);
        EXPECT_EQ(run.count, c.count);
        EXPECT_EQ(run.selStart, c.selStart);
        EXPECT_EQ(run.selEnd, c.selEnd);
        // The text is one line, so the one-based column minus 1 is the offset.
        EXPECT_EQ(editor.CaretX() - 1, c.caretAt);
    }
}

TEST_F(SynEditSearchTest, MatchCaseAndWholeWords) {
    const QByteArray text = "Foo foo foobar";
    // Case-insensitive and not whole words: Foo, foo and the foo in foobar all change.
    EXPECT_EQ(Run(text, 0, 0, "foo", "x", Replacing(ssoEntireScope)).text, "x x xbar");
    EXPECT_EQ(Run(text, 0, 0, "foo", "x", Replacing(ssoEntireScope | ssoMatchCase)).text,
              "Foo x xbar");
    EXPECT_EQ(Run(text, 0, 0, "foo", "x", Replacing(ssoEntireScope | ssoWholeWord)).text,
              "x x foobar");
    // Whole words with case in both directions: only the standalone lowercase foo changes, not
    // foobar, Foo or xfoo.
    for (const TSynSearchOptions direction : {TSynSearchOptions(), TSynSearchOptions(ssoBackwards)})
        EXPECT_EQ(Run("foobar Foo foo xfoo", 0, 0, "foo", "x",
                      Replacing(ssoEntireScope | ssoWholeWord | ssoMatchCase | direction))
                      .text,
                  "foobar Foo x xfoo");
    // The expression engine ignores whole words.
    EXPECT_EQ(Run(text, 0, 0, "foo", "x", Replacing(ssoEntireScope | ssoWholeWord), kRegex).text,
              "x x xbar");
}

TEST_F(SynEditSearchTest, AnswersDecideEachOccurrence) {
    const QByteArray text = "a1 a2 a3 a4 a5";
    const struct {
        const char* what;
        TSynSearchOptions options;
        std::deque<TSynReplaceAction> answers;
        QByteArray expected;
        // count is the number of occurrences reached, skipped or cancelled ones included:
        // cancelling at the third gives 3.
        int count;
    } cases[] = {
        {"replace, skip, all",
         ssoEntireScope,
         {raReplace, raSkip, raReplaceAll},
         "b1 a2 b3 b4 b5",
         5},
        {"cancel at the third keeps two",
         ssoEntireScope,
         {raReplace, raReplace, raCancel},
         "b1 b2 a3 a4 a5",
         3},
        {"cancel at the first", ssoEntireScope, {raCancel}, text, 1},
        {"backwards: all at the second",
         ssoEntireScope | ssoBackwards,
         {raSkip, raReplaceAll},
         "b1 b2 b3 b4 a5",
         5},
        {"skip all", ssoEntireScope, {raSkip, raSkip, raSkip, raSkip, raSkip}, text, 5},
    };
    for (const auto& c : cases) {
        for (const TSynSearchEngine engine : {kPlain, kRegex}) {
            SCOPED_TRACE(std::string(c.what) + (engine == kRegex ? " (regex)" : " (plain)"));
            const TRun run = Run(text, 0, 0, "a", "b", Replacing(c.options), engine, c.answers);
            EXPECT_EQ(run.text, c.expected);
            EXPECT_EQ(run.count, c.count);
        }
    }
}

TEST_F(SynEditSearchTest, QuestionsNameLineAndCharacterColumn) {
    const TRun run = Run("\xC3\xA4x\nab x\n\tx", 0, 0, "x", "y", Replacing(ssoEntireScope), kPlain,
                         {raSkip, raSkip, raSkip});
    // Columns count characters from 1: after a two-byte UTF-8 character, x is column 2, not 3, and
    // a tab counts as one column.
    EXPECT_EQ(run.asked, (QList<QPair<int, int>>{{1, 2}, {2, 4}, {3, 2}}));
}

// Bytes that are not UTF-8, NUL and a 4-byte character stay as they were around each
// replacement.
TEST_F(SynEditSearchTest, BytesAroundOccurrencesStay) {
    // The explicit length 16 keeps the NUL and the bytes after it; 1 + 3 + 1 + 3 + 1 + 4 + 3 = 16.
    const QByteArray text(
        "\xFF"
        "foo"
        "\0"
        "foo\x80\xF0\x9F\x98\x80"
        "foo",
        16);
    // Three foo to ba, one byte shorter each: 16 - 3 = 13.
    const QByteArray expected(
        "\xFF"
        "ba"
        "\0"
        "ba\x80\xF0\x9F\x98\x80"
        "ba",
        13);
    for (const TSynSearchEngine engine : {kPlain, kRegex}) {
        const TRun run =
            Run(text, 0, 0, "foo", "ba", Replacing(ssoEntireScope), engine, {raReplaceAll});
        // Compared as spaced hex so a mismatch shows which byte changed.
        EXPECT_EQ(run.text.toHex(' '), expected.toHex(' '));
        EXPECT_EQ(run.count, 3);
    }
}

TEST_F(SynEditSearchTest, RegexReplacementExpandsGroupsAndEmptyMatchesMoveOn) {
    EXPECT_EQ(Run("id=12, id=345", 0, 0, "id=(\\d+)", "<$1>", Replacing(ssoEntireScope), kRegex,
                  {raReplaceAll})
                  .text,
              "<12>, <345>");
    EXPECT_EQ(
        Run("a\nb\n", 0, 0, "^", "> ", Replacing(ssoEntireScope), kRegex, {raReplaceAll}).text,
        "> a\n> b\n> ");
    // Asked one by one, an empty match is asked about once.
    const TRun run = Run("ab", 0, 0, "x*", "-", Replacing(ssoEntireScope), kRegex);
    EXPECT_EQ(run.text, "-a-b-");
    EXPECT_EQ(run.count, 3);
}

TEST_F(SynEditSearchTest, ReplaceRunIsOneUndoStep) {
    // One single replacement and one replace-all, undone with one Undo.
    Run("a a a a", 0, 0, "a", "bb", Replacing(ssoEntireScope), kPlain, {raReplace, raReplaceAll});
    EXPECT_EQ(editor.TextView(), "bb bb bb bb");
    editor.Undo();
    EXPECT_EQ(editor.TextView(), "a a a a");
}

TEST_F(SynEditSearchTest, SelectionScopeGrowsAndShrinksWithReplacements) {
    // Selected: "a a a" in the middle; the last "a" outside stays.
    const TRun run = Run("a a a a a", 2, 7, "a", "xyz", Replacing(ssoSelectedOnly));
    EXPECT_EQ(run.text, "a xyz xyz xyz a");
    EXPECT_EQ(run.count, 3);
}

TEST_F(SynEditSearchTest, EmptySearchTextFindsNothing) {
    EXPECT_EQ(Run("abc", 0, 0, "", "x", Replacing(ssoEntireScope)).count, 0);
    // Also without replacing, with the expression engine.
    EXPECT_EQ(Run("abc", 0, 0, "", "x", ssoEntireScope, kRegex).count, 0);
}

TEST_F(SynEditSearchTest, LongSearchTextWorks) {
    const QByteArray needle(10 * 1024 * 1024, 'n');
    // The needle follows one byte, x, so the match must start at 1.
    const TRun run = Run("x" + needle + "y", 0, 0, needle.constData(), "", ssoEntireScope);
    EXPECT_EQ(run.count, 1);
    EXPECT_EQ(run.selStart, 1);
    EXPECT_EQ(run.selEnd, 1 + needle.size());
}

}  // namespace
