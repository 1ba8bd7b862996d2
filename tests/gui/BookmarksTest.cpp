// Bookmarks and going to a line, as a user works with them through the menus and the dialog.

#include <QPushButton>
#include <QTest>
#include <climits>

#include "GutterPixels.h"
#include "MainWindowFixture.h"
#include "platform/ui/SpinEdit.h"

namespace {

QByteArray NumberedLines(int count, const QByteArray& prefix = "line ") {
    QByteArray text;
    text.reserve(qsizetype(count) * 14);
    for (int i = 1; i <= count; ++i) {
        if (i > 1) text += '\n';
        text += prefix + QByteArray::number(i);
    }
    return text;
}

}  // namespace

class BookmarksTest : public MainWindowTest {
  protected:
    // Starts the window and loads the text into tab 1 with LF breaks, so line numbers in the tests
    // match the '\n'-separated lines.
    TSynEdit* StartWith(const QByteArray& text) {
        Start();
        TSynEdit* editor = Editor(1);
        editor->Lines().SetTextBytes(text, TLineBreakStyle::LF);
        return editor;
    }

    // Triggers the menu item named "Lesezeichen" followed by the digit k and then 5. The tests use
    // this item to set bookmark k at the caret.
    void Toggle(int k) {
        Item(("Lesezeichen" + QByteArray::number(k) + "5").constData())->trigger();
    }
    // Triggers the menu item ending in 1 for digit k. The tests use this item to jump to bookmark
    // k.
    void Jump(int k) { Item(("Lesezeichen" + QByteArray::number(k) + "1").constData())->trigger(); }

    // Returns the pair with the line first. This matches SetCaretXY, whose first argument the
    // tests treat as the line.
    static std::pair<int, int> Caret(TSynEdit* editor) {
        return {editor->CaretY(), editor->CaretX()};
    }

    // Reads the checked state of every menu item held for bookmark k. The tests expect four of
    // them.
    std::vector<bool> Checks(int k) const {
        std::vector<bool> checks;
        for (QAction* item : form->BookmarkItems[k]) checks.push_back(item->isChecked());
        return checks;
    }
};

TEST_F(BookmarksTest, SettingANumberAgainElsewhereMovesItAndJumpingReturnsToLineAndColumn) {
    TSynEdit* editor = StartWith(NumberedLines(40));
    editor->SetCaretXY(10, 3);
    Toggle(3);
    editor->SetCaretXY(20, 5);
    Toggle(3);
    editor->SetCaretXY(1, 1);
    Jump(3);
    EXPECT_EQ(Caret(editor), std::make_pair(20, 5));
    const QList<TBadge> badges = GutterBadges(editor);
    ASSERT_EQ(badges.size(), 1);
    EXPECT_EQ(badges[0].line, 20);
    EXPECT_EQ(Checks(3), std::vector<bool>(4, true));
    EXPECT_EQ(Checks(2), std::vector<bool>(4, false));
}

TEST_F(BookmarksTest, SettingTwiceOnTheSameLineKeepsItSetAndChecked) {
    TSynEdit* editor = StartWith(NumberedLines(5));
    editor->SetCaretXY(2, 1);
    Toggle(3);
    Toggle(3);
    EXPECT_EQ(Checks(3), std::vector<bool>(4, true));
    EXPECT_EQ(GutterBadges(editor).size(), 1);
    editor->SetCaretXY(5, 1);
    Jump(3);
    EXPECT_EQ(editor->CaretY(), 2);
}

TEST_F(BookmarksTest, ContextMenuItemsSetAndJumpAsTheMainMenuDoes) {
    TSynEdit* editor = StartWith(NumberedLines(9));
    editor->SetCaretXY(7, 4);
    // The context-menu items for digit 9 end in 4 and 2 rather than 5 and 1. The bookmark is then
    // visible in the active tab's record.
    Item("Lesezeichen94")->trigger();
    editor->SetCaretXY(1, 1);
    Item("Lesezeichen92")->trigger();
    EXPECT_EQ(Caret(editor), std::make_pair(7, 4));
    EXPECT_TRUE(TabInfos[CurrentTabInfoIndex].Bookmarks[9]);
}

TEST_F(BookmarksTest, JumpingToABookmarkNeverSetLeavesCaretAndSelection) {
    TSynEdit* editor = StartWith(NumberedLines(5));
    // Selects all so the test can check that an unset bookmark leaves the selection untouched.
    Item("Allesmarkieren1")->trigger();
    const QByteArray selected = editor->SelectedBytes();
    const auto caret = Caret(editor);
    Jump(5);
    EXPECT_EQ(editor->SelectedBytes(), selected);
    EXPECT_EQ(Caret(editor), caret);
}

TEST_F(BookmarksTest, JumpingCollapsesTheSelection) {
    TSynEdit* editor = StartWith(NumberedLines(5));
    editor->SetCaretXY(4, 2);
    Toggle(0);
    Item("Allesmarkieren1")->trigger();
    Jump(0);
    EXPECT_TRUE(editor->SelectedBytes().isEmpty());
    EXPECT_EQ(Caret(editor), std::make_pair(4, 2));
}

TEST_F(BookmarksTest, BookmarksMoveWithLinesInsertedAndDeletedAboveThem) {
    TSynEdit* editor = StartWith(NumberedLines(20));
    editor->SetCaretXY(10, 1);
    Toggle(1);
    editor->SetCaretXY(1, 1);
    for (int i = 0; i < 5; ++i) QTest::keyClick(editor, Qt::Key_Return);
    editor->SetCaretXY(1, 1);
    Jump(1);
    EXPECT_EQ(editor->CaretY(), 15);
    EXPECT_EQ(editor->LineView(15), "line 10");

    editor->SetCaretXY(2, 1);
    for (int i = 0; i < 3; ++i) QTest::keyClick(editor, Qt::Key_Backspace);
    Jump(1);
    EXPECT_EQ(editor->LineView(editor->CaretY()), "line 10");
}

// A conversion of the whole text keeps every line where it was.
TEST_F(BookmarksTest, WholeTextConversionKeepsTheBookmarksOnTheirLines) {
    TSynEdit* editor = StartWith("a\n\tb\nc\n\td\ne");
    editor->SetCaretXY(4, 2);
    Toggle(4);
    Item("T1")->trigger();
    editor->SetCaretXY(1, 1);
    Jump(4);
    EXPECT_EQ(editor->CaretY(), 4);
    ASSERT_EQ(GutterBadges(editor).size(), 1);
    EXPECT_EQ(GutterBadges(editor)[0].line, 4);
}

TEST_F(BookmarksTest, FirstBookmarkShowsTheGutterOfItsOwnTabOnly) {
    // Starts with the setting that hides line numbers, so the gutter appears only because of the
    // bookmark.
    WriteIni("[editor]\nzeilennummer=0\n");
    Start();
    Item("N1")->trigger();
    Toggle(6);
    TSynEdit* second = Editor(2);
    EXPECT_TRUE(second->GutterVisible());
    EXPECT_FALSE(second->GutterShowLineNumbers());
    form->pcMain->SetActivePageIndex(0);
    // The menu checks follow the active tab only after the main timer runs. For that reason each
    // page switch is followed by a tick.
    form->TimerMainTimer();
    EXPECT_FALSE(Editor(1)->GutterVisible());
    EXPECT_EQ(Checks(6), std::vector<bool>(4, false));
    form->pcMain->SetActivePageIndex(1);
    form->TimerMainTimer();
    EXPECT_EQ(Checks(6), std::vector<bool>(4, true));
}

TEST_F(BookmarksTest, ANewTabAfterClosingStartsWithoutBookmarks) {
    Start();
    Toggle(2);
    // Closes the tab that held bookmark 2, then opens a new one. The new tab must not inherit any
    // check or badge.
    Item("Schlien1")->trigger();
    Item("N1")->trigger();
    for (int k = 0; k < 10; ++k) EXPECT_EQ(Checks(k), std::vector<bool>(4, false)) << k;
    EXPECT_TRUE(GutterBadges(Editor(2)).isEmpty());
}

TEST_F(BookmarksTest, BadgesStayReadableWhenZoomingInAndOut) {
    TSynEdit* editor = StartWith(NumberedLines(30));
    Toggle(7);
    // Zooms in twice and out three times. This ends one step below the starting size and exercises
    // the smallest picture.
    for (const char* zoom : {"Schriftvergrern1", "Schriftvergrern1", "Schriftverkleinern1",
                             "Schriftverkleinern1", "Schriftverkleinern1"}) {
        Item(zoom)->trigger();
        const QList<TBadge> badges = GutterBadges(editor);
        ASSERT_EQ(badges.size(), 1) << zoom;
        EXPECT_EQ(badges[0].line, 1);
        // The badge must be at least the minimum picture height, or the line height less 2 when
        // that is larger.
        EXPECT_GE(badges[0].height, std::max(kBookmarkPictureMinHeight, editor->LineHeight() - 2));
        // At least a third of the badge's rows must contain white, so the digit stays visible.
        EXPECT_GE(badges[0].whiteRows, badges[0].height / 3) << "the digit shows";
    }
}

TEST_F(BookmarksTest, EachDigitHasAPictureOfItsOwn) {
    QSet<QByteArray> pictures;
    for (int k = 0; k < 10; ++k) {
        const QImage picture = BookmarkPicture(k, 16);
        // Compares the raw pixel bytes of each picture, so 10 distinct entries mean no two digits
        // share an image.
        pictures.insert(
            QByteArray(reinterpret_cast<const char*>(picture.constBits()), picture.sizeInBytes()));
    }
    EXPECT_EQ(pictures.size(), 10);
}

TEST_F(BookmarksTest, ABookmarkAtTheLastOfAMillionLinesIsReachedFromTheFirst) {
    constexpr int kLines = 1000000;
    TSynEdit* editor = StartWith(NumberedLines(kLines));
    // Places the caret on the last line, column 4.
    editor->SetCaretXY(kLines, 4);
    Toggle(8);
    editor->SetCaretXY(1, 1);
    ASSERT_EQ(editor->TopLine(), 1);
    Jump(8);
    EXPECT_EQ(Caret(editor), std::make_pair(kLines, 4));
    EXPECT_LE(editor->TopLine(), kLines);
    // The caret line is on screen when it lies in the range from TopLine up to TopLine plus
    // LinesInWindow.
    EXPECT_GT(editor->TopLine() + editor->LinesInWindow(), kLines) << "caret line on screen";
    const QList<TBadge> badges = GutterBadges(editor);
    ASSERT_EQ(badges.size(), 1);
    EXPECT_EQ(badges[0].line, kLines);
}

TEST_F(BookmarksTest, JumpingToALineOffScreenCentresIt) {
    TSynEdit* editor = StartWith(NumberedLines(1000));
    editor->SetCaretXY(500, 1);
    Toggle(0);
    editor->SetCaretXY(1, 1);
    Jump(0);
    const int middle = editor->TopLine() + editor->LinesInWindow() / 2;
    EXPECT_NEAR(middle, 500, 1);
}

// Go to line: the dialog as a user fills it in.
class GoToLineTest : public BookmarksTest {
  protected:
    // Types `text` over the field's content and ends with `key`.
    void Answer(const QString& text, Qt::Key key = Qt::Key_Return) {
        // Queues a handler for the next dialog shown. It clears the field, types the text, records
        // what the field accepted and ends with the given key. The key, not the returned value, is
        // what closes the dialog.
        driver.forms.push_back([this, text, key](QDialog& dialog) {
            dialog.show();
            auto* field = dialog.findChild<TSpinEdit*>(QStringLiteral("seLine"));
            EXPECT_NE(field, nullptr);
            field->selectAll();
            QTest::keyClick(field, Qt::Key_Delete);
            QTest::keyClicks(field, text);
            shownText = field->text();
            QTest::keyClick(field, key);
            EXPECT_FALSE(dialog.isVisible()) << "closed";
            return QDialog::Rejected;
        });
    }

    QString shownText;
};

TEST_F(GoToLineTest, EnteredNumbersAreHeldToTheText) {
    const QString decimal = QLocale().decimalPoint();
    const struct {
        QString typed;
        int line;
    } cases[] = {{"7", 7},     {"0", 1},
                 {"-7", 1},    {"500", 40},
                 {"", 1},      {"1" + decimal + "5", 1},
                 {"1x2y", 12}, {"99999999999999", 40}};
    for (const auto& c : cases) {
        TSynEdit* editor = StartWith(NumberedLines(40));
        editor->SetCaretXY(20, 1);
        Answer(c.typed);
        Item("GehezuZeile1")->trigger();
        EXPECT_EQ(editor->CaretY(), c.line) << c.typed.toStdString();
        Destroy();
    }
}

TEST_F(GoToLineTest, LettersAreRefusedByTheField) {
    StartWith(NumberedLines(40));
    Answer("1a2b");
    Item("GehezuZeile1")->trigger();
    EXPECT_EQ(shownText, "12");
}

TEST_F(GoToLineTest, TheCaretKeepsItsColumnAsFarAsTheLineReaches) {
    QByteArray text = NumberedLines(10, QByteArray(40, 'x'));
    text.replace("\n" + QByteArray(40, 'x') + "6\n", "\nshort\n");
    TSynEdit* editor = StartWith(text);
    editor->SetCaretXY(1, 30);
    Answer("5");
    Item("GehezuZeile1")->trigger();
    EXPECT_EQ(Caret(editor), std::make_pair(5, 30));
    Answer("6");
    Item("GehezuZeile1")->trigger();
    EXPECT_EQ(Caret(editor), std::make_pair(6, 6));
}

TEST_F(GoToLineTest, EscapeCancelsAndTheLastNumberIsShownAgain) {
    TSynEdit* editor = StartWith(NumberedLines(40));
    Answer("12");
    Item("GehezuZeile1")->trigger();
    EXPECT_EQ(editor->CaretY(), 12);
    Answer("30", Qt::Key_Escape);
    Item("GehezuZeile1")->trigger();
    EXPECT_EQ(editor->CaretY(), 12);

    QString shown;
    driver.forms.push_back([&shown](QDialog& dialog) {
        shown = dialog.findChild<TSpinEdit*>(QStringLiteral("seLine"))->text();
        // The shown field still holds the 30 typed before Escape. Clicking Button2 closes this
        // third dialog.
        dialog.findChild<QPushButton*>(QStringLiteral("Button2"))->click();
        return QDialog::Rejected;
    });
    Item("GehezuZeile1")->trigger();
    EXPECT_EQ(shown, "30");
}

TEST_F(GoToLineTest, TheDialogIsTheDesignedOne) {
    StartWith(NumberedLines(3));
    driver.forms.push_back([](QDialog& dialog) {
        EXPECT_EQ(dialog.objectName(), "FormLineJumper");
        EXPECT_EQ(dialog.windowTitle(), "Gehe zu Zeile");
        // The dialog's fixed size, default button and field range from 1 to 1000000000 are all
        // checked.
        EXPECT_EQ(dialog.size(), QSize(289, 89));
        auto* ok = dialog.findChild<QPushButton*>(QStringLiteral("Button1"));
        auto* field = dialog.findChild<TSpinEdit*>(QStringLiteral("seLine"));
        EXPECT_TRUE(ok && ok->isDefault());
        EXPECT_EQ(field->minimum(), 1);
        EXPECT_EQ(field->maximum(), 1000000000);
        ok->click();
        return QDialog::Accepted;
    });
    Item("GehezuZeile1")->trigger();
}

TEST_F(GoToLineTest, LinesBeyondTheIntegerRangeAreHeldToTheText) {
    TSynEdit* editor = StartWith(NumberedLines(8));
    editor->SetCaretXY(4, 3);
    // Calls SetCaretY directly, with values the dialog's field cannot produce. Line numbers are
    // clamped to 1 and 8, and column 3 is kept.
    form->SetCaretY(INT_MIN);
    EXPECT_EQ(Caret(editor), std::make_pair(1, 3));
    form->SetCaretY(INT_MAX);
    EXPECT_EQ(Caret(editor), std::make_pair(8, 3));
}

TEST_F(GoToLineTest, GoingToALineCollapsesTheSelection) {
    TSynEdit* editor = StartWith(NumberedLines(8));
    Item("Allesmarkieren1")->trigger();
    form->SetCaretY(3);
    EXPECT_TRUE(editor->SelectedBytes().isEmpty());
    EXPECT_EQ(editor->CaretY(), 3);
}
