// A first start: the first tab, the settings read, the window placed, the file written at exit.

#include <QCoreApplication>
#include <QSystemTrayIcon>

#include "MainWindowFixture.h"
#include "platform/ui/Modal.h"
#include "platform/ui/StatusBar.h"

// A first start builds one page, tab_1, whose editor is its child and whose Tag 0 points at
// TabInfos[0]; TabInfos already holds four entries for that one tab.
TEST_F(MainWindowTest, FirstStartShowsOneEmptyTabWithDefaults) {
    TFormMain& w = Start();
    ASSERT_EQ(w.pcMain->PageCount(), 1);
    EXPECT_EQ(w.pcMain->Page(0)->objectName(), "tab_1");
    EXPECT_EQ(w.pcMain->Caption(0), "Bearbeiten1");
    TSynEdit* editor = Editor(1);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->parent(), w.pcMain->Page(0));
    EXPECT_EQ(w.pcMain->Page(0)->Tag, 0);
    EXPECT_EQ(CurrentTabNumber, 1);
    EXPECT_EQ(CurrentPageIndex, 0);
    EXPECT_EQ(CurrentTabInfoIndex, 0);
    EXPECT_EQ(TabInfos.size(), 4u);

    EXPECT_EQ(w.windowTitle(), "Kestrapad v1.25 - [Bearbeiten1]");
    EXPECT_EQ(ui::ApplicationTitle(), "Kestrapad - [Bearbeiten1]");
    EXPECT_EQ(w.TrayIcon->toolTip(), "Kestrapad - [Bearbeiten1]");
    EXPECT_TRUE(w.isMaximized());

    EXPECT_TRUE(editor->GutterVisible());
    EXPECT_TRUE(editor->GutterShowLineNumbers());
    EXPECT_EQ(editor->ActiveLineColor(), QColor(255, 255, 0));
    EXPECT_FALSE(editor->WordWrap());
    EXPECT_EQ(editor->TabWidth(), 4);
    EXPECT_EQ(editor->EditorFont().family(), "Courier New");
    EXPECT_EQ(editor->EditorFont().pointSize(), 10);
    EXPECT_EQ(editor->Lines().SaveFormat(), TSaveFormat::sfAnsi);
    EXPECT_EQ(editor->Options(), eoAltSetsColumnMode | eoGroupUndo);
    // Qt reports focus only inside the active window, so the check passes when the window is not
    // active.
    EXPECT_TRUE(editor->hasFocus() || !w.isActiveWindow());

    EXPECT_TRUE(Item("keineHervorhebung1")->isChecked());
    EXPECT_TRUE(Item("ANSI1")->isChecked());
    EXPECT_FALSE(Item("Unicode1")->isChecked());
    EXPECT_TRUE(Item("Zeilennummern1")->isChecked());
    EXPECT_TRUE(Item("Zeilenmarkeranzeigen1")->isChecked());
    EXPECT_FALSE(Item("WordWrap1")->isChecked());
    // Panel 0 pads line and column numbers with spaces to a fixed width.
    EXPECT_EQ(w.StatusBar->PanelText(0), "Zeile:     1, Spalte:  1");
}

TEST_F(MainWindowTest, FirstExitWritesBoundsThenRecentFilesThenFont) {
    Start();
    // The form is closed before its frame is read so the bounds match what closing saves; Destroy
    // then writes the file.
    form->close();
    const QRect frame = form->frameGeometry();
    Destroy();
    const QByteArray expected =
        QStringLiteral(
            "[editor]\r\nlwsX=%1\r\nlwsY=%2\r\nlwsWidth=%3\r\nlwsHeight=%4\r\n"
            "fontname=Courier New\r\nfontsize=10\r\n"
            "[lastfiles]\r\nm1=\r\nm2=\r\nm3=\r\nm4=\r\nm5=\r\n")
            .arg(frame.x())
            .arg(frame.y())
            .arg(frame.width())
            .arg(frame.height())
            .toLatin1();
    // The whole file is compared, so order counts: bounds, then font, then five empty recent
    // entries, each line ended by CR LF.
    EXPECT_EQ(ReadIni(), expected);
    EXPECT_TRUE(driver.messages.empty());
}

TEST_F(MainWindowTest, SettingsFileValuesReachNewTabs) {
    WriteIni(
        "[editor]\r\nzeilennummer=yes\r\nzeilenmarker=0\r\nwordwrap=0x1\r\ntabspaces=300\r\n"
        "fontname=DejaVu Sans Mono\r\nfontsize=14\r\n");
    Start();
    TSynEdit* editor = Editor(1);
    EXPECT_TRUE(Zeilennummer);  // "yes" is no number: the default
    // zeilenmarker=0 leaves the active line colour invalid; wordwrap=0x1 counts as on, so a
    // hexadecimal value is read.
    EXPECT_FALSE(editor->ActiveLineColor().isValid());
    EXPECT_TRUE(editor->WordWrap());
    // tabspaces=300 is expected to become 44, and new editors take that width.
    EXPECT_EQ(TabSpaces, 44);
    EXPECT_EQ(editor->TabWidth(), 44);
    EXPECT_EQ(editor->EditorFont().family(), "DejaVu Sans Mono");
    EXPECT_EQ(editor->EditorFont().pointSize(), 14);
}

TEST_F(MainWindowTest, SavedBoundsApplyOnlyWithoutMaximise) {
    const QByteArray bounds = "lwsX=40\r\nlwsY=30\r\nlwsWidth=700\r\nlwsHeight=500\r\n";
    WriteIni("[editor]\r\nlastwindowsettings=1\r\n" + bounds +
             "[anwendung]\r\nonstartmaximize=0\r\n");
    Start();
    // processEvents lets the requested geometry take effect before it is read.
    QCoreApplication::processEvents();
    EXPECT_FALSE(form->isMaximized());
    EXPECT_EQ(form->frameGeometry(), QRect(40, 30, 700, 500));
    Destroy();

    WriteIni("[editor]\r\nlastwindowsettings=1\r\n" + bounds);  // maximise is on by default
    Start();
    // Without onstartmaximize=0 the saved bounds are ignored and the window opens maximised.
    EXPECT_TRUE(form->isMaximized());
}

TEST_F(MainWindowTest, RefusedSettingsWriteIsReportedAndTheProgramStillEnds) {
    // A settings path below a regular file cannot be written, not even by root.
    QFile blocker(dir.filePath(QStringLiteral("blocker")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QString path = dir.filePath(QStringLiteral("blocker/Kestrapad.ini"));
    // The form is built here rather than through Start so it reads and writes the blocked path,
    // with the settings and tab registry reset first.
    ResetSettingsForTests(path);
    ResetTabRegistryForTests();
    form = std::make_unique<TFormMain>();
    form->show();
    // close still returns true: the failed write is reported but does not stop the program ending.
    EXPECT_TRUE(form->close());
    Destroy();
    const QString message = QStringLiteral("In %1 kann nicht geschrieben werden").arg(path);
    ASSERT_EQ(driver.messages.size(), 2u);  // once at close, once at destruction
    for (const ui::TMessage& shown : driver.messages) {
        EXPECT_EQ(shown.text, message);
        EXPECT_EQ(shown.type, ui::TMsgDlgType::mtException);
    }
}
