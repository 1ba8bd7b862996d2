// Bringing text into tabs: new tabs, the open dialog, drops, and OpenFile itself.

#include "app/FormMain.h"
#include "documents/TabRegistry.h"
#include "platform/editor/SynEdit.h"
#include "platform/os/DocumentFiles.h"
#include "platform/ui/Modal.h"
#include "platform/ui/PageControl.h"

// A path that is not a regular file is rejected before any tab is created or the recent list is
// touched.
void TFormMain::OpenFile(const QString& path) {
    if (!os::IsRegularFile(path)) {
        ui::MessageDlg(this,
                       QStringLiteral("Die zu öffnende Datei existiert nicht. Das Öffnen wird "
                                      "abgebrochen!"),
                       ui::TMsgDlgType::mtInformation, ui::TMsgDlgButtons::mbOK);
        return;
    }
    // The active tab is reused only when it is an untouched new tab: its record is in use, it has
    // no file name and it is unmodified. In any other case the file gets a new tab.
    const TTabInfo& active = TabInfos[CurrentTabInfoIndex];
    if (pcMain->PageCount() == 0 || !active.InUse || !active.FileName.isEmpty() || active.Modified)
        CreateNewTab();
    AddLastFile(path);
    TSynEdit* editor = ActiveEditor();
    editor->Lines().LoadFromFile(path);
    TTabInfo& info = TabInfos[CurrentTabInfoIndex];
    // BindTabToFile runs after loading and clears the change flag. The Unicode flag takes the save
    // format that the load left on the editor.
    BindTabToFile(CurrentPageIndex, info, path);
    info.Unicode = editor->Lines().SaveFormat() == TSaveFormat::sfUnicode;
    ChooseHighlighterForFile(path);
}

void TFormMain::N1Click() {
    GetValues();
    CreateNewTab();
    ActiveEditor()->setFocus();
    GetParameters();
}

void TFormMain::ffen1Click() {
    GetValues();
    const auto answer =
        ui::ExecuteOpenDialog(this, {QString(), {QStringLiteral("Alle Dateien (*.*)")}, 1});
    if (answer) OpenFile(answer->path);
}

void TFormMain::DropFiles(const QStringList& paths) {
    for (const QString& path : paths) OpenFile(path);
}
