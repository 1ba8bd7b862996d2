// Closing tabs: one, all, or all but the active one, with the save question.

#include "app/FormMain.h"
#include "documents/TabRegistry.h"
#include "platform/ui/Modal.h"
#include "platform/ui/PageControl.h"

bool CloseCancelled = false;
bool CloseAllCancelled = false;

void TFormMain::DeleteTab(int pageIndex) {
    if (pcMain->PageCount() == 0) return;
    pcMain->SetActivePageIndex(pageIndex);
    GetParameters();
    const int tab = CurrentTabNumber;
    if (TabInfos[CurrentTabInfoIndex].Modified && !SavedOrGivenUp(tab)) {
        CloseCancelled = true;
        return;
    }
    TTabSheet* page = PageOfTab(tab);
    if (!page) return;
    FreeTabInfo(TabInfos[page->Tag]);
    pcMain->DestroyPage(pcMain->indexOf(page));
    GetValues();  // the page control shows another tab now; typing must mark that one
}

// Asks whether to save the tab's changes. True when they are saved or the user gives them
// up; a cancelled question or save dialog keeps the tab.
bool TFormMain::SavedOrGivenUp(int tab) {
    const ui::TModalResult answer = ui::MessageDlg(
        this,
        QStringLiteral("Änderungen in ") + TabInfos[PageOfTab(tab)->Tag].DisplayName +
            QStringLiteral(" speichern?"),
        ui::TMsgDlgType::mtConfirmation, ui::TMsgDlgButtons::mbYesNoCancel);
    if (answer != ui::TModalResult::mrYes) return answer == ui::TModalResult::mrNo;
    TTabSheet* page = PageOfTab(tab);
    if (!page) return true;
    pcMain->SetActivePageIndex(pcMain->indexOf(page));
    Speichern1Click();
    page = PageOfTab(tab);
    return !page || !TabInfos[page->Tag].Modified;
}

void TFormMain::Schlien1Click() {
    const int page = pcMain->ActivePageIndex();
    DeleteTab(page);
    if (pcMain->PageCount() >= 2) pcMain->SetActivePageIndex(page > 0 ? page - 1 : 0);
    GetValues();
    CloseCancelled = false;
}

void TFormMain::X1Click() {
    if (pcMain->PageCount() > 0) Schlien1Click();
}

void TFormMain::Allesschlieen1Click() {
    CloseAllCancelled = false;
    const int pages = pcMain->PageCount();
    for (int i = 0; i < pages; ++i) {
        DeleteTab(0);
        if (CloseCancelled) {
            CloseCancelled = false;
            CloseAllCancelled = true;
            return;
        }
    }
}

void TFormMain::AllesschlieenausseraktuellerDatei1Click() {
    if (pcMain->PageCount() == 0) return;
    pcMain->MovePage(pcMain->indexOf(pcMain->FindPage(PageName(CurrentTabNumber))), 0);
    const int pages = pcMain->PageCount();
    for (int i = 0; i < pages - 1; ++i) {
        DeleteTab(1);
        if (CloseCancelled) {
            CloseCancelled = false;
            return;
        }
    }
}
