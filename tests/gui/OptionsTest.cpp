// The options dialog through its real controls: what it shows, what OK stores and writes,
// what "Abbrechen" leaves alone, and the file-manager entry.

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "MainWindowFixture.h"
#include "kpcl/kpcl_FileSystem.h"
#include "platform/os/CodePage.h"
#include "platform/os/ShellEntry.h"
#include "platform/ui/SpinEdit.h"

namespace {
// The exact message text expected when the file-manager entry cannot be written; the tests below
// compare the driver's whole message list against it.
const QString kEntryFailed = QStringLiteral("Fehler beim Setzen der Daten für ''");
}  // namespace

class OptionsTest : public MainWindowTest {
  protected:
    // Opens the dialog and lets script act on it as the user would.
    void WithOptions(const std::function<void(QDialog&)>& script) {
        // The script is queued before the menu item fires because the driver's ShowModal runs
        // inside trigger() and takes the front script at once. The driver sets the result to
        // Rejected before showing the form, so it stays Rejected unless the script accepts the
        // dialog.
        driver.forms.push_back([script](QDialog& dialog) {
            script(dialog);
            return dialog.result();
        });
        // trigger() returns only after the driver has run the script and hidden the form, so
        // callers can check the stored settings right after WithOptions.
        Item("Optionen1")->trigger();
    }

    // EXPECT_NE rather than ASSERT_NE, since gtest's ASSERT macros only work in functions
    // returning void; a missing name is reported with that name.
    static QCheckBox* Box(QDialog& dialog, const char* name) {
        auto* box = dialog.findChild<QCheckBox*>(QString::fromLatin1(name));
        EXPECT_NE(box, nullptr) << name;
        return box;
    }
    // Finds any QAbstractButton, so push buttons and check boxes alike; in these tests "Button2"
    // stores the choices and "Button1" leaves them alone.
    static void Click(QDialog& dialog, const char* name) {
        dialog.findChild<QAbstractButton*>(QString::fromLatin1(name))->click();
    }
    static TSpinEdit* TabField(QDialog& dialog) {
        return dialog.findChild<TSpinEdit*>("seTabSpaces");
    }

    // The file-manager entry under the test directory; its presence is what shows whether
    // integration was written or removed.
    QString EntryPath() const { return dir.filePath("data/applications/kestrapad-shell.desktop"); }
};

TEST_F(OptionsTest, ShowsTheSettingsAndOkWritesThemInOrderForTabsCreatedAfterwards) {
    TFormMain& w = Start();
    WithOptions([](QDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Optionen");
        // The dialog keeps a fixed size.
        EXPECT_EQ(dialog.size(), QSize(717, 313));
        // With no page chosen before, the page named "TabSheet3" is shown first.
        EXPECT_EQ(dialog.findChild<QTabWidget*>("PageControl1")->currentWidget()->objectName(),
                  "TabSheet3");
        EXPECT_TRUE(Box(dialog, "cbZeilennummer")->isChecked());
        EXPECT_TRUE(Box(dialog, "cbAnwendungBeimStartMaximieren")->isChecked());
        EXPECT_FALSE(Box(dialog, "cbLineal")->isVisible());
        EXPECT_FALSE(Box(dialog, "cbIntegration")->isChecked());
        EXPECT_EQ(TabField(dialog)->Value(), 4);
        Box(dialog, "cbZeilennummer")->click();
        Box(dialog, "cbWordWrap")->click();
        Box(dialog, "cbInTrayMinimize")->click();
        // After OK the dialog is already hidden inside the script, before the driver hides it.
        Click(dialog, "Button2");
        EXPECT_FALSE(dialog.isVisible());
    });
    // No message means both the settings write and the entry handling succeeded.
    EXPECT_TRUE(driver.messages.empty());
    EXPECT_FALSE(Zeilennummer);
    EXPECT_TRUE(WordWrap);
    EXPECT_TRUE(w.TrayIconActive);
    // The file is compared byte for byte, so section order, key order, CRLF endings and 0/1 for
    // booleans are all fixed; for example, unchecking line numbers gives "zeilennummer=0".
    EXPECT_EQ(ReadIni(),
              "[editor]\r\nzeilennummer=0\r\nzeilenmarker=1\r\nlineal=1\r\nautohighlighter=1\r\n"
              "wordwrap=1\r\nlastconfigsave=0\r\nlastwindowsettings=0\r\ntabspaces=4\r\n"
              "[anwendung]\r\nintrayminimize=1\r\nonstartmaximize=1\r\n");
    // The settings reach only tabs made after OK: tab 1 existed before and keeps its old gutter
    // and wrap.
    EXPECT_TRUE(Editor(1)->GutterShowLineNumbers()) << "open tabs keep their state";
    EXPECT_FALSE(Editor(1)->WordWrap());
    w.CreateNewTab();
    EXPECT_FALSE(Editor(2)->GutterShowLineNumbers());
    EXPECT_TRUE(Editor(2)->WordWrap());
}

TEST_F(OptionsTest, CancelEscAndCloseStoreNothingAndThePageShownLastStays) {
    Start();
    WithOptions([](QDialog& dialog) {
        Box(dialog, "cbLastConfigSave")->click();
        Box(dialog, "cbIntegration")->click();
        // Index 2 is shown and then cancelled; the next opening still shows "TabSheet2", so the
        // page is remembered even though no setting is kept.
        dialog.findChild<QTabWidget*>("PageControl1")->setCurrentIndex(2);
        Click(dialog, "Button1");
    });
    WithOptions([](QDialog& dialog) {
        EXPECT_EQ(dialog.findChild<QTabWidget*>("PageControl1")->currentWidget()->objectName(),
                  "TabSheet2");
        EXPECT_FALSE(Box(dialog, "cbLastConfigSave")->isChecked());
        EXPECT_FALSE(Box(dialog, "cbIntegration")->isChecked());
        Box(dialog, "cbLastConfigSave")->click();
        // Escape rejects the QDialog, just as "Abbrechen" does.
        QTest::keyClick(&dialog, Qt::Key_Escape);
    });
    WithOptions([](QDialog& dialog) {
        EXPECT_FALSE(Box(dialog, "cbLastConfigSave")->isChecked());
        Box(dialog, "cbLastConfigSave")->click();
        dialog.close();
    });
    EXPECT_FALSE(LastConfigSave);
    // None of the three ways out writes the settings file or the entry.
    EXPECT_FALSE(QFile::exists(IniPath()));
    EXPECT_FALSE(QFile::exists(EntryPath()));
}

TEST_F(OptionsTest, TheTwoStartUpChoicesExcludeEachOtherAlsoWhenFilled) {
    Start();
    // Both globals are set, a state the dialog cannot produce itself.
    LastWindowSettings = OnStartMaximize = true;
    WithOptions([](QDialog& dialog) {
        QCheckBox* restore = Box(dialog, "cbLastWindowSettings");
        QCheckBox* maximize = Box(dialog, "cbAnwendungBeimStartMaximieren");
        // When filled with both set, maximize wins and restore is shown unchecked.
        EXPECT_TRUE(maximize->isChecked());
        EXPECT_FALSE(restore->isChecked());
        restore->click();
        EXPECT_TRUE(restore->isChecked());
        EXPECT_FALSE(maximize->isChecked());
        restore->click();  // unchecking changes nothing else
        EXPECT_FALSE(maximize->isChecked());
        // Trace: both unchecked, maximize on; restore on clears maximize; maximize on again clears
        // restore.
        maximize->click();
        restore->click();
        maximize->click();
        EXPECT_FALSE(restore->isChecked());
        Click(dialog, "Button2");
    });
    EXPECT_TRUE(OnStartMaximize);
    EXPECT_FALSE(LastWindowSettings);
}

// The field takes digits only; Enter confirms whatever was typed, held to 1 to 128.
TEST_F(OptionsTest, TabWidthTypedAndConfirmedWithEnterIsHeldToItsRange) {
    Start();
    const struct {
        const char* typed;
        int stored;
    } cases[] = {{"300", 128}, {"12", 12}, {"0", 1}, {"", 1}, {"abc", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        WithOptions([&c](QDialog& dialog) {
            // Shows the page at index 1 before typing, so the field is on the visible page when it
            // takes focus.
            dialog.findChild<QTabWidget*>("PageControl1")->setCurrentIndex(1);
            TSpinEdit* field = TabField(dialog);
            field->setFocus();
            field->selectAll();
            // Select-all then Delete empties the field, so only the typed text counts.
            QTest::keyClick(field, Qt::Key_Delete);
            QTest::keyClicks(field, QString::fromLatin1(c.typed));
            // Return alone closes and stores, with no click on OK; each case opens a fresh dialog.
            QTest::keyClick(field, Qt::Key_Return);
        });
        EXPECT_EQ(TabSpaces, c.stored);
        // Each confirmation rewrites the settings file with the held value.
        EXPECT_TRUE(ReadIni().contains("tabspaces=" + QByteArray::number(c.stored) + "\r\n"));
    }
}

TEST_F(OptionsTest, IntegrationWritesTheEntryAndUncheckingRemovesIt) {
    Start();
    WithOptions([](QDialog& dialog) {
        Box(dialog, "cbIntegration")->click();
        Click(dialog, "Button2");
    });
    QFile entry(EntryPath());
    ASSERT_TRUE(entry.open(QIODevice::ReadOnly));
    const QByteArray text = entry.readAll();
    // The entry starts the program by its quoted path with %f for the file.
    EXPECT_TRUE(
        text.contains("\nExec=\"" + FileNameToBytes(kpFileSystem::ProgramFileName()) + "\" %f\n"))
        << text.toStdString();
    // Reopening shows the box checked after the entry was written.
    WithOptions([](QDialog& dialog) {
        EXPECT_TRUE(Box(dialog, "cbIntegration")->isChecked());
        Box(dialog, "cbIntegration")->click();
        Click(dialog, "Button2");
    });
    // Unchecking removes the entry file but keeps its folder.
    EXPECT_FALSE(QFile::exists(EntryPath()));
    EXPECT_TRUE(QFileInfo(dir.filePath("data/applications")).isDir());
    WithOptions([](QDialog& dialog) {
        EXPECT_FALSE(Box(dialog, "cbIntegration")->isChecked());
        Click(dialog, "Button1");
    });
}

// The settings file refuses the write: its message, the dialog still open, the choices
// already in force; the entry is left as it was.
TEST_F(OptionsTest, RefusedSettingsWriteKeepsTheDialogOpen) {
    Start();
    // A directory at the settings path makes the write fail.
    ASSERT_TRUE(QDir().mkpath(IniPath()));  // a folder where the file should be
    WithOptions([this](QDialog& dialog) {
        Box(dialog, "cbWordWrap")->click();
        Box(dialog, "cbIntegration")->click();
        Click(dialog, "Button2");
        // A refused write keeps the dialog open, and the driver has recorded its message.
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(
            driver.Texts(),
            QStringList{QStringLiteral("In %1 kann nicht geschrieben werden").arg(IniPath())});
        Click(dialog, "Button1");
    });
    // The choice is in force although the file was not written.
    EXPECT_TRUE(WordWrap);
    // The settings are written before the entry, and a failure there stops before the entry is
    // made.
    EXPECT_FALSE(QFile::exists(EntryPath()));
}

TEST_F(OptionsTest, RefusedEntryKeepsTheDialogOpenWithTheSettingsWritten) {
    Start();
    // A plain file named "data" makes creating "data/applications" fail.
    QFile blocker(dir.filePath("data"));  // a file where the data folder should be
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    WithOptions([this](QDialog& dialog) {
        Box(dialog, "cbZeilenmarker")->click();
        Box(dialog, "cbIntegration")->click();
        Click(dialog, "Button2");
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(driver.Texts(), QStringList{kEntryFailed});
        // The settings were already written when the entry failed, so the order is settings first,
        // then entry.
        EXPECT_TRUE(ReadIni().contains("zeilenmarker=0\r\n"));
        Box(dialog, "cbIntegration")->click();
        Click(dialog, "Button2");  // unchecked: no entry to remove, no folder to make, no error
        EXPECT_FALSE(dialog.isVisible());
    });
    // The second OK added no message; only the first failure was reported.
    EXPECT_EQ(driver.Texts(), QStringList{kEntryFailed});
}
