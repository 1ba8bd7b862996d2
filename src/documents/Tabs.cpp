// Creating tabs and resolving the active one.

#include <QVBoxLayout>

#include "app/FormMain.h"
#include "documents/TabRegistry.h"
#include "kpcl/kpcl_Strings.h"
#include "platform/editor/SynEdit.h"
#include "platform/ui/Dispatch.h"
#include "platform/ui/PageControl.h"
#include "settings/Settings.h"

namespace {
// The active-line colour used when the line marker option is on.
const QColor clYellow(255, 255, 0);

// Reads the number after the underscore, so "tab_7" gives 7. A name with no second piece, or a
// piece that is not a number, gives 0.
int TabNumberOf(const QString& pageName) {
    const QStringList pieces = kpStrings::Explode(pageName, QLatin1Char('_'), false, false);
    return pieces.size() > 1 ? pieces[1].toInt() : 0;
}
}  // namespace

void TFormMain::CreateNewTab() {
    // Numbers only ever grow, so a new page or editor name never repeats an earlier one, even when
    // a record is reused.
    const int number = ++TabCounter;
    auto* page = new TTabSheet(pcMain);
    page->setObjectName(PageName(number));
    pcMain->AppendPage(page, NewTabCaption(number));
    // After appending, the index is found again through the page's name.
    const int pageIndex = pcMain->indexOf(pcMain->FindPage(PageName(number)));

    auto* editor = new TSynEdit(pcMain->Page(pageIndex));
    editor->setObjectName(EditorName(number));
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(editor);
    editor->SetRightEdge(0);
    // The editor starts empty and saves as ANSI; its tab width, gutter, line colour and font come
    // from the global options.
    editor->Lines().Clear();
    editor->SetOptions(eoAltSetsColumnMode | eoGroupUndo);
    editor->SetWantTabs(true);
    editor->SetTabWidth(TabSpaces);
    editor->Lines().SetSaveFormat(TSaveFormat::sfAnsi);
    editor->SetGutterAutoSize(true);
    if (Zeilennummer) editor->SetGutterShowLineNumbers(true);
    if (Zeilenmarker) editor->SetActiveLineColor(clYellow);
    editor->SetPopupMenu(pmenuSyn);
    editor->SetEditorFont(EditorFont);
    // SynEditChange marks the record of the tab last resolved into CurrentTabInfoIndex, not a
    // record looked up from the sender.
    connect(editor, &TSynEdit::OnChange, this,
            [this, editor] { ui::Dispatch(this, [this, editor] { SynEditChange(editor); }); });
    editor->OnReplaceText = [this](TSynEdit* sender, const QString& search, const QString& replace,
                                   int line, int column, TSynReplaceAction& action) {
        SynEditorReplaceText(sender, search, replace, line, column, action);
    };
    connect(editor, &TSynEdit::OnStatusChange, this, [this, editor] {
        ui::Dispatch(this, [this, editor] { ShowSynEditOnStatusButton(editor); });
    });

    // page->Tag is the only link from a page to its record, and it is set before anything reads
    // the record. The record's options are copied from the global defaults.
    const int infoIndex = AllocateTabInfo();
    page->Tag = infoIndex;
    TTabInfo& info = TabInfos[infoIndex];
    info.InUse = true;
    info.DisplayName = NewTabCaption(number);
    info.LineNumbers = Zeilennummer;
    info.ActiveLineMarker = Zeilenmarker;
    info.WrapLines = WordWrap;
    info.Unicode = false;
    info.Modified = false;

    // Activating the new page and calling GetParameters makes the new tab the resolved one.
    pcMain->SetActivePageIndex(pageIndex);
    GetParameters();
}

// Goes from the active page's name to its number, then back to the page by name for its index and
// Tag. With no pages it changes nothing, so the Current values keep their last state.
void TFormMain::GetValues() {
    if (pcMain->PageCount() == 0) return;
    CurrentTabNumber = TabNumberOf(pcMain->ActivePage()->objectName());
    TTabSheet* page = pcMain->FindPage(PageName(CurrentTabNumber));
    CurrentPageIndex = pcMain->indexOf(page);
    CurrentTabInfoIndex = page->Tag;
}

// Resolves any page index the same way, without changing the Current values.
void TFormMain::GetValuesOfPageNumber(int page, int& pageIndex, int& tabInfoIndex,
                                      int& tabNumber) const {
    tabNumber = TabNumberOf(pcMain->Page(page)->objectName());
    TTabSheet* found = pcMain->FindPage(PageName(tabNumber));
    pageIndex = pcMain->indexOf(found);
    tabInfoIndex = found->Tag;
}

TTabSheet* TFormMain::PageOfTab(int tabNumber) const {
    return pcMain->FindPage(PageName(tabNumber));
}

// Tab numbers in page order. Unlike page indexes, these numbers still identify the same tabs after
// other tabs are closed or moved.
QList<int> TFormMain::TabNumbers() const {
    QList<int> numbers;
    for (int page = 0; page < pcMain->PageCount(); ++page)
        numbers << TabNumberOf(pcMain->Page(page)->objectName());
    return numbers;
}

void TFormMain::pcMainChange() {
    GetParameters();
}

// Uses the index from the last resolution, not the page control's live active page.
TTabSheet* TFormMain::ActivePage() const {
    return pcMain->Page(CurrentPageIndex);
}

// The editor must stay a direct child of its page, since the search does not descend further.
TSynEdit* TFormMain::EditorOfPage(int pageIndex) const {
    TTabSheet* page = pcMain->Page(pageIndex);
    if (!page) return nullptr;
    return page->findChild<TSynEdit*>(EditorName(TabNumberOf(page->objectName())),
                                      Qt::FindDirectChildrenOnly);
}

// Relies on CurrentPageIndex and CurrentTabNumber, so GetValues must have run since the active
// page last changed.
TSynEdit* TFormMain::ActiveEditor() const {
    TTabSheet* page = pcMain->Page(CurrentPageIndex);
    if (!page) return nullptr;
    return page->findChild<TSynEdit*>(EditorName(CurrentTabNumber), Qt::FindDirectChildrenOnly);
}
