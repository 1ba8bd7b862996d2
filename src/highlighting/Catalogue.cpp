/*
 * Serves the catalogue rows. A file extension is mapped to the first row whose filter lists it,
 * and ApplyFormSettings sets a highlighter component up from its row: foreground colours, the
 * row's own filter, and per-kind layout settings.
 */
#include "highlighting/Catalogue.h"

#include <QStringList>
#include <algorithm>

namespace {

void SetForeground(TSynHighlighterAttributes& attributes, TFormColor color) {
    switch (color) {
        case TFormColor::Default:
            // Default leaves the attribute's existing foreground untouched.
            return;
        case TFormColor::Navy:
            attributes.Foreground = QColor(0, 0, 128);
            return;
        case TFormColor::Gray:
            attributes.Foreground = QColor(128, 128, 128);
            return;
        case TFormColor::Red:
            attributes.Foreground = QColor(255, 0, 0);
            return;
        case TFormColor::Black:
            attributes.Foreground = QColor(0, 0, 0);
            return;
    }
}

bool FilterLists(const QString& filter, const QString& pattern) {
    // Everything after the first '|' is split on ';' and compared exactly and case-sensitively;
    // "HTML Documents (*.htm;*.html;*.shtml)|*.htm;*.html;*.shtml" lists "*.html".
    const QString patterns = filter.section(QLatin1Char('|'), 1);
    return patterns.split(QLatin1Char(';')).contains(pattern);
}

}  // namespace

QString CatalogueFilter(const THighlighterEntry& entry) {
    // A row without its own Filter uses DefaultFilterOf its kind.
    return entry.Filter ? QString::fromLatin1(entry.Filter) : DefaultFilterOf(entry.Kind);
}

int CatalogueRowOf(const QString& extension) {
    if (extension.isEmpty()) return -1;
    // Unicode lower-casing: the same as the locale's for every letter but the Turkish I.
    const QString pattern = QLatin1Char('*') + extension.toLower();
    // Rows are tried in catalogue order and the first match wins, so an extension listed by two
    // rows selects the earlier one.
    for (int row = 0; row < int(HighlighterCatalogue.size()); ++row)
        if (FilterLists(CatalogueFilter(HighlighterCatalogue[row]), pattern)) return row;
    return -1;
}

QString ExtractFileExt(const QString& path) {
#ifdef Q_OS_WIN
    // On Windows, the name starts after the last '/', '\\' or ':'; when none is found, lastIndexOf
    // gives -1 and the name starts at 0.
    const qsizetype nameStart =
        std::max(path.lastIndexOf(QLatin1Char('/')), std::max(path.lastIndexOf(QLatin1Char('\\')),
                                                              path.lastIndexOf(QLatin1Char(':')))) +
        1;
#else
    const qsizetype nameStart = path.lastIndexOf(QLatin1Char('/')) + 1;
#endif
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    // For "C:/a.b/file", nameStart is 7 and the dot is at 4, so the result is empty; "x.tar.gz"
    // gives ".gz".
    return dot >= nameStart ? path.mid(dot) : QString();
}

void ApplyFormSettings(TSynHighlighter& component, const THighlighterEntry& entry) {
    SetForeground(component.CommentAttri, entry.Comment);
    SetForeground(component.StringAttri, entry.String);
    SetForeground(component.IdentifierAttri, entry.Identifier);
    SetForeground(component.KeyAttri, entry.Key);
    SetForeground(component.SymbolAttri, entry.Symbol);
    // Only rows with their own Filter overwrite the component's DefaultFilter.
    if (entry.Filter) component.DefaultFilter = CatalogueFilter(entry);
    if (entry.Kind == THighlighterKind::Cobol) {
        // Only the Cobol row gets these column positions.
        component.AreaAStartPos = 7;
        component.AreaBStartPos = 11;
        component.CodeEndPos = 71;
    }
    // Brace parsing is switched off for the XML row only.
    if (entry.Kind == THighlighterKind::XML) component.WantBracesParsed = false;
}
