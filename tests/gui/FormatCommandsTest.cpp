// The menu "Format" and "Wörter zählen...": what the text, the caret, undo and the change
// marker show after each command.

#include <QTest>

#include "MainWindowFixture.h"
#include "platform/ui/Modal.h"

namespace {

// Copies a string literal into a QByteArray without its terminating NUL, so embedded NULs and
// other raw bytes stay; for "ab" N is 3 and the array holds 2 bytes.
template <size_t N>
QByteArray B(const char (&bytes)[N]) {
    return QByteArray(bytes, N - 1);
}

}  // namespace

class FormatCommandsTest : public MainWindowTest {
  protected:
    // The first tab holds `text` as a file with this break style would leave it, unmodified.
    TSynEdit* Load(const QByteArray& text, TLineBreakStyle style = TLineBreakStyle::CRLF) {
        Start();
        TSynEdit* editor = Editor(1);
        editor->Lines().SetTextBytes(text, style);
        // Filling the lines can leave the first tab marked as changed; clearing the flag here
        // means each test's later check of Modified speaks only for the command it runs.
        TabInfos[0].Modified = false;
        return editor;
    }

    static QByteArray Text(TSynEdit* editor) {
        return QByteArray(editor->TextView().data(), editor->TextView().size());
    }

    static void Select(TSynEdit* editor, long anchor, long caret) {
        editor->SetSelection(anchor, caret);
    }

    static long Caret(TSynEdit* editor) { return long(editor->CaretPosition()); }

    static bool HasSelection(TSynEdit* editor) { return !editor->SelectionEmpty(); }

    void Run(const char* item) { Item(item)->trigger(); }

    // Typing and deleting one character: the text stays, the undo history does not.
    static void MakeUndoHistory(TSynEdit* editor) {
        QTest::keyClicks(editor, "z");
        QTest::keyClick(editor, Qt::Key_Backspace);
        // The keystrokes marked the tab as changed; resetting the flag lets a later check of
        // Modified show whether the conversion itself changed the text.
        TabInfos[0].Modified = false;
        ASSERT_TRUE(editor->CanUndo());
    }
};

TEST_F(FormatCommandsTest, CaseCommandsRewriteOnlyTheSelection) {
    struct Case {
        const char* item;
        QByteArray text;
        long anchor, caret;
        QByteArray expected;
    };
    // Offsets count bytes. In the first case 1 to 20 runs from the first i to just after ß, which
    // takes two bytes and keeps its case, so the line of vier is untouched. In the last case 15
    // covers the whole line, because Ä, ü and ǅ take two bytes each.
    const Case cases[] = {
        {"Grobuchstaben1", "eins\r\nzwei\xFF\r\ndrei ß\r\nvier", 1, 20,
         "eINS\r\nZWEI\xFF\r\nDREI ß\r\nvier"},
        {"Kapitale1", "hello world", 1, 5, "hEllo world"},
        {"GroundKleinbuchstabenvertauschen1", "Hallo", 5, 0, "hALLO"},
        {"Kleinbuchstaben1", "ÄRGER über ǅ", 0, 15, "ärger über ǆ"},
    };
    for (const Case& c : cases) {
        TSynEdit* editor = Load(c.text);
        Select(editor, c.anchor, c.caret);
        Run(c.item);
        EXPECT_EQ(Text(editor), c.expected) << c.item;
        // Whichever way the selection was made, the caret ends at its larger end: the third case
        // selects from 5 back to 0 and the caret lands on 5.
        EXPECT_EQ(Caret(editor), std::max(c.anchor, c.caret)) << c.item;
        EXPECT_FALSE(HasSelection(editor)) << c.item;
        EXPECT_TRUE(TabInfos[0].Modified) << c.item;
        Destroy();
    }
}

TEST_F(FormatCommandsTest, UndoingTheTwoStepsOfACaseCommandBringsTheOldCaseBack) {
    TSynEdit* editor = Load("Ein TEXT hier");
    Select(editor, 4, 8);
    Run("Kleinbuchstaben1");
    EXPECT_EQ(Text(editor), "Ein text hier");
    // The case change is a deletion followed by an insertion. The first undo removes the lowered
    // word and leaves two spaces, and the second puts the old bytes back.
    Run("Rckgngig1");
    EXPECT_EQ(Text(editor), "Ein  hier");
    Run("Rckgngig1");
    EXPECT_EQ(Text(editor), "Ein TEXT hier");
    EXPECT_FALSE(editor->CanUndo());
}

TEST_F(FormatCommandsTest, CaseCommandWithoutSelectionChangesNothing) {
    TSynEdit* editor = Load("abc");
    Select(editor, 1, 1);
    // With anchor and caret both at 1 there is nothing to rewrite, so no undo step is made and the
    // change marker stays clear.
    Run("Grobuchstaben1");
    EXPECT_EQ(Text(editor), "abc");
    EXPECT_FALSE(TabInfos[0].Modified);
    EXPECT_FALSE(editor->CanUndo());
}

TEST_F(FormatCommandsTest, RectangularSelectionIsRewrittenColumnByColumn) {
    TSynEdit* editor = Load("abcd\nefgh\nijkl", TLineBreakStyle::LF);
    // The second line starts at offset 5, so offsets 1 and 8 span columns 1 to 3 of the first two
    // lines and give the block bc and fg.
    editor->SetColumnSelection(1, 8);
    EXPECT_EQ(editor->SelectedBytes(), "bc\nfg");
    Run("Grobuchstaben1");
    EXPECT_EQ(Text(editor), "aBCd\neFGh\nijkl");
    EXPECT_FALSE(HasSelection(editor));
    EXPECT_EQ(editor->SelectionCount(), 1);
    EXPECT_FALSE(editor->SelectionIsColumn());
    EXPECT_EQ(editor->CaretY(), 2);
    EXPECT_EQ(editor->CaretX(), 4);
    Run("Rckgngig1");
    Run("Rckgngig1");
    EXPECT_EQ(Text(editor), "abcd\nefgh\nijkl");
}

TEST_F(FormatCommandsTest, WholeTextConversionsKeepBreaksAndForeignBytes) {
    struct Case {
        const char* item;
        quint8 tabSpaces;
        QByteArray text;
        QByteArray expected;
    };
    // Each tab becomes TabSpaces spaces wherever it stands, so a\tb gets four. For spaces to tabs,
    // every full run of TabSpaces spaces becomes one tab and any remainder stays, so six spaces
    // give a tab and two spaces, and the three after y stay. The leading variant only touches the
    // spaces before a line's first other character.
    const Case cases[] = {
        {"T1", 4, "a\tb\r\n\t\tc\xFE\r\n", "a    b\r\n        c\xFE\r\n"},
        {"T1", 2, "x\tΩ\r\n", "x  Ω\r\n"},
        {"LeerzeicheninTabulatorenumwandelnAlle1", 4, "x      y   \r\n    ", "x\t  y   \r\n\t"},
        {"LeerzeicheninTabulatorenumwandelnfhrende1", 4,
         "        a  b\r\nbegin\r\n     Ω\xFF  \r\n", "\t\ta  b\r\nbegin\r\n\t Ω\xFF  \r\n"},
    };
    for (const Case& c : cases) {
        TSynEdit* editor = Load(c.text);
        MakeUndoHistory(editor);
        editor->SetCaretXY(2, 3);
        TabSpaces = c.tabSpaces;
        Run(c.item);
        EXPECT_EQ(Text(editor), c.expected) << c.item;
        EXPECT_EQ(editor->CaretY(), 1) << c.item;
        EXPECT_EQ(editor->CaretX(), 1) << c.item;
        EXPECT_FALSE(editor->CanUndo()) << c.item;
        EXPECT_TRUE(TabInfos[0].Modified) << c.item;
        Destroy();
    }
}

// The line list is refilled all the same; only the change flag depends on the text.
TEST_F(FormatCommandsTest, ConversionThatChangesNothingLeavesTheTabUnmodified) {
    for (const char* item : {"T1", "LeerzeicheninTabulatorenumwandelnAlle1",
                             "LeerzeicheninTabulatorenumwandelnfhrende1"}) {
        TSynEdit* editor = Load("kein  Tab\n   drei", TLineBreakStyle::LF);
        MakeUndoHistory(editor);
        TabInfos[0].Modified = false;
        Run(item);
        EXPECT_EQ(Text(editor), "kein  Tab\n   drei") << item;
        // Even when no byte changes, the undo history is dropped and the caret goes back to the
        // start.
        EXPECT_FALSE(editor->CanUndo()) << item;
        EXPECT_EQ(editor->CaretY(), 1) << item;
        EXPECT_EQ(editor->CaretX(), 1) << item;
        EXPECT_FALSE(TabInfos[0].Modified) << item;
        Destroy();
    }
}

TEST_F(FormatCommandsTest, TrimsRewriteTheCaretLineAsOneUndoStep) {
    struct Case {
        const char* item;
        QByteArray line;
        QByteArray expected;
    };
    const Case cases[] = {
        {"Zeiletrimmen1", "\t x y \t", "x y"},
        {"Zeilelinkstrimmen1", "\t  x \t", "x \t"},
        {"Zeilelinkstrimmen1", "\xC2\xA0 x", "\xC2\xA0 x"},  // the no-break space is no blank
        {"Zeilerechtstrimmen1", " x\xFF \x01\t", " x\xFF"},
        {"Zeiletrimmen1", " \t ", ""},
    };
    for (const Case& c : cases) {
        // The first line takes 10 bytes with its break, so offset 10 is the start of the middle
        // line, the line each case trims.
        const QByteArray text = "  eins  \r\n" + c.line + "\r\n  drei  ";
        TSynEdit* editor = Load(text);
        editor->SetCaretXY(2, 3);
        // A selection from the start of the middle line to the caret is added. The trim must drop
        // it and leave the first and last lines, blanks and all, alone.
        Select(editor, 10, Caret(editor));
        Run(c.item);
        EXPECT_EQ(Text(editor), "  eins  \r\n" + c.expected + "\r\n  drei  ") << c.item;
        EXPECT_EQ(editor->CaretY(), 2) << c.item;
        // The caret keeps column 3 unless the trimmed line is shorter: x y gives column 3, and an
        // all-blank line gives column 1.
        EXPECT_EQ(editor->CaretX(), std::min<int>(3, c.expected.size() + 1)) << c.item;
        EXPECT_FALSE(HasSelection(editor)) << c.item;
        EXPECT_EQ(TabInfos[0].Modified, c.expected != c.line) << c.item;
        Run("Rckgngig1");
        EXPECT_EQ(Text(editor), text) << c.item;
        Destroy();
    }
}

TEST_F(FormatCommandsTest, TrailingBlanksGoFromEveryLineInOneUndoStep) {
    static const char raw[] = "a \t\n  b\t\n\n  \nc \x00 ";  // ends in NUL, blank, NUL
    // Building the array from sizeof raw keeps the literal's terminator as the final byte, and the
    // expected text shows it trimmed like any blank.
    const QByteArray text(raw, sizeof raw);
    TSynEdit* editor = Load(text, TLineBreakStyle::LF);
    editor->SetCaretXY(2, 4);
    Run("WhitespacesanZeilenendenentfernen1");
    // Tabs, blanks and NUL bytes at the line ends all go. The all-blank fourth line becomes empty
    // but stays a line, so the count of line breaks is unchanged.
    EXPECT_EQ(Text(editor), "a\n  b\n\n\nc");
    EXPECT_EQ(editor->CaretY(), 2);
    EXPECT_EQ(editor->CaretX(), 4);
    EXPECT_TRUE(TabInfos[0].Modified);
    Run("Rckgngig1");
    EXPECT_EQ(Text(editor), text);
    EXPECT_FALSE(editor->CanUndo());
}

TEST_F(FormatCommandsTest, WordCountShowsAnInformationBox) {
    const std::pair<QByteArray, const char*> cases[] = {
        {"", "Es wurden 0 Wörter gezählt."},
        // the byte that is no UTF-8 is a word of its own after the parenthesis
        {"Hallo Welt,\r\nx!y (Straße)\xFF end.", "Es wurden 6 Wörter gezählt."},
    };
    for (const auto& [text, message] : cases) {
        TSynEdit* editor = Load(text);
        Select(editor, 0, 3);
        // A three-byte selection is set, yet the count covers the whole text: Hal alone would be
        // one word, not six.
        Run("Wrterzhlen1");
        ASSERT_EQ(driver.messages.size(), 1u);
        EXPECT_EQ(driver.messages[0].text.toStdString(), message);
        EXPECT_EQ(driver.messages[0].type, ui::TMsgDlgType::mtInformation);
        EXPECT_EQ(driver.messages[0].caption, "Informationen");
        EXPECT_EQ(driver.messages[0].buttons, ui::TMsgDlgButtons::mbOK);
        driver.messages.clear();
        Destroy();
    }
}

TEST_F(FormatCommandsTest, CommandsWithoutATabDoNothing) {
    TFormMain& w = Start();
    // Closing the only tab leaves no editor; each command after it must return without changing
    // anything or showing a box.
    w.Schlien1Click();
    ASSERT_EQ(w.pcMain->PageCount(), 0);
    w.LeerzeicheninTabulatorenumwandelnfhrende1Click();
    w.Grobuchstaben1Click();
    w.Zeiletrimmen1Click();
    w.Wrterzhlen1Click();
    EXPECT_TRUE(driver.messages.empty());
}
