// The tab registry and the presentation of the active tab.

#include <QSignalSpy>
#include <QTest>

#include "MainWindowFixture.h"
#include "platform/ui/StatusBar.h"

namespace {
// Closing belongs to another command; the registry side of it is enough here.
void DropTab(TFormMain& w, int pageIndex) {
    // Tag holds the page's record index, so the record is freed before the page that carries the
    // tag is destroyed.
    FreeTabInfo(TabInfos[w.pcMain->Page(pageIndex)->Tag]);
    w.pcMain->DestroyPage(pageIndex);
}
}  // namespace

TEST_F(MainWindowTest, RecordsAreReusedLowestFirstAndTheRegistryDoubles) {
    TFormMain& w = Start();
    // One tab from Start plus three fills the four records.
    for (int i = 0; i < 3; ++i) w.CreateNewTab();
    EXPECT_EQ(TabInfoCapacity, 4);
    DropTab(w, 1);  // tab 2, record 1
    w.CreateNewTab();
    // Numbers keep counting, 5, while record 1, the lowest free one, is reused.
    EXPECT_EQ(CurrentTabNumber, 5);
    EXPECT_EQ(CurrentTabInfoIndex, 1);
    // The new page is appended after the remaining three, at index 3.
    EXPECT_EQ(CurrentPageIndex, 3);

    w.CreateNewTab();  // all four records in use
    // With all four records in use, capacity doubles to 8 and the new tab takes record 4.
    EXPECT_EQ(TabInfoCapacity, 8);
    EXPECT_EQ(CurrentTabInfoIndex, 4);
    for (int i = 0; i < 4; ++i) w.CreateNewTab();
    EXPECT_EQ(TabInfoCapacity, 16);
    // Records 5 to 7 are used first; the ninth record doubles capacity again to 16.
    EXPECT_EQ(CurrentTabInfoIndex, 8);
    EXPECT_EQ(CurrentTabNumber, 10);
}

TEST_F(MainWindowTest, TabNumbersKeepCountingAfterAllTabsClosed) {
    TFormMain& w = Start();
    w.CreateNewTab();
    DropTab(w, 1);
    DropTab(w, 0);
    // With no page left, GetValues changes no current values.
    w.GetValues();  // no page: the values stay
    EXPECT_EQ(CurrentTabNumber, 2);
    w.CreateNewTab();
    EXPECT_EQ(w.pcMain->Page(0)->objectName(), "tab_3");
    EXPECT_EQ(w.pcMain->Caption(0), "Bearbeiten3");
    // The numbers continue at 3 while the record index starts over at 0.
    EXPECT_EQ(CurrentTabInfoIndex, 0);
}

TEST_F(MainWindowTest, MovedPageStillResolvesToItsOwnRecord) {
    TFormMain& w = Start();
    w.CreateNewTab();
    // Page 0 now holds tab 2, and tab 1 sits at page 1.
    w.pcMain->MovePage(0, 1);
    w.pcMain->SetActivePageIndex(1);
    w.GetValues();
    EXPECT_EQ(CurrentTabNumber, 1);
    EXPECT_EQ(CurrentPageIndex, 1);
    EXPECT_EQ(CurrentTabInfoIndex, 0);
    int pageIndex = -1, infoIndex = -1, number = -1;
    // Reports through out-parameters for the given page without touching the current values.
    w.GetValuesOfPageNumber(0, pageIndex, infoIndex, number);
    EXPECT_EQ(pageIndex, 0);
    EXPECT_EQ(infoIndex, 1);
    EXPECT_EQ(number, 2);
    EXPECT_EQ(CurrentTabNumber, 1);  // untouched
}

TEST_F(MainWindowTest, OnlyTheUsersTabSwitchRaisesTheChangeEvent) {
    TFormMain& w = Start();
    QSignalSpy spy(w.pcMain, &TPageControl::OnChange);
    w.CreateNewTab();
    // Setting the page from code raises no OnChange; only the setCurrentIndex call below does.
    w.pcMain->SetActivePageIndex(0);
    EXPECT_EQ(spy.count(), 0);
    w.pcMain->setCurrentIndex(1);  // as a click on the tab bar does
    EXPECT_EQ(spy.count(), 1);
    // The change handler has switched the current values to tab 2.
    EXPECT_EQ(CurrentTabNumber, 2);
}

TEST_F(MainWindowTest, NewTabWithoutLineNumbersAndMarkerHidesGutter) {
    WriteIni("[editor]\r\nzeilennummer=0\r\nzeilenmarker=0\r\n");
    TFormMain& w = Start();
    TSynEdit* editor = Editor(1);
    EXPECT_FALSE(TabInfos[0].LineNumbers);
    EXPECT_FALSE(TabInfos[0].ActiveLineMarker);
    EXPECT_FALSE(editor->GutterVisible());
    EXPECT_FALSE(editor->ActiveLineColor().isValid());

    TabInfos[0].Bookmarks[7] = true;
    // A set bookmark makes GetParameters show the gutter again, even with line numbers and marker
    // off.
    w.GetParameters();
    EXPECT_TRUE(editor->GutterVisible());
    for (const char* name : {"Lesezeichen75", "Lesezeichen71", "Lesezeichen74", "Lesezeichen72"})
        EXPECT_TRUE(Item(name)->isChecked()) << name;
    EXPECT_FALSE(Item("Lesezeichen65")->isChecked());
}

TEST_F(MainWindowTest, SwitchingTabsMovesMarksWrapAndTitles) {
    TFormMain& w = Start();
    TabInfos[0].FileName = QStringLiteral("/tmp/Brief an Jürgen.txt");
    TabInfos[0].DisplayName = QStringLiteral("Brief an Jürgen.txt");
    TabInfos[0].WrapLines = true;
    TabInfos[0].Unicode = true;
    w.CreateNewTab();
    EXPECT_FALSE(Editor(2)->WordWrap());
    // A new tab starts without wrap and with ANSI1 checked.
    EXPECT_TRUE(Item("ANSI1")->isChecked());

    // setCurrentIndex raises the change handler, so the marks and titles follow tab 1's record.
    w.pcMain->setCurrentIndex(0);
    EXPECT_TRUE(Editor(1)->WordWrap());
    EXPECT_FALSE(Editor(2)->WordWrap());
    EXPECT_TRUE(Item("WordWrap1")->isChecked());
    EXPECT_TRUE(Item("Unicode1")->isChecked());
    EXPECT_FALSE(Item("ANSI1")->isChecked());
    EXPECT_EQ(w.windowTitle(), "Kestrapad v1.25 - [/tmp/Brief an Jürgen.txt]");
    EXPECT_EQ(ui::ApplicationTitle(), "Kestrapad - [/tmp/Brief an Jürgen.txt]");

    w.pcMain->setCurrentIndex(1);
    EXPECT_FALSE(Item("WordWrap1")->isChecked());
    EXPECT_EQ(w.windowTitle(), "Kestrapad v1.25 - [Bearbeiten2]");
}

TEST_F(MainWindowTest, SmallerFontIsOfferedFromTenPoints) {
    TFormMain& w = Start();
    Editor(1)->SetEditorFont(QFont(QStringLiteral("Courier New"), 9));
    w.GetParameters();
    // At 9 points the Schriftverkleinern1 item is disabled; from 10 points it is enabled.
    EXPECT_FALSE(Item("Schriftverkleinern1")->isEnabled());
    Editor(1)->SetEditorFont(QFont(QStringLiteral("Courier New"), 10));
    w.GetParameters();
    EXPECT_TRUE(Item("Schriftverkleinern1")->isEnabled());
}

TEST_F(MainWindowTest, TypingMarksTheTabModifiedAndPresentationKeepsIt) {
    TFormMain& w = Start();
    TSynEdit* editor = Editor(1);
    EXPECT_FALSE(TabInfos[0].Modified);
    QTest::keyClicks(editor, "Hallo");
    EXPECT_TRUE(TabInfos[0].Modified);
    w.GetParameters();
    EXPECT_TRUE(TabInfos[0].Modified);
    // The text view is copied into a QByteArray to compare its bytes.
    EXPECT_EQ(QByteArray(editor->TextView().data(), editor->TextView().size()), "Hallo");
}

TEST_F(MainWindowTest, CaretPanelFollowsTheCaret) {
    TFormMain& w = Start();
    TSynEdit* editor = Editor(1);
    editor->Lines().SetTextBytes(QByteArray("x\r\n").repeated(11) + "äöü\tzz",
                                 TLineBreakStyle::CRLF);
    editor->SetCaretPosition(11 * 3 + 7);  // after "äöü\t" of line 12
    // The panel is updated only once pending events are processed.
    QCoreApplication::processEvents();
    EXPECT_EQ(w.StatusBar->PanelText(0), "Zeile:    12, Spalte:  5");
}
