// The two editor events: caret position in the status bar, and the change flag.

#include "app/FormMain.h"
#include "documents/StatusTexts.h"
#include "documents/TabRegistry.h"
#include "platform/editor/SynEdit.h"
#include "platform/ui/StatusBar.h"

QString CaretPositionText(int line, int column) {
    return QStringLiteral("Zeile:%1, Spalte:%2").arg(line, 6).arg(column, 3);
}

void TFormMain::ShowSynEditOnStatusButton(QObject* sender) {
    auto* editor = qobject_cast<TSynEdit*>(sender);
    if (!editor) return;
    StatusBar->SetPanelText(0, CaretPositionText(editor->CaretY(), editor->CaretX()));
}

void TFormMain::SynEditChange(QObject* sender) {
    if (!qobject_cast<TSynEdit*>(sender)) return;
    TTabInfo& info = TabInfos[CurrentTabInfoIndex];
    if (info.InUse) info.Modified = true;  // a closed tab's record stays free and unchanged
}
