// Printing, the print preview and the printer set-up: the handlers of the main window.

#include "app/FormMain.h"
#include "documents/TabRegistry.h"
#include "platform/editor/SynEdit.h"
#include "platform/editor/SynEditPrint.h"
#include "platform/ui/Modal.h"
#include "platform/ui/PageControl.h"
#include "printing/PrintPreview.h"

void TFormMain::CreatePrintComponents() {
    SynEditPrint = std::make_unique<TSynEditPrint>();
    TestPrintPreviewDlg = new TTestPrintPreviewDlg(*SynEditPrint, this);
}

// The tab's editor as it is now, and the tab's caption as shown (with "*" while modified)
// as the job's name. False when the tab is gone.
bool TFormMain::AssignTabToPrint(int tabNumber) {
    TTabSheet* page = PageOfTab(tabNumber);
    if (!page) return false;
    const auto* editor =
        page->findChild<TSynEdit*>(EditorName(tabNumber), Qt::FindDirectChildrenOnly);
    if (!editor) return false;
    SynEditPrint->SetSynEdit(*editor);
    const TTabInfo& info = TabInfos[page->Tag];
    SynEditPrint->Title = info.Modified ? info.DisplayName + QLatin1Char('*') : info.DisplayName;
    return true;
}

void TFormMain::Drucken1Click() {
    GetValues();
    if (!ActivePage()) return;  // the tab context menu stays enabled without tabs
    const int tabNumber = CurrentTabNumber;
    const std::optional<ui::TPrintRange> range =
        ui::ExecutePrintDialog(this, SynEditPrint->Printer());
    if (!range) return;
    if (!AssignTabToPrint(tabNumber)) return;
    SynEditPrint->SelectedOnly = *range == ui::TPrintRange::Selection;
    SynEditPrint->Print();
}

void TFormMain::TBItem5Click() {
    Drucken1Click();
}

void TFormMain::Drucken2Click() {
    Drucken1Click();
}

void TFormMain::Seitenansicht1Click() {
    GetValues();
    if (!ActivePage() || !AssignTabToPrint(CurrentTabNumber)) return;
    TestPrintPreviewDlg->PrepareShowing();
    ui::ShowModal(*TestPrintPreviewDlg);
}

void TFormMain::Seitenansicht2Click() {
    Seitenansicht1Click();
}

void TFormMain::Druckereinrichten1Click() {
    ui::ExecutePrinterSetupDialog(this, SynEditPrint->Printer());
}
