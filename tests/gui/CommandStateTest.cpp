// The timer's work: status bar, change marker, enabled commands and the empty state.

#include <QSystemTrayIcon>
#include <QTest>

#include "MainWindowFixture.h"
#include "platform/ui/Modal.h"
#include "platform/ui/StatusBar.h"

// Menu state changes only when TimerMainTimer runs, so every check of an enabled item here follows
// an explicit timer call; on a fresh tab Speichern1 and TBItem2 start disabled while
// Speichernunter1 is already enabled.
TEST_F(MainWindowTest, ChangeMarkerAndSaveFollowTheRecord) {
    TFormMain& w = Start();
    w.TimerMainTimer();
    EXPECT_FALSE(Item("Speichern1")->isEnabled());
    EXPECT_FALSE(Item("TBItem2")->isEnabled());
    EXPECT_TRUE(Item("Speichernunter1")->isEnabled());
    // One typed character marks the record changed; the next timer pass adds the asterisk to the
    // active caption and enables Speichern1 and TBItem2.
    QTest::keyClicks(Editor(1), "a");
    w.TimerMainTimer();
    EXPECT_EQ(w.pcMain->Caption(0), "Bearbeiten1*");
    EXPECT_TRUE(Item("Speichern1")->isEnabled());
    EXPECT_TRUE(Item("TBItem2")->isEnabled());

    driver.saveAnswers = {ui::TFileDialogAnswer{dir.filePath(QStringLiteral("a.txt")), 1}};
    Item("Speichern1")->trigger();
    // The caption switches to the file name right after the save, before any timer pass; only the
    // following pass disables Speichern1 again.
    EXPECT_EQ(w.pcMain->Caption(0), "a.txt");
    w.TimerMainTimer();
    EXPECT_FALSE(Item("Speichern1")->isEnabled());
}

TEST_F(MainWindowTest, OnlyTheActivePageCarriesTheMarker) {
    TFormMain& w = Start();
    QTest::keyClicks(Editor(1), "a");
    w.TimerMainTimer();
    w.CreateNewTab();
    // The timer marks only the active page, so it must run once before CreateNewTab for page 0 to
    // carry the asterisk at all; afterwards the new page is active and stays unmarked.
    w.TimerMainTimer();
    EXPECT_EQ(w.pcMain->Caption(0), "Bearbeiten1*");  // kept from when it was active
    EXPECT_EQ(w.pcMain->Caption(1), "Bearbeiten2");
}

TEST_F(MainWindowTest, StatusPanelsShowPositionModeAndWidth) {
    TFormMain& w = Start();
    w.showNormal();
    w.resize(800, 500);
    w.TimerMainTimer();
    // Panel 0 gets the frame width less 220 pixels, so an 800-pixel frame would give 580; the
    // width is read back because the window system decides the final frame.
    EXPECT_EQ(w.StatusBar->PanelWidth(0), w.frameGeometry().width() - 220);
    EXPECT_EQ(w.StatusBar->PanelText(2), "EINF");
    Editor(1)->SetInsertMode(false);
    w.TimerMainTimer();
    EXPECT_EQ(w.StatusBar->PanelText(2), "ÜBR");
    for (int panel : {1, 3, 4}) EXPECT_EQ(w.StatusBar->PanelText(panel), "");

    // The new reader reports every lock key as on except Caps, so panels 1 and 4 fill while panel
    // 3 stays empty.
    os::SetLockStateReader([](os::TLockKey key) { return key != os::TLockKey::Caps; });
    w.TimerMainTimer();
    EXPECT_EQ(w.StatusBar->PanelText(1), "NUM");
    EXPECT_EQ(w.StatusBar->PanelText(3), "");
    EXPECT_EQ(w.StatusBar->PanelText(4), "SCROLL");
}

TEST_F(MainWindowTest, EmptyStateDisablesTabCommandsAndResetsTitles) {
    TFormMain& w = Start();
    w.Schlien1Click();
    w.TimerMainTimer();
    EXPECT_EQ(w.windowTitle(), "Kestrapad v1.25");
    EXPECT_EQ(ui::ApplicationTitle(), "Kestrapad");
    EXPECT_EQ(w.TrayIcon->toolTip(), "Kestrapad");
    EXPECT_EQ(w.StatusBar->PanelText(2), "");
    // The trailing << name puts the item's name into the failure message, so a failing loop pass
    // shows which command was wrong.
    for (const char* name : {"Schlien1", "Speichernunter1", "TBItem4", "Rckgngig1", "TBItem11",
                             "Schriftverkleinern1", "Speichern1", "TBItem2", "Grobuchstaben1",
                             "Wrterzhlen1", "AllesschlieenausseraktuellerDatei1"})
        EXPECT_FALSE(Item(name)->isEnabled()) << name;
    for (const char* name : {"N1", "ffen1", "TBItem1", "TBItem3", "Beenden1", "Optionen1",
                             "LeerzeicheninTabulatorenumwandelnfhrende1", "X1"})
        EXPECT_TRUE(Item(name)->isEnabled()) << name;

    // The new tab is named Bearbeiten2, not Bearbeiten1, so the numbering continues past the
    // closed tab.
    w.N1Click();
    w.TimerMainTimer();
    EXPECT_TRUE(Item("Schlien1")->isEnabled());
    EXPECT_EQ(w.windowTitle(), "Kestrapad v1.25 - [Bearbeiten2]");
}

TEST_F(MainWindowTest, CloseAllButActiveNeedsTwoTabs) {
    TFormMain& w = Start();
    w.TimerMainTimer();
    EXPECT_FALSE(Item("AllesschlieenausseraktuellerDatei1")->isEnabled());
    EXPECT_FALSE(Item("AllesausseraktuellerDateischlieen1")->isEnabled());
    w.CreateNewTab();
    w.TimerMainTimer();
    EXPECT_TRUE(Item("AllesschlieenausseraktuellerDatei1")->isEnabled());
    EXPECT_TRUE(Item("AllesausseraktuellerDateischlieen1")->isEnabled());
}

TEST_F(MainWindowTest, SmallerFontRuleOfTheTimerStartsAboveEightPoints) {
    TFormMain& w = Start();
    Editor(1)->SetEditorFont(QFont(QStringLiteral("Courier New"), 8));
    w.TimerMainTimer();
    EXPECT_FALSE(Item("Schriftverkleinern1")->isEnabled());
    Editor(1)->SetEditorFont(QFont(QStringLiteral("Courier New"), 9));
    w.TimerMainTimer();
    EXPECT_TRUE(Item("Schriftverkleinern1")->isEnabled());
}

TEST_F(MainWindowTest, MinimisingStaysOrdinaryWithoutTray) {
    TFormMain& w = Start();
    w.TrayIconActive = true;  // the offscreen desktop offers no tray
    w.showMinimized();
    // processEvents delivers the minimise before MinimizeToTray checks it; without a tray the
    // window is expected to stay visible and the icon hidden.
    QCoreApplication::processEvents();
    w.MinimizeToTray();
    EXPECT_TRUE(w.isVisible());
    EXPECT_FALSE(w.TrayIcon->isVisible());
}
