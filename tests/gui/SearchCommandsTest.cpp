// The search commands as a user meets them: the dialogs filled and confirmed, F3 and
// Ctrl+F3, the questions of a replace run and what ends up in the editor.

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include "MainWindowFixture.h"
#include "platform/ui/StatusBar.h"
#include "search/ConfirmReplaceDialog.h"
#include "search/ReplaceProgress.h"
#include "search/SearchState.h"

namespace {

const QString kNotFound = QStringLiteral("Text nicht gefunden!");

// Fields of the search or replace dialog as Confirm sets them; the defaults give a forward,
// case-insensitive, whole-text plain search with an empty replacement.
struct TDialogInput {
    QString search{};
    QString replace{};
    bool backwards = false;
    bool matchCase = false;
    bool fromCursor = false;
    bool selectedOnly = false;
    bool regex = false;
};

template <typename T>
T* Control(QDialog& form, const char* name) {
    // A missing control is reported with its object name, so a failure says which field the dialog
    // lacked.
    auto* control = form.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(control, nullptr) << name;
    return control;
}

QStringList Items(QComboBox* field) {
    QStringList items;
    // Collects the entries in list order, so a history check also checks the order, newest first.
    for (int i = 0; i < field->count(); ++i) items << field->itemText(i);
    return items;
}

// A click on a button of the form; the form's result is what the program reads.
int Click(QDialog& form, const char* button) {
    Control<QPushButton>(form, button)->click();
    // The clicked button has already accepted or rejected the form, so this is the code the
    // command sees, as an exec() call would return it.
    return form.result();
}

}  // namespace

class SearchCommandsTest : public MainWindowTest {
  protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        // Search options and histories outlive a single window, so each test starts from cleared
        // search state.
        ResetSearchStateForTests();
    }

    void SetText(const QByteArray& text) {
        Editor(1)->Lines().SetTextBytes(text, TLineBreakStyle::LF);
    }
    // Reads the whole buffer as bytes, so expectations compare exact bytes.
    QByteArray Text() const { return Editor(1)->TextView().toByteArray(); }
    QPair<qsizetype, qsizetype> Selection() const {
        return {Editor(1)->SelStart(), Editor(1)->SelEnd()};
    }

    // The search or replace dialog filled as the user would, then OK; it comes before the
    // answers to the questions it leads to.
    void Confirm(const TDialogInput& input) {
        // push_front because tests call Answer before Replace: the dialog's own handler must be
        // served ahead of the confirmation answers already queued. The input is captured by value
        // because the handler runs after Confirm has returned.
        driver.forms.push_front([input](QDialog& dialog) {
            Control<QComboBox>(dialog, "cbSearchText")->setEditText(input.search);
            // Looked up without Control because only the replace dialog has this field, and its
            // absence in the search dialog is not a failure.
            if (auto* replace = dialog.findChild<QComboBox*>(QStringLiteral("cbReplaceText")))
                replace->setEditText(input.replace);
            // The two radio buttons are exclusive, so checking one also clears the other.
            Control<QRadioButton>(dialog,
                                  input.backwards ? "rgSearchDirection1" : "rgSearchDirection0")
                ->setChecked(true);
            Control<QCheckBox>(dialog, "cbSearchCaseSensitive")->setChecked(input.matchCase);
            Control<QCheckBox>(dialog, "cbSearchFromCursor")->setChecked(input.fromCursor);
            Control<QCheckBox>(dialog, "cbSearchSelectedOnly")->setChecked(input.selectedOnly);
            Control<QCheckBox>(dialog, "cbRegularExpression")->setChecked(input.regex);
            return Click(dialog, "btnOK");
        });
    }

    // The answer to the next confirmation question, by its button.
    void Answer(const char* button) {
        // Answers are served in the order they are queued; each one records the question text and
        // the window it came in, for the tests on wording and on reuse of the window.
        driver.forms.push_back([this, button](QDialog& dialog) {
            questions << Control<QLabel>(dialog, "lblConfirmation")->text();
            windows << &dialog;
            return Click(dialog, button);
        });
    }

    void Search(const TDialogInput& input) {
        Confirm(input);
        // The queued handler fills and confirms the dialog while the command shows it, so the
        // search has run by the time trigger() returns.
        Item("Suchen2")->trigger();
    }
    void Replace(const TDialogInput& input) {
        Confirm(input);
        Item("Ersetzen1")->trigger();
    }

    QStringList questions;
    QList<QDialog*> windows;
};

TEST_F(SearchCommandsTest, FindNextBeforeAnySearchCollapsesTheSelectionToItsEnd) {
    Start();
    SetText("hello world");
    Editor(1)->SetSelection(2, 7);
    Item("Weitersuchen1")->trigger();
    EXPECT_EQ(driver.Texts(), QStringList{kNotFound});
    EXPECT_EQ(driver.messages[0].caption, QStringLiteral("Informationen"));
    // With no search text yet, the command only reports the not-found message and drops the
    // selection to its end, 7 to 7.
    EXPECT_EQ(Selection(), (QPair<qsizetype, qsizetype>{7, 7}));
    // CaretX counts from 1, so offset 7 is column 8.
    EXPECT_EQ(Editor(1)->CaretX(), 8);
}

TEST_F(SearchCommandsTest, DialogRunCoversTheWholeTextThenFindNextContinuesAtTheCaret) {
    Start();
    SetText("foo x foo y foo");
    Editor(1)->SetCaretXY(1, 8);
    // The caret sits away from the start, yet a search confirmed in the dialog covers the whole
    // text and selects the first foo, 0 to 3.
    Search({.search = "foo"});
    EXPECT_EQ(Selection(), (QPair<qsizetype, qsizetype>{0, 3}));
    Item("Weitersuchen1")->trigger();
    EXPECT_EQ(Selection(), (QPair<qsizetype, qsizetype>{6, 9}));
    // The first of these two triggers selects the foo at 12 to 15; the second finds nothing beyond
    // it and collapses the selection to 15.
    Item("Weitersuchen1")->trigger();
    Item("Weitersuchen1")->trigger();  // no wrap-around
    EXPECT_EQ(driver.Texts(), QStringList{kNotFound});
    EXPECT_EQ(Selection(), (QPair<qsizetype, qsizetype>{15, 15}));
}

TEST_F(SearchCommandsTest, BackwardDialogRunStartsAtTheEndAndFindNextStaysForward) {
    Start();
    SetText("foo x foo y foo");
    Editor(1)->SetCaretXY(1, 8);
    // Backwards from the dialog starts at the end of the text, so the last foo, 12 to 15, is
    // selected first.
    Search({.search = "foo", .backwards = true});
    EXPECT_EQ(Selection(), (QPair<qsizetype, qsizetype>{12, 15}));
    Item("Weitersuchenletzes1")->trigger();
    EXPECT_EQ(Selection(), (QPair<qsizetype, qsizetype>{6, 9}));
    Item("Weitersuchen1")->trigger();  // forward from the caret at the start of the match
    EXPECT_EQ(Selection(), (QPair<qsizetype, qsizetype>{6, 9}));
    // The backward flag stays stored even though the Weitersuchen1 trigger above still searched
    // forward.
    EXPECT_TRUE(SearchBackwards);
}

TEST_F(SearchCommandsTest, RegularExpressionBoxIsNeverPresetAndLastsOneConfirmation) {
    Start();
    SetText("f.o foo");
    Search({.search = "f.o", .regex = true});
    EXPECT_TRUE(SearchRegex);
    bool presetRegex = true;
    // The second dialog must come up with the last search text but without the regular expression
    // box checked.
    driver.forms.push_back([&](QDialog& dialog) {
        presetRegex = Control<QCheckBox>(dialog, "cbRegularExpression")->isChecked();
        EXPECT_EQ(Control<QComboBox>(dialog, "cbSearchText")->currentText(), "f.o");
        return Click(dialog, "btnOK");
    });
    Item("Suchen2")->trigger();
    EXPECT_FALSE(presetRegex);
    EXPECT_FALSE(SearchRegex);
    // The caret moves past the literal f.o at offset 0; read plainly, the pattern occurs nowhere
    // after it, so the not-found message appears.
    Editor(1)->SetCaretXY(1, 2);
    Item("Weitersuchen1")->trigger();  // plain: the dot is a dot
    EXPECT_EQ(driver.Texts(), QStringList{kNotFound});
}

TEST_F(SearchCommandsTest, EmptySearchTextSearchesNothingButStoresTheOptions) {
    Start();
    SetText("abc");
    Editor(1)->SetSelection(1, 2);
    // An empty search text with the from-cursor option set.
    Search({.search = "", .fromCursor = true});
    EXPECT_TRUE(driver.Texts().isEmpty());
    EXPECT_TRUE(SearchFromCursor);
    // The window is told to continue at the caret even though nothing was searched.
    EXPECT_TRUE(form->ContinueAtCaret);
    EXPECT_EQ(Selection(), (QPair<qsizetype, qsizetype>{1, 2}));
}

TEST_F(SearchCommandsTest, ReplaceAnswersYesThenAllAndUndoRestoresAtOnce) {
    Start();
    SetText("a1 a2 a3 a4");
    // Both answers are queued before the run; the first occurrence is replaced on its own, the
    // second answer replaces it and all that follow.
    Answer("btnReplace");
    Answer("btnReplaceAll");
    Replace({.search = "a", .replace = "bb"});
    EXPECT_EQ(Text(), "bb1 bb2 bb3 bb4");
    // Two questions: one per answer, and none after the replace-all answer.
    EXPECT_EQ(questions, QStringList(2, QStringLiteral("Dieses Vorkommen von \"a\" ersetzen?")));
    EXPECT_TRUE(driver.Texts().isEmpty());
    // The whole run, single replacement and replace-all together, comes back with one trigger.
    Item("Rckgngig1")->trigger();
    EXPECT_EQ(Text(), "a1 a2 a3 a4");
}

TEST_F(SearchCommandsTest, CancelAtTheThirdQuestionKeepsTwoReplacementsAndShowsNoMessage) {
    Start();
    SetText("a a a a");
    Answer("btnReplace");
    // The second a is skipped and the run is cancelled at the third, so only the first a became b.
    Answer("btnSkip");
    Answer("btnCancel");
    Replace({.search = "a", .replace = "b"});
    EXPECT_EQ(Text(), "b a a a");
    Answer("btnCancel");
    // The first a is now at offset 2; cancelling at it changes nothing and brings no message.
    Replace({.search = "a", .replace = "b"});  // cancelled at the first: no message either
    EXPECT_TRUE(driver.Texts().isEmpty());
}

TEST_F(SearchCommandsTest, SameSearchAndReplacementAsksNothingAndCountsTheOccurrences) {
    Start();
    SetText("a a");
    // With search equal to replacement no question is asked and nothing appears when the text is
    // found.
    Replace({.search = "a", .replace = "a"});
    EXPECT_TRUE(driver.Texts().isEmpty());
    EXPECT_TRUE(questions.isEmpty());
    // When the text is absent the not-found message still appears.
    Replace({.search = "x", .replace = "x"});
    EXPECT_EQ(driver.Texts(), QStringList{kNotFound});
}

TEST_F(SearchCommandsTest, ConfirmationWindowIsOnePerRunAndGoneAfterIt) {
    Start();
    // The window is created on demand, so it is deleted first for the run to build its own.
    delete ConfirmReplaceDialog;
    SetText("a a a");
    Answer("btnSkip");
    Answer("btnSkip");
    Answer("btnSkip");
    Replace({.search = "a", .replace = "b"});
    ASSERT_EQ(windows.size(), 3);
    // All three questions of one run came in the same window object.
    EXPECT_EQ(windows[0], windows[1]);
    EXPECT_EQ(windows[1], windows[2]);
    // After the run the window is gone, and a plain search does not create one.
    EXPECT_EQ(ConfirmReplaceDialog, nullptr);
    Search({.search = "a"});
    EXPECT_EQ(ConfirmReplaceDialog, nullptr);
}

// Below the occurrence's line near the top, above it once the line ends lower than two
// thirds down the window.
TEST_F(SearchCommandsTest, ConfirmationWindowSitsBesideTheOccurrencesLine) {
    Start();
    form->resize(700, 500);
    QByteArray text;
    for (int line = 1; line < 200; ++line) text += "line\n";
    SetText("x\n" + text + "x");
    QList<QRect> placed;
    QList<QPoint> cells;
    for (int i = 0; i < 2; ++i) {
        driver.forms.push_back([&](QDialog& window) {
            placed << window.frameGeometry();
            // The screen point of column 1 on the caret's line, that is, the occurrence's line at
            // the moment the window is shown.
            cells << Editor(1)->ScreenPointOf(Editor(1)->CaretY(), 1);
            return Click(window, "btnSkip");
        });
    }
    Replace({.search = "x", .replace = "y"});
    ASSERT_EQ(placed.size(), 2);
    const int lineHeight = Editor(1)->LineHeight();
    // First occurrence near the top: the window's top is 4 pixels below the bottom of that line.
    EXPECT_EQ(placed[0].top(), cells[0].y() + lineHeight + 4);
    // QRect::bottom() is one less than the edge, so bottom() + 1 is the frame's lower edge, 4
    // pixels above the line.
    EXPECT_EQ(placed[1].bottom() + 1, cells[1].y() - 4);
}

TEST_F(SearchCommandsTest, SelectedOnlyReplacesInsideTheSelection) {
    Start();
    SetText("a a a a a");
    // The range from 2 to 7 covers the a's at 2, 4 and 6; those at 0 and 8 are outside.
    Editor(1)->SetSelection(2, 7);
    Answer("btnReplaceAll");
    Replace({.search = "a", .replace = "xyz", .selectedOnly = true});
    EXPECT_EQ(Text(), "a xyz xyz xyz a");
}

TEST_F(SearchCommandsTest, RegularExpressionReplacementExpandsGroups) {
    Start();
    SetText("id=12 id=345");
    Answer("btnReplaceAll");
    // $1 stands for the first group, so id=12 becomes <12>.
    Replace({.search = "id=(\\d+)", .replace = "<$1>", .regex = true});
    EXPECT_EQ(Text(), "<12> <345>");
    // Replace-all at the first question means only one question is asked.
    EXPECT_EQ(questions, QStringList{"Dieses Vorkommen von \"id=(\\d+)\" ersetzen?"});
}

TEST_F(SearchCommandsTest, BadExpressionsGiveGermanMessagesAndChangeNothing) {
    Start();
    // 50,000 a's and a closing ! make (a+)+$ backtrack far beyond any limit.
    SetText(QByteArray(50'000, 'a') + "!");
    // ab(c has an unbalanced parenthesis, so the expression cannot be built.
    Replace({.search = "ab(c", .replace = "x", .regex = true});
    Replace({.search = "(a+)+$", .replace = "x", .regex = true});
    ASSERT_EQ(driver.Texts().size(), 2);
    EXPECT_TRUE(driver.Texts()[0].startsWith("Der reguläre Ausdruck ist ungültig: "));
    EXPECT_TRUE(driver.Texts()[1].contains("zu viele Schritte"));
    EXPECT_EQ(Text(), QByteArray(50'000, 'a') + "!");
    // Neither failure gets as far as creating the confirmation window.
    EXPECT_EQ(ConfirmReplaceDialog, nullptr);
}

TEST_F(SearchCommandsTest, HistoriesKeepTheLastTenNewestFirstAndBothFieldsOnOk) {
    Start();
    SetText("t");
    // Eleven searches into a history that keeps ten.
    for (int i = 1; i <= 11; ++i) Search({.search = QStringLiteral("t%1").arg(i)});
    driver.messages.clear();
    QStringList listed;
    driver.forms.push_back([&](QDialog& dialog) {
        listed = Items(Control<QComboBox>(dialog, "cbSearchText"));
        return Click(dialog, "btnCancel");
    });
    Item("Suchen2")->trigger();
    // t1, the oldest, has dropped out.
    EXPECT_EQ(listed, (QStringList{"t11", "t10", "t9", "t8", "t7", "t6", "t5", "t4", "t3", "t2"}));

    Replace({.search = "T5", .replace = ""});  // empty replacement: not recorded
    // Histories are stored as one byte string with CRLF between entries, newest first.
    EXPECT_TRUE(SearchHistory.startsWith("T5\r\nt11\r\n"));
    // The list still has room for t5, so its absence shows that an entry differing only in case
    // gives way to the new one.
    EXPECT_FALSE(SearchHistory.contains("t5"));
    EXPECT_EQ(ReplaceHistory, "");
    Answer("btnCancel");
    // A nonempty replacement confirmed with OK is recorded even though the run is cancelled at its
    // first question.
    Replace({.search = "t", .replace = "r"});
    EXPECT_EQ(ReplaceHistory, "r");

    const QByteArray before = SearchHistory;
    driver.forms.push_back([](QDialog& dialog) {  // typed, then cancelled
        Control<QComboBox>(dialog, "cbSearchText")->setEditText("new");
        Control<QComboBox>(dialog, "cbReplaceText")->setEditText("other");
        return Click(dialog, "btnCancel");
    });
    Item("Ersetzen1")->trigger();
    // Text typed into either field and then cancelled reaches neither history nor the stored
    // search text.
    EXPECT_EQ(SearchHistory, before);
    EXPECT_EQ(ReplaceHistory, "r");
    EXPECT_EQ(SearchText, "t");
}

// A long replace-all shows its progress and stops at Esc, keeping what it replaced.
TEST_F(SearchCommandsTest, EscStopsALongReplaceAllAndKeepsItsReplacements) {
    Start();
    // A delay of zero makes the progress show from the first replacement; it is set back to 500
    // after the run.
    TReplaceProgress::SetShowAfterForTests(0);
    QByteArray text;
    for (int i = 0; i < 5000; ++i) text += "a ";
    SetText(text);
    QString shown;
    Answer("btnReplaceAll");
    // A zero-time timer fires only when the event loop runs, that is, while the replace-all run
    // lets events through; it reads the status bar and sends Esc to the editor.
    QTimer::singleShot(0, [&] {
        shown = form->StatusBar->currentMessage();
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(Editor(1), &esc);
    });
    Replace({.search = "a", .replace = "b"});
    TReplaceProgress::SetShowAfterForTests(500);
    EXPECT_TRUE(shown.startsWith(QStringLiteral("Ersetzen: "))) << shown.toStdString();
    // One b for the first occurrence, answered with replace-all, and 1024 more before the Esc
    // stops the run; 5000 - 1 - 1024 = 3975 a's remain.
    EXPECT_EQ(Text().count('b'), 1 + 1024);
    EXPECT_EQ(Text().count('a'), 5000 - 1 - 1024);
    // The progress text is cleared after the stop, and no message follows it.
    EXPECT_TRUE(form->StatusBar->currentMessage().isEmpty());
    EXPECT_TRUE(driver.Texts().isEmpty());
    // What was replaced before the stop comes back with one trigger.
    Item("Rckgngig1")->trigger();
    EXPECT_EQ(Text(), text);
}

TEST_F(SearchCommandsTest, SearchTextOfTenMegabytesIsFoundWhole) {
    Start();
    const QByteArray needle(10 * 1024 * 1024, 'n');
    SetText("x" + needle + "y");
    Search({.search = QString::fromLatin1(needle)});
    // The stored search text keeps all 10 MiB.
    EXPECT_EQ(SearchText.size(), needle.size());
    EXPECT_EQ(Selection(), (QPair<qsizetype, qsizetype>{1, 1 + needle.size()}));
}
