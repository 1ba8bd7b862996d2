// The editor on large texts: it goes idle once its work is done, reports each change, and
// tells input methods and assistive technology about the caret in UTF-16 units.

#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QClipboard>
#include <QInputMethodQueryEvent>
#include <QTest>
#include <QTimer>
#include <memory>
#include <vector>

#include "MainWindowFixture.h"
#include "platform/editor/Highlighter.h"
#include "platform/editor/SynEdit.h"

namespace {

QByteArray ManyLines(qsizetype bytes) {
    const QByteArray line = "int zahl = 42; /* Grüße */ char* text = \"Köln\";\n";
    QByteArray text;
    while (text.size() < bytes) text += line;
    return text;
}

std::unique_ptr<TSynEdit> ShownEditor(const QByteArray& text) {
    auto editor = std::make_unique<TSynEdit>();
    editor->resize(600, 400);
    editor->Lines().SetTextBytes(text, TLineBreakStyle::LF);
    editor->show();
    QCoreApplication::processEvents();
    return editor;
}

// Scintilla does its idle work from a zero-interval timer that fires on every pass of the
// event loop for as long as work is left; the editor is idle once passes go by without it.
class TIdleWorkCounter : public QObject {
  public:
    TIdleWorkCounter() { QCoreApplication::instance()->installEventFilter(this); }
    int firings = 0;

  protected:
    bool eventFilter(QObject* receiver, QEvent* event) override {
        if (event->type() == QEvent::Timer)
            if (auto* timer = qobject_cast<QTimer*>(receiver); timer && timer->interval() == 0)
                ++firings;
        return false;
    }
};

bool GoesIdle() {
    TIdleWorkCounter counter;
    for (int round = 0, quiet = 0; round < 2000; ++round) {
        counter.firings = 0;
        QCoreApplication::processEvents();
        quiet = counter.firings == 0 ? quiet + 1 : 0;
        if (quiet == 3) return true;
    }
    return false;
}

QString Sent(TSynEdit& editor, Qt::InputMethodQuery query) {
    QInputMethodQueryEvent event(query);
    QCoreApplication::sendEvent(editor.focusProxy(), &event);  // the widget with the text
    return event.value(query).toString();
}

int SentNumber(TSynEdit& editor, Qt::InputMethodQuery query) {
    QInputMethodQueryEvent event(query);
    QCoreApplication::sendEvent(editor.focusProxy(), &event);  // the widget with the text
    return event.value(query).toInt();
}

}  // namespace

TEST(EditorWorkloadTest, GoesIdleAfterJumpingThroughALargeTextWithAndWithoutHighlighter) {
    TSynHighlighter cpp(THighlighterKind::Cpp, nullptr);
    for (const TSynHighlighter* highlighter : {static_cast<TSynHighlighter*>(nullptr), &cpp}) {
        SCOPED_TRACE(highlighter ? "highlighter" : "no highlighter");
        auto editor = ShownEditor(ManyLines(1 << 20));
        editor->SetHighlighter(highlighter);
        editor->setFocus();
        QTest::keyClick(editor.get(), Qt::Key_End, Qt::ControlModifier);
        editor->repaint();
        EXPECT_TRUE(GoesIdle());
        QTest::keyClicks(editor.get(), "abc");
        QTest::keyClick(editor.get(), Qt::Key_Home, Qt::ControlModifier);
        editor->repaint();
        EXPECT_TRUE(GoesIdle());
    }
}

TEST(EditorWorkloadTest, EveryKindOfEditReportsItsChangeBeforeTheNextCommand) {
    auto editor = ShownEditor("eins\nzwei\n");
    int changes = 0;
    int lineChanges = 0;
    QObject::connect(editor.get(), &TSynEdit::OnChange, [&] { ++changes; });
    QObject::connect(editor.get(), &TSynEdit::OnLineCountChange, [&] { ++lineChanges; });
    QApplication::clipboard()->setText(QStringLiteral("neu\n"));
    struct TEdit {
        const char* name;
        std::function<void()> run;
        bool addsLine;
    };
    const std::vector<TEdit> edits{
        {"key", [&] { QTest::keyClick(editor.get(), Qt::Key_X); }, false},
        {"Enter", [&] { QTest::keyClick(editor.get(), Qt::Key_Return); }, true},
        {"paste", [&] { editor->PasteFromClipboard(); }, true},
        {"cut",
         [&] {
             editor->SelectAll();
             editor->CutToClipboard();
         },
         true},
        {"undo", [&] { editor->Undo(); }, true},
    };
    for (const TEdit& edit : edits) {
        SCOPED_TRACE(edit.name);
        changes = lineChanges = 0;
        edit.run();
        EXPECT_EQ(changes, 1);
        EXPECT_EQ(lineChanges, edit.addsLine ? 1 : 0);
    }
    // A change made outside any event (here by assistive technology) reaches the window
    // from the event loop.
    changes = 0;
    QAccessible::queryAccessibleInterface(editor->focusProxy())
        ->editableTextInterface()
        ->insertText(0, QStringLiteral("z"));
    QCoreApplication::processEvents();
    EXPECT_EQ(changes, 1);
}

TEST(EditorWorkloadTest, InputMethodsSeeTheCaretLineInUtf16Units) {
    auto editor = ShownEditor("erste Zeile\nGrüße 😀 aus Köln\ndritte\n");
    editor->SetCaretXY(2, 9);  // after the emoji, which is two UTF-16 units
    EXPECT_EQ(Sent(*editor, Qt::ImSurroundingText), QStringLiteral("Grüße 😀 aus Köln"));
    EXPECT_EQ(SentNumber(*editor, Qt::ImCursorPosition), 8);
    EXPECT_EQ(Sent(*editor, Qt::ImTextBeforeCursor), QStringLiteral("Grüße 😀"));
    EXPECT_EQ(Sent(*editor, Qt::ImTextAfterCursor), QStringLiteral(" aus Köln"));

    // Far into a long line the input method gets a stretch around the caret, not the line.
    auto longLine = ShownEditor(QByteArray(100000, 'a') + "ü" + QByteArray(100000, 'b'));
    longLine->SetCaretXY(1, 100001);
    const QString around = Sent(*longLine, Qt::ImSurroundingText);
    EXPECT_LT(around.size(), 10000);
    EXPECT_EQ(around.at(SentNumber(*longLine, Qt::ImCursorPosition)), QChar(u'ü'));
}

// Offsets count UTF-16 units: "ü" is one, the emoji two.
TEST(EditorWorkloadTest, AScreenReaderReadsTheCaretLineInUtf16Offsets) {
    auto editor = ShownEditor("Grüße 😀\nzweite Zeile\n");
    editor->setFocus();
    editor->SetCaretXY(2, 8);
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(editor->focusProxy());
    ASSERT_NE(accessible, nullptr);
    QAccessibleTextInterface* text = accessible->textInterface();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->characterCount(), 22);
    EXPECT_EQ(text->cursorPosition(), 9 + 7);
    int start = 0;
    int end = 0;
    EXPECT_EQ(text->textAtOffset(text->cursorPosition(), QAccessible::LineBoundary, &start, &end),
              QStringLiteral("zweite Zeile\n"));
    EXPECT_EQ(start, 9);
    EXPECT_EQ(text->textAtOffset(start + 2, QAccessible::WordBoundary, &start, &end),
              QStringLiteral("zweite"));
    EXPECT_EQ(text->text(6, 8), QStringLiteral("😀"));

    QTest::keyClick(editor.get(), Qt::Key_Backspace);
    EXPECT_EQ(text->cursorPosition(), 15);
    text->setCursorPosition(8);
    EXPECT_EQ(editor->CaretY(), 1);
    EXPECT_EQ(editor->CaretX(), 9);

    accessible->editableTextInterface()->insertText(6, QStringLiteral("ä"));
    EXPECT_EQ(editor->LineView(1), QByteArrayView("Grüße ä😀"));
}

// A line longer than the editor can lay out is refused with a message before anything loads.
TEST_F(MainWindowTest, ALineTooLongToShowIsRefusedBeforeLoading) {
    TFormMain& w = Start();
    const QString path = dir.filePath(QStringLiteral("eine Zeile.json"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[\n");
    file.write(QByteArray(TSynEditStrings::kMaxLineBytes + 1, 'x'));
    file.write("\n]\n");
    file.close();
    driver.openAnswers = {ui::TFileDialogAnswer{path, 1}};
    Item("ffen1")->trigger();
    EXPECT_EQ(driver.Texts(), QStringList({"Datei " + path +
                                           " kann nicht geöffnet werden. Zeile 2 ist länger als "
                                           "16 MB; so lange Zeilen kann der Editor nicht "
                                           "darstellen."}));
    EXPECT_EQ(w.pcMain->PageCount(), 1);
    EXPECT_EQ(Editor(1)->Length(), 0);
}
