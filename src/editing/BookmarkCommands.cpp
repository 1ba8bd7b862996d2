// The ten bookmarks of the active tab and going to a line.

#include "app/FormMain.h"
#include "documents/TabRegistry.h"
#include "editing/FormLineJumper.h"
#include "platform/editor/SynEdit.h"
#include "platform/ui/Modal.h"

// The check marks and the gutter follow at once rather than at the next tick, so a menu
// item that the click itself toggled never shows a wrong mark.
void TFormMain::SetBookmark(unsigned number) {
    GetValues();
    TSynEdit* editor = ActiveEditor();
    if (!editor) return;
    editor->SetBookmark(number, editor->CaretX(), editor->CaretY());
    if (number <= 9) TabInfos[CurrentTabInfoIndex].Bookmarks[number] = true;
    GetParameters();
}

void TFormMain::GotoBookmark(unsigned number) {
    GetValues();
    TSynEdit* editor = ActiveEditor();
    if (!editor) return;
    editor->GotoBookmark(number);
    GetParameters();
}

void TFormMain::Lesezeichen05Click() {
    SetBookmark(0);
}
void TFormMain::Lesezeichen15Click() {
    SetBookmark(1);
}
void TFormMain::Lesezeichen25Click() {
    SetBookmark(2);
}
void TFormMain::Lesezeichen35Click() {
    SetBookmark(3);
}
void TFormMain::Lesezeichen45Click() {
    SetBookmark(4);
}
void TFormMain::Lesezeichen55Click() {
    SetBookmark(5);
}
void TFormMain::Lesezeichen65Click() {
    SetBookmark(6);
}
void TFormMain::Lesezeichen75Click() {
    SetBookmark(7);
}
void TFormMain::Lesezeichen85Click() {
    SetBookmark(8);
}
void TFormMain::Lesezeichen95Click() {
    SetBookmark(9);
}

void TFormMain::Lesezeichen01Click() {
    GotoBookmark(0);
}
void TFormMain::Lesezeichen11Click() {
    GotoBookmark(1);
}
void TFormMain::Lesezeichen21Click() {
    GotoBookmark(2);
}
void TFormMain::Lesezeichen31Click() {
    GotoBookmark(3);
}
void TFormMain::Lesezeichen41Click() {
    GotoBookmark(4);
}
void TFormMain::Lesezeichen51Click() {
    GotoBookmark(5);
}
void TFormMain::Lesezeichen61Click() {
    GotoBookmark(6);
}
void TFormMain::Lesezeichen71Click() {
    GotoBookmark(7);
}
void TFormMain::Lesezeichen81Click() {
    GotoBookmark(8);
}
void TFormMain::Lesezeichen91Click() {
    GotoBookmark(9);
}

void TFormMain::GehezuZeile1Click() {
    GetValues();
    if (!ActiveEditor()) return;
    ui::ShowModal(*FormLineJumper);
}

// The editor holds the line to the text and the caret's column to the line's end.
void TFormMain::SetCaretY(int line) {
    GetValues();
    TSynEdit* editor = ActiveEditor();
    if (!editor) return;
    editor->SetCaretXY(line, editor->CaretX());
}
