// Writing tabs to files and choosing their encoding.

#include <QFileInfo>

#include "app/FormMain.h"
#include "documents/TabRegistry.h"
#include "platform/editor/SynEdit.h"
#include "platform/ui/Modal.h"
#include "platform/ui/PageControl.h"

namespace {

QString FileNameOf(const QString& path) {
    return QFileInfo(path).fileName();
}

const QStringList kSaveFilters = {QStringLiteral("Alle Dateien (ASCII) (*.*)"),
                                  QStringLiteral("Alle Dateien (Unicode) (*.*) ")};
// Filter indexes are 1-based in the order of kSaveFilters: 1 for ASCII and 2 for Unicode.
constexpr int kAnsiFilter = 1;
constexpr int kUnicodeFilter = 2;

// Keeps the record's flag and the editor's save format in step, so the check marks and the next
// save agree.
void SetEncoding(TSynEdit& editor, TTabInfo& info, bool unicode) {
    info.Unicode = unicode;
    editor.Lines().SetSaveFormat(unicode ? TSaveFormat::sfUnicode : TSaveFormat::sfAnsi);
}

}  // namespace

// A tab that has just been written under `path`: caption, record and change flag follow.
void TFormMain::BindTabToFile(int pageIndex, TTabInfo& info, const QString& path) {
    pcMain->SetCaption(pageIndex, FileNameOf(path));
    info.FileName = path;
    info.DisplayName = FileNameOf(path);
    info.Modified = false;
}

// A tab without a file name goes to the save-as dialog. Otherwise it is written in its current
// encoding, and the caption loses its star at once.
void TFormMain::Speichern1Click() {
    if (pcMain->PageCount() == 0) return;
    GetParameters();
    TTabInfo& info = TabInfos[CurrentTabInfoIndex];
    if (info.FileName.isEmpty()) return Speichernunter1Click();
    ActiveEditor()->Lines().SaveToFile(info.FileName);
    pcMain->SetCaption(CurrentPageIndex, FileNameOf(info.FileName));
    info.Modified = false;
}

// The tab is known by its number across the dialog and found again after it.
void TFormMain::Speichernunter1Click() {
    // The dialog opens on the filter that matches the editor's current format. The filter the user
    // picks sets the encoding of this save and is remembered for the next dialog.
    if (pcMain->PageCount() == 0) return;
    GetValues();
    const int tab = CurrentTabNumber;
    SaveDialogFilterIndex = ActiveEditor()->Lines().SaveFormat() == TSaveFormat::sfUnicode
                                ? kUnicodeFilter
                                : kAnsiFilter;
    const auto answer = ui::ExecuteSaveDialog(
        this, {TabInfos[CurrentTabInfoIndex].DisplayName, kSaveFilters, SaveDialogFilterIndex});
    if (!answer) return;
    SaveDialogFilterIndex = answer->filterIndex;
    // The tab number from before the dialog is used to find the page again; if that page is gone,
    // nothing is written.
    TTabSheet* page = PageOfTab(tab);
    if (!page) return;
    TSynEdit* editor = EditorOfPage(pcMain->indexOf(page));
    SetEncoding(*editor, TabInfos[page->Tag], SaveDialogFilterIndex == kUnicodeFilter);
    editor->Lines().SaveToFile(answer->path);
    BindTabToFile(pcMain->indexOf(page), TabInfos[page->Tag], answer->path);
}

// Walks a snapshot of tab numbers and skips unchanged tabs. An untitled tab asks for a path, and
// cancelling that dialog skips only that tab, so the remaining tabs are still saved.
void TFormMain::Allesspeichern1Click() {
    for (const int tab : TabNumbers()) {
        TTabSheet* page = PageOfTab(tab);
        if (!page || !TabInfos[page->Tag].Modified) continue;
        QString path = TabInfos[page->Tag].FileName;
        if (path.isEmpty()) {
            // The encoding stays the tab's own, whatever entry the user picks.
            const auto answer = ui::ExecuteSaveDialog(
                this, {TabInfos[page->Tag].DisplayName, kSaveFilters, SaveDialogFilterIndex});
            // The page is looked up again after the dialog, since its index may no longer hold.
            page = PageOfTab(tab);
            if (!answer || !page) continue;
            path = answer->path;
        }
        EditorOfPage(pcMain->indexOf(page))->Lines().SaveToFile(path);
        BindTabToFile(pcMain->indexOf(page), TabInfos[page->Tag], path);
    }
}

void TFormMain::ANSI1Click() {
    SwitchEncoding(false);
}

void TFormMain::Unicode1Click() {
    SwitchEncoding(true);
}

// Does nothing when the tab already has this encoding. A switch changes only the format used by
// the next save and does not mark the tab as changed.
void TFormMain::SwitchEncoding(bool unicode) {
    if (pcMain->PageCount() == 0) return;
    GetValues();
    TTabInfo& info = TabInfos[CurrentTabInfoIndex];
    if (info.Unicode == unicode) return;
    SetEncoding(*ActiveEditor(), info, unicode);
    GetParameters();
}
