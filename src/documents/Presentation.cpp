// Bringing the window in line with the active tab.

#include <QAction>
#include <QSystemTrayIcon>

#include "app/FormMain.h"
#include "documents/TabRegistry.h"
#include "platform/editor/SynEdit.h"
#include "platform/ui/Modal.h"

namespace {

// Writes only when the state differs, like SetEnabled below.
void SetChecked(QAction* item, bool checked) {
    if (item->isChecked() != checked) item->setChecked(checked);
}

void SetEnabled(QAction* item, bool enabled) {
    if (item->isEnabled() != enabled) item->setEnabled(enabled);
}

bool AnyBookmark(const TTabInfo& info) {
    return std::any_of(info.Bookmarks.begin(), info.Bookmarks.end(), [](bool set) { return set; });
}

}  // namespace

// Resolves the active tab, then mirrors its record and editor into the menu check marks, the
// gutter and the titles. With no editor it stops after resolving.
void TFormMain::GetParameters() {
    GetValues();
    TSynEdit* editor = ActiveEditor();
    if (!editor) return;
    const TTabInfo& info = TabInfos[CurrentTabInfoIndex];

    const TSynHighlighter* highlighter = editor->Highlighter();
    bool matched = false;
    // Highlighters are matched to their menu rows by pointer. When no highlighter is set or none
    // matches, only keineHervorhebung1 is checked.
    for (size_t row = 0; row < HighlighterItems.size(); ++row) {
        const bool shown = highlighter && Highlighters[row] == highlighter;
        SetChecked(HighlighterItems[row], shown);
        matched = matched || shown;
    }
    SetChecked(keineHervorhebung1, !matched);
    SetChecked(SichtbareZeichenEinAus1, editor->Options().testFlag(eoShowSpecialChars));
    SetEnabled(Schriftverkleinern1, editor->EditorFont().pointSize() >= 10);
    SetChecked(ANSI1, !info.Unicode);
    SetChecked(Unicode1, info.Unicode);
    ShowSynEditOnStatusButton(editor);

    SetChecked(Zeilennummern1, info.LineNumbers);
    SetChecked(Zeilenmarkeranzeigen1, info.ActiveLineMarker);
    SetChecked(WordWrap1, info.WrapLines);
    // The record is the source of word wrap, and it is pushed to the editor on every call.
    editor->SetWordWrap(info.WrapLines);
    for (int k = 0; k < 10; ++k)
        for (QAction* item : BookmarkItems[k]) SetChecked(item, info.Bookmarks[k]);
    // The gutter stays visible while line numbers are on or any of the ten bookmarks is set.
    editor->SetGutterVisible(info.LineNumbers || AnyBookmark(info));

    // An unsaved tab shows its caption and a saved one shows its full path. When both are empty,
    // the titles are left as they are.
    const QString& shown = info.FileName.isEmpty() ? info.DisplayName : info.FileName;
    if (shown.isEmpty()) return;
    const QString title = QStringLiteral("Kestrapad - [") + shown + QLatin1Char(']');
    ui::SetApplicationTitle(title);
    if (TrayIcon->toolTip() != title) TrayIcon->setToolTip(title);
    const QString caption = QStringLiteral("Kestrapad v1.25 - [") + shown + QLatin1Char(']');
    if (windowTitle() != caption) setWindowTitle(caption);
}
