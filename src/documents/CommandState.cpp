// The 250 ms tick: status bar, change marker and which commands are enabled.

#include <QAction>
#include <QMenu>
#include <QSystemTrayIcon>

#include "app/FormMain.h"
#include "documents/TabRegistry.h"
#include "kpcl/kpcl_InputDevices.h"
#include "platform/editor/SynEdit.h"
#include "platform/ui/Modal.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/StatusBar.h"

namespace {

// Commands that need a tab (group A), by item name; submenus count as their menu item.
const char* const kGroupA[] = {"Schlien1",
                               "Allesschlieen1",
                               "Speichernunter1",
                               "TBItem4",
                               "Allesspeichern1",
                               "ANSI1",
                               "Unicode1",
                               "Drucken1",
                               "TBItem5",
                               "Seitenansicht1",
                               "Rckgngig1",
                               "TBItem9",
                               "Wiederherstellen1",
                               "TBItem10",
                               "Ausschneiden1",
                               "TBItem7",
                               "Kopieren1",
                               "TBItem6",
                               "Einfgen1",
                               "TBItem8",
                               "Allesmarkieren1",
                               "Suchen2",
                               "TBItem11",
                               "Weitersuchen1",
                               "Weitersuchenletzes1",
                               "Ersetzen1",
                               "GehezuZeile1",
                               "Syntaxhervorhebung1",
                               "Schriftvergrern1",
                               "Schriftarteinstellen1",
                               "SichtbareZeichenEinAus1",
                               "Zeilennummern1",
                               "Zeilenmarkeranzeigen1",
                               "WordWrap1",
                               "Grobuchstaben1",
                               "Kleinbuchstaben1",
                               "Kapitale1",
                               "GroundKleinbuchstabenvertauschen1",
                               "T1",
                               "LeerzeicheninTabulatorenumwandelnAlle1",
                               "Zeiletrimmen1",
                               "Zeilelinkstrimmen1",
                               "Zeilerechtstrimmen1",
                               "WhitespacesanZeilenendenentfernen1",
                               "Lesezeichensetzen2",
                               "Lesezeichen1",
                               "Wrterzhlen1"};

// Writes only when the state differs, so the repeated tick leaves actions that already have the
// wanted state untouched.
void SetEnabled(QAction* item, bool enabled) {
    if (item->isEnabled() != enabled) item->setEnabled(enabled);
}

}  // namespace

// Resolves each name in kGroupA to an action: a menu is tried first, so a submenu counts through
// its own menu action, and a name that matches neither a menu nor an action is left out. This must
// run before the first tick, because TimerMainTimer and ShowEmptyState only walk GroupA.
void TFormMain::CollectCommandGroups() {
    for (const char* name : kGroupA) {
        const QString objectName = QString::fromLatin1(name);
        if (auto* menu = findChild<QMenu*>(objectName))
            GroupA.push_back(menu->menuAction());
        else if (auto* item = findChild<QAction*>(objectName))
            GroupA.push_back(item);
    }
    // Group B is the two close-all-but-current commands, which are useful only when at least two
    // tabs are open.
    GroupBMain = findChild<QAction*>(QStringLiteral("AllesschlieenausseraktuellerDatei1"));
    GroupBTabs = findChild<QAction*>(QStringLiteral("AllesausseraktuellerDateischlieen1"));
}

// Panel 0 takes the window width less 220 pixels for the other panels; a 1000-pixel window gives
// it 780. The lock-key panels are refreshed on every tick, even with no tabs.
void TFormMain::TimerMainTimer() {
    StatusBar->SetPanelWidth(0, frameGeometry().width() - 220);
    StatusBar->SetPanelText(1, kpInputDevices::NumLockText());
    StatusBar->SetPanelText(3, kpInputDevices::CapsLockText());
    StatusBar->SetPanelText(4, kpInputDevices::ScrollLockText());
    // With no tabs there is no editor to read, so the empty state is shown and the rest is
    // skipped.
    if (pcMain->PageCount() == 0) return ShowEmptyState();

    // Resolves the active tab and brings its check marks, gutter and titles in line on every tick.
    GetParameters();
    TSynEdit* editor = ActiveEditor();
    StatusBar->SetPanelText(2,
                            editor->InsertMode() ? QStringLiteral("EINF") : QStringLiteral("ÜBR"));
    const TTabInfo& info = TabInfos[CurrentTabInfoIndex];
    // Saving is offered only for a changed tab. The caption is rebuilt from DisplayName on each
    // tick, so the star appears on a change and disappears after a save, for example "notes.txt*"
    // and then "notes.txt".
    SetEnabled(Speichern1, info.Modified);
    SetEnabled(TBItem2, info.Modified);
    pcMain->SetCaption(CurrentPageIndex,
                       info.Modified ? info.DisplayName + QLatin1Char('*') : info.DisplayName);

    // This runs after GetParameters, so the threshold left in place after a tick is this one: 9 pt
    // enables the command and 8 pt disables it.
    SetEnabled(Schriftverkleinern1, editor->EditorFont().pointSize() > 8);
    const bool several = pcMain->PageCount() >= 2;
    SetEnabled(GroupBMain, several);
    SetEnabled(GroupBTabs, several);
    // Whenever a tab exists, every command in group A is enabled.
    for (QAction* item : GroupA) SetEnabled(item, true);
}

// Titles and the tooltip are compared before they are set, so a tick with no tabs changes them
// only once.
void TFormMain::ShowEmptyState() {
    if (windowTitle() != QStringLiteral("Kestrapad v1.25"))
        setWindowTitle(QStringLiteral("Kestrapad v1.25"));
    ui::SetApplicationTitle(QStringLiteral("Kestrapad"));
    if (TrayIcon->toolTip() != QStringLiteral("Kestrapad"))
        TrayIcon->setToolTip(QStringLiteral("Kestrapad"));
    StatusBar->SetPanelText(2, QString());
    // Disables all of group A, the main close-all-but-current command, font shrinking and both
    // save commands, as none of them has a tab to work on.
    for (QAction* item : GroupA) SetEnabled(item, false);
    for (QAction* item : {GroupBMain, Schriftverkleinern1, Speichern1, TBItem2})
        SetEnabled(item, false);
}
