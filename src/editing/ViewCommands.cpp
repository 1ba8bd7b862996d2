// The view commands of the active tab, and the font of every tab.

#include <QAction>

#include "app/FormMain.h"
#include "documents/TabRegistry.h"
#include "platform/editor/SynEdit.h"
#include "platform/ui/Modal.h"
#include "platform/ui/PageControl.h"
#include "settings/Settings.h"

namespace {
const QColor clYellow(255, 255, 0);
}  // namespace

void TFormMain::SichtbareZeichenEinAus1Click() {
    GetValues();
    TSynEdit* editor = ActiveEditor();
    if (!editor) return;
    editor->SetOptions(editor->Options() ^ eoShowSpecialChars);
    GetParameters();
}

void TFormMain::Schriftarteinstellen1Click() {
    GetValues();
    if (!ActiveEditor()) return;
    const std::optional<QFont> chosen = ui::ExecuteFontDialog(this, EditorFont);
    if (!chosen) return;
    EditorFont = *chosen;
    SetFont();
    GetParameters();
}

// Every editor gets a copy of the font, which also ends its own zoom.
void TFormMain::SetFont() {
    for (const int number : TabNumbers()) {
        TTabSheet* page = PageOfTab(number);
        if (auto* editor = page ? page->findChild<TSynEdit*>(EditorName(number)) : nullptr)
            editor->SetEditorFont(EditorFont);
    }
}

// The item's mark is kept equal to the record's flag by the presentation; the new state is
// the flag inverted, whatever the click did to the mark on its way.
bool TFormMain::InvertViewItem(QAction* item, bool TTabInfo::*flag) {
    TTabInfo& info = TabInfos[CurrentTabInfoIndex];
    const bool on = !(info.*flag);
    item->setChecked(on);
    info.*flag = on;
    return on;
}

void TFormMain::Zeilennummern1Click() {
    GetValues();
    TSynEdit* editor = ActiveEditor();
    if (!editor) return;
    const bool on = InvertViewItem(Zeilennummern1, &TTabInfo::LineNumbers);
    editor->SetGutterShowLineNumbers(on);
    GetParameters();
    if (LastConfigSave) Zeilennummer = on;
}

void TFormMain::Zeilenmarkeranzeigen1Click() {
    GetValues();
    TSynEdit* editor = ActiveEditor();
    if (!editor) return;
    const bool on = InvertViewItem(Zeilenmarkeranzeigen1, &TTabInfo::ActiveLineMarker);
    editor->SetActiveLineColor(on ? clYellow : QColor());
    GetParameters();
    if (LastConfigSave) Zeilenmarker = on;
}

void TFormMain::WordWrap1Click() {
    GetValues();
    TSynEdit* editor = ActiveEditor();
    if (!editor) return;
    const bool on = InvertViewItem(WordWrap1, &TTabInfo::WrapLines);
    editor->SetWordWrap(on);
    GetParameters();
    if (LastConfigSave) WordWrap = on;
}
