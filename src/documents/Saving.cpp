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
constexpr int kAnsiFilter = 1;
constexpr int kUnicodeFilter = 2;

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

void TFormMain::Speichern1Click() {
    if (pcMain->PageCount() == 0) return;
    GetParameters();
    TTabInfo& info = TabInfos[CurrentTabInfoIndex];
    if (info.FileName.isEmpty()) return Speichernunter1Click();
    ActiveEditor()->Lines().SaveToFile(info.FileName);
    pcMain->SetCaption(CurrentPageIndex, FileNameOf(info.FileName));
    info.Modified = false;
}

void TFormMain::Speichernunter1Click() {
    if (pcMain->PageCount() == 0) return;
    GetValues();
    TSynEdit* editor = ActiveEditor();
    TTabInfo& info = TabInfos[CurrentTabInfoIndex];
    SaveDialogFilterIndex =
        editor->Lines().SaveFormat() == TSaveFormat::sfUnicode ? kUnicodeFilter : kAnsiFilter;
    const auto answer =
        ui::ExecuteSaveDialog(this, {info.DisplayName, kSaveFilters, SaveDialogFilterIndex});
    if (!answer) return;
    SaveDialogFilterIndex = answer->filterIndex;
    SetEncoding(*editor, info, SaveDialogFilterIndex == kUnicodeFilter);
    editor->Lines().SaveToFile(answer->path);
    BindTabToFile(CurrentPageIndex, info, answer->path);
}

void TFormMain::Allesspeichern1Click() {
    for (int page = 0; page < pcMain->PageCount(); ++page) {
        int pageIndex = 0, infoIndex = 0, tabNumber = 0;
        GetValuesOfPageNumber(page, pageIndex, infoIndex, tabNumber);
        TTabInfo& info = TabInfos[infoIndex];
        if (!info.Modified) continue;
        TSynEdit* editor = EditorOfPage(pageIndex);
        QString path = info.FileName;
        if (path.isEmpty()) {
            // The encoding stays the tab's own, whatever entry the user picks.
            const auto answer = ui::ExecuteSaveDialog(
                this, {info.DisplayName, kSaveFilters, SaveDialogFilterIndex});
            if (!answer) continue;
            path = answer->path;
        }
        editor->Lines().SaveToFile(path);
        BindTabToFile(pageIndex, info, path);
    }
}

void TFormMain::ANSI1Click() {
    SwitchEncoding(false);
}

void TFormMain::Unicode1Click() {
    SwitchEncoding(true);
}

void TFormMain::SwitchEncoding(bool unicode) {
    if (pcMain->PageCount() == 0) return;
    GetValues();
    TTabInfo& info = TabInfos[CurrentTabInfoIndex];
    if (info.Unicode == unicode) return;
    SetEncoding(*ActiveEditor(), info, unicode);
    GetParameters();
}
