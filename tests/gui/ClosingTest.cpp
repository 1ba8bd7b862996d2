// Closing tabs and the window, with the save question answered in each way.

#include <QMenuBar>
#include <QTest>

#include "MainWindowFixture.h"

using ui::TModalResult;

class ClosingTest : public MainWindowTest {
  protected:
    // n tabs; those listed in `changed` (1-based tab numbers) have typed text.
    TFormMain& StartWith(int n, std::initializer_list<int> changed = {}) {
        // Start provides tab 1. Each CreateNewTab adds one more, giving tabs 1 to n.
        TFormMain& w = Start();
        for (int i = 1; i < n; ++i) w.CreateNewTab();
        // The change event marks the active tab's record, so each tab is typed in while active.
        for (int number : changed) {
            w.pcMain->SetActivePageIndex(number - 1);
            w.GetValues();
            // Types one "x", so a tab saved later holds exactly that byte.
            Type(Editor(number), QStringLiteral("x"));
        }
        return w;
    }
    // Returns each page's objectName in order, for example "tab_2", which identifies which tabs
    // survived.
    QStringList Captions() const {
        QStringList captions;
        for (int i = 0; i < form->pcMain->PageCount(); ++i)
            captions << form->pcMain->Page(i)->objectName();
        return captions;
    }
};

TEST_F(ClosingTest, UnchangedTabClosesWithoutQuestionAndFreesItsRecord) {
    TFormMain& w = StartWith(2);
    w.pcMain->SetActivePageIndex(0);
    w.GetValues();
    w.Schlien1Click();
    EXPECT_EQ(Captions(), QStringList({"tab_2"}));
    // The closed tab's record is freed, so the next new tab takes index 0 again.
    EXPECT_FALSE(TabInfos[0].InUse);
    EXPECT_TRUE(driver.messages.empty());
    w.CreateNewTab();
    EXPECT_EQ(CurrentTabInfoIndex, 0);
}

TEST_F(ClosingTest, ChangedTabAnsweredNoClosesWithoutWriting) {
    TFormMain& w = StartWith(1, {1});
    // Each queued answer is used by one save question in turn.
    driver.answers = {TModalResult::mrNo};
    w.Schlien1Click();
    EXPECT_EQ(w.pcMain->PageCount(), 0);
    ASSERT_EQ(driver.messages.size(), 1u);
    EXPECT_EQ(driver.messages[0].text, "Änderungen in Bearbeiten1 speichern?");
    EXPECT_EQ(driver.messages[0].caption, "Bestätigung");
    EXPECT_TRUE(driver.saveRequests.empty());
}

TEST_F(ClosingTest, YesSavesThroughTheDialogThenCloses) {
    TFormMain& w = StartWith(1, {1});
    const QString path = dir.filePath(QStringLiteral("neu.txt"));
    driver.answers = {TModalResult::mrYes};
    // The queued save-dialog answer supplies the path the changed tab is written to.
    driver.saveAnswers = {ui::TFileDialogAnswer{path, 1}};
    w.Schlien1Click();
    EXPECT_EQ(w.pcMain->PageCount(), 0);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "x");
}

TEST_F(ClosingTest, YesWithCancelledSaveDialogKeepsTheTabAndStopsCloseAll) {
    TFormMain& w = StartWith(2, {1, 2});
    driver.answers = {TModalResult::mrYes};
    // std::nullopt stands for a save dialog that was cancelled. Tab 1 then stays modified, and
    // close-all stops before tab 2.
    driver.saveAnswers = {std::nullopt};
    w.Allesschlieen1Click();
    EXPECT_EQ(Captions(), QStringList({"tab_1", "tab_2"}));
    EXPECT_TRUE(CloseAllCancelled);
    EXPECT_TRUE(TabInfos[0].Modified);
}

TEST_F(ClosingTest, CloseAllStopsAtCancelAndLeavesTheRestOpen) {
    TFormMain& w = StartWith(3, {1, 2, 3});
    // "No" closes tab 1 without writing. "Cancel" on tab 2 keeps it and tab 3 open and sets only
    // the close-all flag, not CloseCancelled.
    driver.answers = {TModalResult::mrNo, TModalResult::mrCancel};
    w.Allesschlieen1Click();
    EXPECT_EQ(Captions(), QStringList({"tab_2", "tab_3"}));
    EXPECT_EQ(w.pcMain->ActivePageIndex(), 0);
    EXPECT_TRUE(CloseAllCancelled);
    EXPECT_FALSE(CloseCancelled);
}

TEST_F(ClosingTest, ClosingTheActiveTabActivatesItsLeftNeighbour) {
    TFormMain& w = StartWith(4);
    w.pcMain->SetActivePageIndex(2);
    w.Schlien1Click();
    EXPECT_EQ(Captions(), QStringList({"tab_1", "tab_2", "tab_4"}));
    // Closing the tab at index 2 of 4 activates index 1. Closing index 0 keeps index 0 active, now
    // holding tab_2.
    EXPECT_EQ(w.pcMain->ActivePageIndex(), 1);
    w.pcMain->SetActivePageIndex(0);
    w.Schlien1Click();
    EXPECT_EQ(w.pcMain->ActivePageIndex(), 0);
    EXPECT_EQ(w.pcMain->ActivePage()->objectName(), "tab_2");
}

TEST_F(ClosingTest, ContextMenuClosesTheActiveTabNotTheClickedOne) {
    TFormMain& w = StartWith(3);
    w.pcMain->SetActivePageIndex(1);
    Item("Schlieen1")->trigger();  // whatever tab lay under the mouse
    EXPECT_EQ(Captions(), QStringList({"tab_1", "tab_3"}));
}

TEST_F(ClosingTest, CloseAllButActiveMovesItFirstAndClosesTheOthersInOrder) {
    TFormMain& w = StartWith(5, {2, 4});
    w.pcMain->SetActivePageIndex(2);
    w.GetValues();
    driver.answers = {TModalResult::mrNo, TModalResult::mrNo};
    // Only changed tabs 2 and 4 raise a question, asked in tab order. The active tab 3 is the only
    // one left.
    w.AllesschlieenausseraktuellerDatei1Click();
    EXPECT_EQ(Captions(), QStringList({"tab_3"}));
    ASSERT_EQ(driver.messages.size(), 2u);
    EXPECT_EQ(driver.messages[0].text, "Änderungen in Bearbeiten2 speichern?");
    EXPECT_EQ(driver.messages[1].text, "Änderungen in Bearbeiten4 speichern?");
}

TEST_F(ClosingTest, XWithoutTabDoesNothing) {
    TFormMain& w = StartWith(1);
    Item("X1")->trigger();
    EXPECT_EQ(w.pcMain->PageCount(), 0);
    // The first trigger closes the only tab. The second, with no tab left, must do nothing and ask
    // nothing.
    Item("X1")->trigger();
    EXPECT_EQ(w.pcMain->PageCount(), 0);
    EXPECT_TRUE(driver.messages.empty());
}

TEST_F(ClosingTest, WindowStaysOpenWhenCloseIsCancelledAndBoundsAreWrittenEitherWay) {
    TFormMain& w = StartWith(2, {1, 2});
    driver.answers = {TModalResult::mrNo, TModalResult::mrCancel};
    // The cancelled close keeps the window, but tab 1, already answered "No", is gone. The window
    // bounds are written anyway.
    EXPECT_FALSE(w.close());
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(Captions(), QStringList({"tab_2"}));
    EXPECT_TRUE(ReadIni().contains("lwsWidth="));

    // Removes the settings file, so the second check proves that a successful close writes the
    // bounds again.
    QFile::remove(IniPath());
    driver.answers = {TModalResult::mrNo};
    EXPECT_TRUE(w.close());
    EXPECT_TRUE(ReadIni().contains("lwsWidth="));
}

TEST_F(ClosingTest, CtrlTabCyclesThroughTheTabs) {
    TFormMain& w = StartWith(3);
    w.activateWindow();
    // Waits for the window to be active so the key events reach the editor.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    Editor(3)->setFocus();
    // Ctrl+Tab from the last tab wraps to the first. Ctrl+Shift+Backtab from the first wraps back
    // to the last.
    QTest::keyClick(Editor(3), Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(w.pcMain->ActivePageIndex(), 0);
    QTest::keyClick(w.pcMain->ActivePage(), Qt::Key_Backtab,
                    Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(w.pcMain->ActivePageIndex(), 2);
    EXPECT_EQ(Editor(3)->Lines().Count(), 1);  // no tab character typed
    EXPECT_TRUE(QByteArray(Editor(3)->TextView().data(), Editor(3)->TextView().size()).isEmpty());
}

TEST_F(ClosingTest, CtrlTabWithOneTabDoesNothing) {
    TFormMain& w = StartWith(1);
    // With false, FormKeyDown switches forward. With a single tab, the active index stays 0.
    w.FormKeyDown(false);
    EXPECT_EQ(w.pcMain->ActivePageIndex(), 0);
}

TEST_F(ClosingTest, FailedSaveDuringShutDownKeepsTheWindowAndItsText) {
    TFormMain& w = StartWith(1, {1});
    // Creates a regular file named "blocker". A save to "blocker/x.txt" then fails, because its
    // parent folder is a file.
    QFile blocker(dir.filePath(QStringLiteral("blocker")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    driver.answers = {TModalResult::mrYes};
    driver.saveAnswers = {ui::TFileDialogAnswer{dir.filePath(QStringLiteral("blocker/x.txt")), 1}};
    EXPECT_FALSE(w.close());
    EXPECT_EQ(w.pcMain->PageCount(), 1);
    EXPECT_TRUE(TabInfos[0].Modified);
    ASSERT_EQ(driver.messages.size(), 2u);  // the question, then the error
    EXPECT_TRUE(driver.messages[1].text.contains("kann nicht erstellt werden"));
    EXPECT_TRUE(ReadIni().contains("lwsWidth="));
}

// Typing right after a programmatic tab switch, before the next tick, marks the tab typed in.
TEST_F(ClosingTest, TypingRightAfterASwitchOrCloseMarksTheVisibleTab) {
    TFormMain& w = StartWith(3);
    // No GetValues follows this switch. The typed text must still mark tab 1's record and not tab
    // 3's.
    w.FormKeyDown(false);  // tab 3 -> tab 1
    Type(Editor(1), QStringLiteral("x"));
    EXPECT_TRUE(TabInfos[0].Modified);
    EXPECT_FALSE(TabInfos[2].Modified);

    w.pcMain->SetActivePageIndex(2);
    w.GetValues();
    // Closing index 2 activates tab 2. The following "y" must mark record 1, and the closed tab's
    // freed record must stay unmarked.
    w.Schlien1Click();  // tab 2 becomes active
    Type(Editor(2), QStringLiteral("y"));
    EXPECT_TRUE(TabInfos[1].Modified);
    EXPECT_FALSE(TabInfos[2].Modified);  // the closed tab's record stays free
    w.CreateNewTab();
    EXPECT_FALSE(TabInfos[CurrentTabInfoIndex].Modified);
}

TEST_F(ClosingTest, OpeningRightAfterClosingABoundTabGetsATabOfItsOwn) {
    TFormMain& w = StartWith(1);
    QFile a(dir.filePath(QStringLiteral("a.txt")));
    ASSERT_TRUE(a.open(QIODevice::WriteOnly));
    a.write("a");
    a.close();
    // Opens a.txt, then adds a new tab and closes it. Dropping the same file next must leave two
    // pages.
    w.OpenFile(a.fileName());
    w.N1Click();
    w.Schlien1Click();
    w.DropFiles({a.fileName()});
    EXPECT_EQ(w.pcMain->PageCount(), 2);
}
