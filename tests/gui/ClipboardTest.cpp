// Copy, cut and paste move the buffer's bytes: NUL and bytes that are not UTF-8 come back
// unchanged, through the program's own clipboard data and through the plain text that other
// programs read.

#include <QApplication>
#include <QClipboard>
#include <QMimeData>

#include "MainWindowFixture.h"

class ClipboardTest : public MainWindowTest {
  protected:
    TFormMain& StartWithTwoTabs() {
        TFormMain& w = Start();
        w.CreateNewTab();
        return w;
    }

    void Activate(int tabNumber) {
        form->pcMain->SetActivePageIndex(tabNumber - 1);
        form->GetValues();
    }

    // Pastes into an emptied tab 2 and returns what it holds then.
    QByteArray PastedIntoEmptyTab() {
        Activate(2);
        Editor(2)->Lines().Clear();
        Item("Einfgen1")->trigger();
        return Editor(2)->TextView().toByteArray();
    }

    static void KeepOnlyTheText() {
        auto* textOnly = new QMimeData;
        textOnly->setText(QApplication::clipboard()->text());
        QApplication::clipboard()->setMimeData(textOnly);
    }
};

TEST_F(ClipboardTest, EveryByteSurvivesCopyCutAndPaste) {
    const QByteArray cases[] = {
        QByteArray("A\0B\xff"
                   "C",
                   5),                             // NUL and a byte that is no UTF-8
        QByteArray("\0", 1),                       //
        "\xc3\xa4 \xe2\x82\xac \xf0\x9f\x98\x80",  // valid UTF-8 up to four bytes
        "\xed\xa0\x80 surrogate form",             // a lone surrogate's 3-byte form
        "truncated \xe2\x82",                      //
        "\xc0\xaf overlong",                       //
    };
    StartWithTwoTabs();
    for (const QByteArray& bytes : cases) {
        SCOPED_TRACE(bytes.toHex(' ').toStdString());
        Activate(1);
        Editor(1)->Lines().SetTextBytes(bytes, TLineBreakStyle::CRLF);
        Item("Allesmarkieren1")->trigger();
        Item("Kopieren1")->trigger();
        EXPECT_EQ(PastedIntoEmptyTab(), bytes) << "within the program";
        KeepOnlyTheText();
        EXPECT_EQ(PastedIntoEmptyTab(), bytes) << "as text";

        Activate(1);
        Item("Allesmarkieren1")->trigger();
        Item("Ausschneiden1")->trigger();
        EXPECT_TRUE(Editor(1)->TextView().isEmpty());
        EXPECT_EQ(PastedIntoEmptyTab(), bytes) << "after cut";
    }
}

TEST_F(ClipboardTest, CopyWithoutSelectionLeavesTheClipboard) {
    StartWithTwoTabs();
    QApplication::clipboard()->setText(QStringLiteral("vorher"));
    Activate(1);
    Editor(1)->Lines().SetTextBytes("text", TLineBreakStyle::CRLF);
    Item("Kopieren1")->trigger();
    Item("Ausschneiden1")->trigger();
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("vorher"));
    EXPECT_EQ(Editor(1)->TextView(), "text");
}

TEST_F(ClipboardTest, ColumnSelectionPastesAsAColumn) {
    StartWithTwoTabs();
    Activate(1);
    TSynEdit* editor = Editor(1);
    editor->Lines().SetTextBytes("ab\r\ncd", TLineBreakStyle::CRLF);
    editor->SetColumnSelection(0, 5);  // from before a to c|d
    Item("Kopieren1")->trigger();
    editor->SetCaretXY(1, 3);
    Item("Einfgen1")->trigger();
    EXPECT_EQ(editor->TextView(), "aba\r\ncdc");
}
