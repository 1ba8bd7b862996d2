// Putting a highlighter on the active tab: from the menu, or by the extension of a file.

#include "app/FormMain.h"
#include "highlighting/Catalogue.h"
#include "platform/editor/Highlighter.h"
#include "platform/editor/SynEdit.h"
#include "platform/ui/PageControl.h"
#include "settings/Settings.h"

// One component per catalogue row, in catalogue order, so Highlighters[row] belongs to
// HighlighterCatalogue[row]. This must run before any handler indexes Highlighters. Each component
// has this window as its Qt parent.
void TFormMain::CreateHighlighters() {
    for (const THighlighterEntry& entry : HighlighterCatalogue) {
        auto* component = new TSynHighlighter(entry.Kind, this);
        // The object name is the row's Component string, which is also what CatalogueRow looks up.
        component->setObjectName(QString::fromLatin1(entry.Component));
        ApplyFormSettings(*component, entry);
        Highlighters.push_back(component);
    }
}

void TFormMain::SetEditHighlighter(const TSynHighlighter* highlighter) {
    // With no pages nothing happens, not even GetValues; with pages, the active editor is used
    // without a null check.
    if (pcMain->PageCount() == 0) return;
    GetValues();
    // keineHervorhebung1Click, and extensions without a row, pass nullptr here.
    ActiveEditor()->SetHighlighter(highlighter);
    GetParameters();
}

void TFormMain::GetHighlighter(const QString& extension) {
    // An empty or unlisted extension gives row -1 and so nullptr, which replaces the editor's
    // current highlighter rather than keeping it.
    const int row = CatalogueRowOf(extension);
    SetEditHighlighter(row >= 0 ? Highlighters[row] : nullptr);
}

void TFormMain::ChooseHighlighterForFile(const QString& path) {
    // With AutoHighlighter off the editor is left alone; "/home/x/page.HTML" gives ".HTML", looked
    // up as "*.html", which selects the HTML row.
    if (AutoHighlighter) GetHighlighter(ExtractFileExt(path));
}

void TFormMain::keineHervorhebung1Click() {
    SetEditHighlighter(nullptr);
}
void TFormMain::Assembler1Click() {
    // CatalogueRow is evaluated while compiling, so a component name missing from the catalogue
    // fails the build instead of indexing wrongly.
    SetEditHighlighter(Highlighters[CatalogueRow("shAssembler")]);
}
void TFormMain::awk1Click() {
    SetEditHighlighter(Highlighters[CatalogueRow("shAWK")]);
}
void TFormMain::BatchSkriptDOS1Click() {
    SetEditHighlighter(Highlighters[CatalogueRow("shBatchScriptDOS")]);
}
void TFormMain::CC1Click() {
    SetEditHighlighter(Highlighters[CatalogueRow("shCPlusPlus")]);
}
void TFormMain::C1Click() {
    SetEditHighlighter(Highlighters[CatalogueRow("shCSharp")]);
}
void TFormMain::Cobol1Click() {
    SetEditHighlighter(Highlighters[CatalogueRow("shCobol")]);
}
void TFormMain::CSS1Click() {
    SetEditHighlighter(Highlighters[CatalogueRow("shCSS")]);
}
void TFormMain::Eiffel1Click() {
    SetEditHighlighter(Highlighters[CatalogueRow("shEiffel")]);
}
void TFormMain::Fortran1Click() {
    SetEditHighlighter(Highlighters[CatalogueRow("shFortran")]);
}
void TFormMain::FoxPr1Click() {
    SetEditHighlighter(Highlighters[CatalogueRow("shFoxPro")]);
}
void TFormMain::HTML1Click() {
    SetEditHighlighter(Highlighters[CatalogueRow("shHTML")]);
}
void TFormMain::Pascal1Click() {
    SetEditHighlighter(Highlighters[CatalogueRow("shPascal")]);
}
void TFormMain::Perl1Click() {
    SetEditHighlighter(Highlighters[CatalogueRow("shPerl")]);
}
void TFormMain::PHP1Click() {
    SetEditHighlighter(Highlighters[CatalogueRow("shPHP")]);
}
void TFormMain::Python1Click() {
    SetEditHighlighter(Highlighters[CatalogueRow("shPython")]);
}
void TFormMain::Java1Click() {
    SetEditHighlighter(Highlighters[CatalogueRow("shJava")]);
}
void TFormMain::Javascript1Click() {
    SetEditHighlighter(Highlighters[CatalogueRow("shJavascript")]);
}
void TFormMain::Ruby1Click() {
    SetEditHighlighter(Highlighters[CatalogueRow("shRuby")]);
}
void TFormMain::SQL1Click() {
    SetEditHighlighter(Highlighters[CatalogueRow("shSQL")]);
}
void TFormMain::tcl1Click() {
    SetEditHighlighter(Highlighters[CatalogueRow("shTcl")]);
}
void TFormMain::eX1Click() {
    SetEditHighlighter(Highlighters[CatalogueRow("shTEX")]);
}
void TFormMain::VisualBasic1Click() {
    SetEditHighlighter(Highlighters[CatalogueRow("shVB")]);
}
void TFormMain::VisualBasicScript1Click() {
    SetEditHighlighter(Highlighters[CatalogueRow("shVBScript")]);
}
void TFormMain::UNIXShellSkript1Click() {
    SetEditHighlighter(Highlighters[CatalogueRow("shUNIXShellScript")]);
}
void TFormMain::VRML971Click() {
    SetEditHighlighter(Highlighters[CatalogueRow("shVRML97")]);
}
void TFormMain::XML1Click() {
    SetEditHighlighter(Highlighters[CatalogueRow("shXML")]);
}

// The menu items' handlers, in catalogue order.
TFormMain::Handler TFormMain::HighlighterHandler(int row) {
    // The order must match the catalogue rows; the static_assert checks only the count, not the
    // order.
    static constexpr Handler handlers[] = {
        &TFormMain::Assembler1Click,
        &TFormMain::awk1Click,
        &TFormMain::BatchSkriptDOS1Click,
        &TFormMain::CC1Click,
        &TFormMain::C1Click,
        &TFormMain::Cobol1Click,
        &TFormMain::CSS1Click,
        &TFormMain::Eiffel1Click,
        &TFormMain::Fortran1Click,
        &TFormMain::FoxPr1Click,
        &TFormMain::HTML1Click,
        &TFormMain::Pascal1Click,
        &TFormMain::Perl1Click,
        &TFormMain::PHP1Click,
        &TFormMain::Python1Click,
        &TFormMain::Java1Click,
        &TFormMain::Javascript1Click,
        &TFormMain::Ruby1Click,
        &TFormMain::SQL1Click,
        &TFormMain::tcl1Click,
        &TFormMain::eX1Click,
        &TFormMain::VisualBasic1Click,
        &TFormMain::VisualBasicScript1Click,
        &TFormMain::UNIXShellSkript1Click,
        &TFormMain::VRML971Click,
        &TFormMain::XML1Click,
    };
    static_assert(std::size(handlers) == HighlighterCatalogue.size());
    // Row is not range-checked here and must lie between 0 and the catalogue size minus one.
    return handlers[row];
}
