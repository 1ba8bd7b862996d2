// The menu "Format" and the word count: case, tab and blank transforms of the active tab.

#include "app/FormMain.h"
#include "core/Utf16View.h"
#include "documents/TabRegistry.h"
#include "editing/FormatText.h"
#include "kpcl/kpcl_WideStrings.h"
#include "platform/editor/SynEdit.h"
#include "platform/ui/Modal.h"
#include "settings/Settings.h"

namespace {

using TTextTransform = QString (*)(QString);

// The selection is deleted and the transformed text inserted in its place: two undoable
// steps. With nothing selected nothing happens.
void TransformSelection(TSynEdit* editor, TTextTransform transform) {
    // The bytes are converted to UTF-16 for the transform and back into buffer bytes before
    // insertion.
    const QByteArray selected = editor->SelectedBytes();
    if (selected.isEmpty()) return;
    editor->ReplaceSelection({});
    editor->ReplaceSelection(Utf16ToBuffer(transform(BufferToUtf16(selected))));
    // The caret ends after the inserted text with nothing selected.
    editor->CollapseSelectionToEnd();
}

// The line list is emptied and refilled: undo history gone, caret at the top. Returns
// whether the text changed.
bool ReplaceWholeText(TSynEdit* editor, const QByteArray& text) {
    // Compared before SetTextBytes, because afterwards the view already holds the new text.
    const bool changed = text != editor->TextView();
    // The editor's own line-break style is kept for the new text.
    editor->Lines().SetTextBytes(text, editor->Lines().LineBreakStyle());
    return changed;
}

QString LineBreakOf(const TSynEdit* editor) {
    return QString::fromLatin1(BufferLineBreak(editor->Lines().LineBreakStyle()));
}

// The blank ranges are relative to the line and are shifted to buffer offsets by LineStart; an
// empty list deletes nothing and makes the result false.
bool TrimCaretLine(TSynEdit* editor, TTrimSide side) {
    const int line = editor->CaretY();
    const QList<TByteRange> blanks =
        LineBlankRanges(editor->LineView(line), editor->LineStart(line), side);
    editor->DeleteRanges(blanks);
    return !blanks.isEmpty();
}

}  // namespace

// GetValues runs before and GetParameters after the change; the Modified flag is never set here,
// whatever the transform changed.
void TFormMain::ChangeSelectionCase(QString (*transform)(QString)) {
    GetValues();
    TSynEdit* editor = ActiveEditor();
    if (!editor) return;
    TransformSelection(editor, transform);
    GetParameters();
}

void TFormMain::Grobuchstaben1Click() {
    ChangeSelectionCase(kpWideStrings::UpperCase);
}

void TFormMain::Kleinbuchstaben1Click() {
    ChangeSelectionCase(kpWideStrings::LowerCase);
}

void TFormMain::Kapitale1Click() {
    ChangeSelectionCase(kpWideStrings::Capitalize);
}

void TFormMain::GroundKleinbuchstabenvertauschen1Click() {
    ChangeSelectionCase(kpWideStrings::SwapCase);
}

void TFormMain::T1Click() {
    GetValues();
    TSynEdit* editor = ActiveEditor();
    if (!editor) return;
    // Tabs are expanded at TabSpaces columns over the whole text; the Modified flag is set only
    // when the text actually differs, so a text without tabs leaves it as it was.
    const QString text = kpWideStrings::TabsToSpaces(BufferToUtf16(editor->TextView()), TabSpaces);
    if (ReplaceWholeText(editor, Utf16ToBuffer(text)))
        TabInfos[CurrentTabInfoIndex].Modified = true;
}

void TFormMain::LeerzeicheninTabulatorenumwandelnAlle1Click() {
    GetValues();
    TSynEdit* editor = ActiveEditor();
    if (!editor) return;
    const QString text = kpWideStrings::SpacesToTabs(BufferToUtf16(editor->TextView()), TabSpaces);
    if (ReplaceWholeText(editor, Utf16ToBuffer(text)))
        TabInfos[CurrentTabInfoIndex].Modified = true;
}

void TFormMain::LeerzeicheninTabulatorenumwandelnfhrende1Click() {
    GetValues();
    TSynEdit* editor = ActiveEditor();
    if (!editor) return;
    // Splitting on the editor's own break gives one entry per line, so only the spaces at each
    // line's start are converted; the join restores the same break.
    const QString lineBreak = LineBreakOf(editor);
    QStringList lines = BufferToUtf16(editor->TextView()).split(lineBreak);
    // LeadingSpacesToTabs rewrites the list in place.
    kpWideStrings::LeadingSpacesToTabs(TabSpaces, lines);
    if (ReplaceWholeText(editor, Utf16ToBuffer(lines.join(lineBreak))))
        TabInfos[CurrentTabInfoIndex].Modified = true;
}

void TFormMain::TrimCaretLineOfActiveTab(TTrimSide side) {
    GetValues();
    TSynEdit* editor = ActiveEditor();
    // Modified is set only when some blank was removed from the caret line.
    if (editor && TrimCaretLine(editor, side)) TabInfos[CurrentTabInfoIndex].Modified = true;
}

void TFormMain::Zeiletrimmen1Click() {
    TrimCaretLineOfActiveTab(TTrimSide::Both);
}

void TFormMain::Zeilelinkstrimmen1Click() {
    TrimCaretLineOfActiveTab(TTrimSide::Left);
}

void TFormMain::Zeilerechtstrimmen1Click() {
    TrimCaretLineOfActiveTab(TTrimSide::Right);
}

void TFormMain::WhitespacesanZeilenendenentfernen1Click() {
    GetValues();
    TSynEdit* editor = ActiveEditor();
    if (!editor) return;
    // All trailing blanks of the whole buffer are removed in one DeleteRanges call.
    const QList<TByteRange> blanks = TrailingBlankRanges(editor->TextView());
    editor->DeleteRanges(blanks);
    if (!blanks.isEmpty()) TabInfos[CurrentTabInfoIndex].Modified = true;
}

void TFormMain::Wrterzhlen1Click() {
    GetValues();
    TSynEdit* editor = ActiveEditor();
    if (!editor) return;
    // The count comes from the buffer bytes directly, without a UTF-16 copy.
    const qint32 words = CountBufferWords(editor->TextView());
    ui::MessageDlg(this, QStringLiteral("Es wurden %1 Wörter gezählt.").arg(words),
                   ui::TMsgDlgType::mtInformation, ui::TMsgDlgButtons::mbOK);
}
