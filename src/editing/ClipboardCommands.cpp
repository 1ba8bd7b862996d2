// Undo, redo, the clipboard, select all and the font zoom of the active tab.

#include "app/FormMain.h"
#include "platform/editor/SynEdit.h"

// Each handler here does nothing when ActiveEditor returns null.
void TFormMain::Rckgngig1Click() {
    if (TSynEdit* editor = ActiveEditor()) editor->Undo();
}

void TFormMain::Wiederherstellen1Click() {
    if (TSynEdit* editor = ActiveEditor()) editor->Redo();
}

void TFormMain::Ausschneiden1Click() {
    if (TSynEdit* editor = ActiveEditor()) editor->CutToClipboard();
}

void TFormMain::Kopieren1Click() {
    if (TSynEdit* editor = ActiveEditor()) editor->CopyToClipboard();
}

// Paste, select all and both zoom commands call GetParameters after the editor changes; undo,
// redo, cut and copy do not.
void TFormMain::Einfgen1Click() {
    TSynEdit* editor = ActiveEditor();
    if (!editor) return;
    editor->PasteFromClipboard();
    GetParameters();
}

void TFormMain::Allesmarkieren1Click() {
    TSynEdit* editor = ActiveEditor();
    if (!editor) return;
    editor->SelectAll();
    GetParameters();
}

namespace {
// The new size is clamped to at least one point, so a 2-point font zoomed out by 2 becomes 1, not
// 0.
void Zoom(TSynEdit* editor, int points) {
    QFont font = editor->EditorFont();
    font.setPointSize(std::max(1, font.pointSize() + points));
    editor->SetEditorFont(font);
}
}  // namespace

// Zoom works in steps of two points on this editor's font only; SetFont replaces it with the
// shared EditorFont.
void TFormMain::Schriftvergrern1Click() {
    if (TSynEdit* editor = ActiveEditor()) {
        Zoom(editor, 2);
        GetParameters();
    }
}

void TFormMain::Schriftverkleinern1Click() {
    if (TSynEdit* editor = ActiveEditor()) {
        Zoom(editor, -2);
        GetParameters();
    }
}
