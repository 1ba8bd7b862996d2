// The search commands of the main window: the dialogs, find next and previous, the run on
// the active editor and the question about each occurrence.

#include <QMenuBar>
#include <memory>

#include "app/FormMain.h"
#include "core/Utf16View.h"
#include "documents/TabRegistry.h"
#include "platform/editor/SynEdit.h"
#include "platform/os/CodePage.h"
#include "platform/ui/Modal.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/Sound.h"
#include "platform/ui/StatusBar.h"
#include "search/ConfirmReplaceDialog.h"
#include "search/ReplaceProgress.h"
#include "search/SearchState.h"
#include "search/TextReplaceDialog.h"

namespace {

// Stored texts are ANSI bytes. They are decoded to Unicode and then converted with Utf16ToBuffer
// into the bytes SearchReplace takes.
QByteArray BufferBytes(const QByteArray& ansi) {
    return Utf16ToBuffer(TCodePage::Current().ToUnicode(ansi));
}

// The confirmation window lives only as long as one run.
struct TConfirmationWindowOfRun {
    // Runs when the run's scope ends, on a normal return or an exception, and deletes whatever
    // window the prompts created.
    ~TConfirmationWindowOfRun() { delete ConfirmReplaceDialog; }
};

// Rejected (Esc, the close box), mrCancel and any other value all become raCancel.
TSynReplaceAction ActionOf(int result) {
    switch (result) {
        case TConfirmReplaceDialog::mrYes:
            return raReplace;
        case TConfirmReplaceDialog::mrNo:
            return raSkip;
        case TConfirmReplaceDialog::mrYesToAll:
            return raReplaceAll;
        default:
            return raCancel;
    }
}

}  // namespace

void TFormMain::Suchen2Click() {
    OpenSearchDialog(false);
}

void TFormMain::TBItem11Click() {
    Suchen2Click();
}

void TFormMain::Ersetzen1Click() {
    OpenSearchDialog(true);
}

// Repeats the last search from the stored state, forward and without replacing;
// Weitersuchenletzes1Click does the same backwards.
void TFormMain::Weitersuchen1Click() {
    ExecuteSearch(false, false);
}

void TFormMain::Weitersuchenletzes1Click() {
    ExecuteSearch(false, true);
}

// Loads the global state into a search or replace dialog and writes it back only after OK. The
// unique_ptr owns either kind of dialog, and replaceDialog is a non-owning alias that is null for
// a plain search.
void TFormMain::OpenSearchDialog(bool Replace) {
    std::unique_ptr<TTextSearchDialog> dialog;
    TTextReplaceDialog* replaceDialog = nullptr;
    if (Replace)
        dialog.reset(replaceDialog = new TTextReplaceDialog(this));
    else
        dialog = std::make_unique<TTextSearchDialog>(this);
    dialog->SetBackwards(SearchBackwards);
    dialog->SetMatchCase(SearchMatchCase);
    dialog->SetFromCursor(SearchFromCursor);
    dialog->SetSelectionOnly(SearchSelectedOnly);
    dialog->SetPattern(SearchText);
    dialog->SetPatternHistory(SearchHistory);
    if (replaceDialog) {
        replaceDialog->SetReplacement(ReplaceText);
        replaceDialog->SetReplacementHistory(ReplaceHistory);
    }
    dialog->SetWholeWords(SearchWholeWords);

    // Cancel or Esc leaves every stored setting unchanged.
    if (ui::ShowModal(*dialog) != QDialog::Accepted) return;

    SearchBackwards = dialog->Backwards();
    SearchMatchCase = dialog->MatchCase();
    SearchFromCursor = dialog->FromCursor();
    SearchSelectedOnly = dialog->SelectionOnly();
    SearchWholeWords = dialog->WholeWords();
    SearchRegex = dialog->RegularExpression();
    SearchText = dialog->Pattern();
    SearchHistory = dialog->PatternHistory();
    if (replaceDialog) {
        ReplaceText = replaceDialog->Replacement();
        ReplaceHistory = replaceDialog->ReplacementHistory();
    }
    // The dialog is freed before the run starts, so it no longer exists while the editor shows its
    // prompts.
    dialog.reset();
    // Without "from cursor", the first run covers the entire scope (ssoEntireScope). Afterwards
    // ContinueAtCaret stays true, so find next continues from the caret.
    ContinueAtCaret = SearchFromCursor;
    // An empty pattern keeps the new settings but searches nothing.
    if (SearchText.isEmpty()) return;
    ExecuteSearch(Replace, SearchBackwards);
    ContinueAtCaret = true;
}

void TFormMain::ExecuteSearch(bool Replace, bool Backwards) {
    TSynEdit* editor = ActiveEditor();
    if (!editor) return;
    // The tab is remembered by number, and the editor is looked up again from it after the message
    // box instead of being reused.
    const int tabNumber = CurrentTabNumber;
    TSynSearchOptions options;
    if (SearchMatchCase) options |= ssoMatchCase;
    if (SearchWholeWords) options |= ssoWholeWord;
    if (Backwards) options |= ssoBackwards;
    if (!ContinueAtCaret) options |= ssoEntireScope;
    if (SearchSelectedOnly) options |= ssoSelectedOnly;
    // Replacing always means replace-all with a prompt; SynEditorReplaceText asks about each
    // occurrence.
    if (Replace) options |= ssoReplace | ssoReplaceAll | ssoPrompt;
    editor->SetSearchEngine(SearchRegex ? TSynSearchEngine::RegularExpression
                                        : TSynSearchEngine::Plain);

    int found = 0;
    {
        // Declared before progress, so it is destroyed after progress has removed its event
        // filter.
        const TConfirmationWindowOfRun confirmationWindow;
        TReplaceProgress progress(StatusBar);
        // The lambda holds progress by reference, so the handler is cleared on both the normal and
        // the exception path before progress goes out of scope.
        editor->OnSearchProgress = [&progress](double done) { return progress.Continue(done); };
        // The prompts open the confirmation window while the editor runs; commands that
        // arrive meanwhile wait, so the editor and its tab stay.
        try {
            found =
                editor->SearchReplace(BufferBytes(SearchText), BufferBytes(ReplaceText), options);
        } catch (...) {
            editor->OnSearchProgress = nullptr;
            throw;
        }
        editor->OnSearchProgress = nullptr;
    }
    if (found > 0) return;

    ui::PlayInformationSound();
    ui::MessageDlg(this, QStringLiteral("Text nicht gefunden!"), ui::TMsgDlgType::mtInformation,
                   ui::TMsgDlgButtons::mbOK);
    TTabSheet* page = PageOfTab(tabNumber);
    editor = page ? EditorOfPage(pcMain->indexOf(page)) : nullptr;
    if (!editor) return;
    // The selection collapses to its start when searching backwards and to its end when searching
    // forwards; a selection 10..15 searched backwards leaves the caret at 10.
    const qsizetype collapsed = Backwards ? editor->SelStart() : editor->SelEnd();
    editor->SetSelection(collapsed, collapsed);
}

// Called by the editor for each occurrence during a prompted replace, and sets action from the
// button the user presses.
void TFormMain::SynEditorReplaceText(TSynEdit* sender, const QString& search,
                                     const QString& replace, int line, int column,
                                     TSynReplaceAction& action) {
    // Replacing a text with itself would change nothing, so it is skipped without asking.
    if (search == replace) {
        action = raSkip;
        return;
    }
    const QPoint cell = sender->ScreenPointOf(line, column);
    // The line spans from the cell's top to one line height below it.
    const int lineBottom = cell.y() + sender->LineHeight();
    // The client area lies below the menu bar, as the window system counts it.
    const QPoint topLeft = mapToGlobal(QPoint(0, menuBar()->geometry().bottom() + 1));
    // width() and height() give an exclusive right and bottom edge, as TAnchorRect expects.
    const QPoint bottomRight = mapToGlobal(QPoint(width(), height()));
    const TAnchorRect anchor{topLeft.x(), topLeft.y(), bottomRight.x(), bottomRight.y()};
    // Created lazily on the first prompt of a run, and deleted by TConfirmationWindowOfRun when
    // the run ends.
    if (!ConfirmReplaceDialog) ConfirmReplaceDialog = new TConfirmReplaceDialog();
    TConfirmReplaceDialog* window = ConfirmReplaceDialog;
    window->PrepareForMatch(anchor, cell.x(), cell.y(), lineBottom,
                            TCodePage::Current().FromUnicode(search));
    action = ActionOf(ui::ShowModal(*window));
}
