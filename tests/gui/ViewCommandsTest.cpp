// The view commands: special characters, the font dialog and the three view toggles.

#include "GutterPixels.h"
#include "MainWindowFixture.h"

namespace {
const QColor kYellow(255, 255, 0);
}

class ViewCommandsTest : public MainWindowTest {
  protected:
    void ShowTab(int page) {
        // SetActivePageIndex raises no change, so TimerMainTimer is called right after it to
        // refresh the marks for the shown tab.
        form->pcMain->SetActivePageIndex(page);
        form->TimerMainTimer();
    }
};

TEST_F(ViewCommandsTest, SpecialCharactersBelongToOneTabAndTheMarkFollowsIt) {
    Start();
    Item("N1")->trigger();
    Item("SichtbareZeichenEinAus1")->trigger();
    EXPECT_TRUE(Editor(2)->Options().testFlag(eoShowSpecialChars));
    EXPECT_TRUE(Item("SichtbareZeichenEinAus1")->isChecked());
    // Toggling special characters leaves the editor's other option flags as they were.
    EXPECT_TRUE(Editor(2)->Options().testFlag(eoGroupUndo)) << "no other option changes";
    ShowTab(0);
    EXPECT_FALSE(Editor(1)->Options().testFlag(eoShowSpecialChars));
    EXPECT_FALSE(Item("SichtbareZeichenEinAus1")->isChecked());
    ShowTab(1);
    Item("SichtbareZeichenEinAus1")->trigger();
    EXPECT_FALSE(Editor(2)->Options().testFlag(eoShowSpecialChars));
    EXPECT_FALSE(Item("SichtbareZeichenEinAus1")->isChecked());
}

TEST_F(ViewCommandsTest, ZoomStaysInItsTabAndTheFontDialogSetsEveryTab) {
    WriteIni("[editor]\nfontsize=10\n");
    Start();
    Item("N1")->trigger();
    Item("Schriftvergrern1")->trigger();
    Item("Schriftvergrern1")->trigger();
    // Two zoom steps take the new tab from 10 to 14 points, and tab 1 stays at 10.
    EXPECT_EQ(Editor(2)->EditorFont().pointSize(), 14);
    ShowTab(0);
    EXPECT_EQ(Editor(1)->EditorFont().pointSize(), 10);

    QFont chosen(QStringLiteral("Liberation Mono"), 12);
    chosen.setUnderline(true);  // the dialog offers no effects; none arrive
    driver.fontAnswers = {chosen};
    Item("Schriftarteinstellen1")->trigger();
    ASSERT_EQ(driver.fontRequests.size(), 1u);
    // The font dialog is preset with the shown editor's font at 10 points, not with the zoomed
    // size.
    EXPECT_EQ(driver.fontRequests[0].pointSize(), 10) << "preset with the editor font";
    for (int tab : {1, 2}) {
        EXPECT_EQ(Editor(tab)->EditorFont().pointSize(), 12) << tab;
        EXPECT_EQ(Editor(tab)->EditorFont().family(), "Liberation Mono") << tab;
        // The chosen size and family reach every tab, without the underline.
        EXPECT_FALSE(Editor(tab)->EditorFont().underline());
    }
    Item("N1")->trigger();
    EXPECT_EQ(Editor(3)->EditorFont().pointSize(), 12) << "new tabs take it too";
    Destroy();
    // Destroy writes the chosen font to the ini file.
    EXPECT_TRUE(ReadIni().contains("fontsize=12")) << ReadIni().toStdString();
    EXPECT_TRUE(ReadIni().contains("fontname=Liberation Mono"));
}

TEST_F(ViewCommandsTest, CancellingTheFontDialogChangesNothing) {
    Start();
    Item("Schriftvergrern1")->trigger();
    const QFont before = EditorFont;
    const int zoomed = Editor(1)->EditorFont().pointSize();
    // An empty answer stands for a cancelled dialog.
    driver.fontAnswers = {std::nullopt};
    Item("Schriftarteinstellen1")->trigger();
    EXPECT_EQ(EditorFont, before);
    EXPECT_EQ(Editor(1)->EditorFont().pointSize(), zoomed);
}

TEST_F(ViewCommandsTest, LineNumbersOffHideTheGutterUnlessABookmarkIsSet) {
    Start();
    Item("N1")->trigger();
    // Sets a bookmark in tab 2, and tab 1 stays without one.
    Item("Lesezeichen45")->trigger();
    ShowTab(0);
    Item("Zeilennummern1")->trigger();
    EXPECT_FALSE(Item("Zeilennummern1")->isChecked());
    EXPECT_FALSE(Editor(1)->GutterVisible());
    ShowTab(1);
    Item("Zeilennummern1")->trigger();
    // With line numbers off, tab 2 keeps its gutter for the bookmark badge.
    EXPECT_TRUE(Editor(2)->GutterVisible());
    EXPECT_FALSE(Editor(2)->GutterShowLineNumbers());
    EXPECT_EQ(GutterBadges(Editor(2)).size(), 1);
    Item("Zeilennummern1")->trigger();
    EXPECT_TRUE(Editor(2)->GutterShowLineNumbers());
    EXPECT_TRUE(Item("Zeilennummern1")->isChecked());
}

TEST_F(ViewCommandsTest, CaretLineMarkerIsYellowOrNothing) {
    WriteIni("[editor]\nzeilenmarker=0\n");
    Start();
    Item("Zeilenmarkeranzeigen1")->trigger();
    EXPECT_EQ(Editor(1)->ActiveLineColor(), kYellow);
    EXPECT_TRUE(Item("Zeilenmarkeranzeigen1")->isChecked());
    Item("Zeilenmarkeranzeigen1")->trigger();
    EXPECT_FALSE(Editor(1)->ActiveLineColor().isValid());
    // The marker flag is stored in the record of the shown tab.
    EXPECT_FALSE(TabInfos[CurrentTabInfoIndex].ActiveLineMarker);
}

// With LastConfigSave the toggled state is where later tabs start; never in the file.
TEST_F(ViewCommandsTest, TogglesReachNewTabsOnlyWithLastConfigSave) {
    for (const bool lastConfigSave : {false, true}) {
        // Each round writes its own ini file and runs a fresh window.
        WriteIni(lastConfigSave ? "[editor]\nlastconfigsave=1\nwordwrap=0\nzeilennummer=1\n"
                                : "[editor]\nlastconfigsave=0\nwordwrap=0\nzeilennummer=1\n");
        Start();
        Item("WordWrap1")->trigger();
        Item("Zeilennummern1")->trigger();
        EXPECT_TRUE(Editor(1)->WordWrap());
        Item("N1")->trigger();
        EXPECT_EQ(Editor(2)->WordWrap(), lastConfigSave) << lastConfigSave;
        EXPECT_EQ(Editor(2)->GutterShowLineNumbers(), !lastConfigSave) << lastConfigSave;
        EXPECT_EQ(Item("WordWrap1")->isChecked(), lastConfigSave);
        ShowTab(0);
        EXPECT_TRUE(Item("WordWrap1")->isChecked());
        EXPECT_TRUE(Editor(1)->WordWrap());
        // The file still holds wordwrap=0 in both rounds, whatever the toggles did.
        EXPECT_TRUE(ReadIni().contains("wordwrap=0"));
        Destroy();
    }
}

TEST_F(ViewCommandsTest, HighlightedTabsFollowTheChosenFont) {
    Start();
    // Switches the tab to C1 before the font is chosen.
    Item("C1")->trigger();
    driver.fontAnswers = {QFont(QStringLiteral("Liberation Mono"), 18)};
    const int before = Editor(1)->LineHeight();
    Item("Schriftarteinstellen1")->trigger();
    // A larger chosen font gives a taller line in the highlighted tab.
    EXPECT_GT(Editor(1)->LineHeight(), before);
}
