/*
 * Splits text at a separator into a list of pieces. It can trim each piece of code units up to
 * U+0020, and it can ignore separators between double quotes.
 */
#include "kpcl/kpcl_Strings.h"

namespace {

QString TrimmedOfControls(const QString& piece) {
    qsizetype first = 0;
    qsizetype last = piece.size();
    while (first < last && piece[first].unicode() <= 32) ++first;
    while (last > first && piece[last - 1].unicode() <= 32) --last;
    return piece.mid(first, last - first);
}

}  // namespace

QStringList kpStrings::Explode(const QString& text, QChar separator, bool TrimParts,
                               bool QuoteAware) {
    QStringList pieces;
    QString piece;
    bool outsideQuotes = true;

    for (const QChar x : text) {
        // In quote-aware mode the quote characters are never added to a piece; they only toggle
        // whether separators split.
        if (x == separator && (!QuoteAware || outsideQuotes)) {
            if (TrimParts) piece = TrimmedOfControls(piece);
            if (!piece.isEmpty() && piece.front() == separator) piece.remove(0, 1);
            pieces.append(piece);
            piece.clear();
        }
        if (QuoteAware) {
            if (x == QChar('"'))
                outsideQuotes = !outsideQuotes;
            else if (x != separator || !outsideQuotes)
                piece.append(x);
        } else if (x != separator) {
            piece.append(x);
        }
    }

    // A trailing empty piece is dropped: "a," gives ["a"] while ",a" gives ["", "a"], and empty
    // text gives an empty list.
    if (!piece.isEmpty()) pieces.append(TrimParts ? TrimmedOfControls(piece) : piece);
    return pieces;
}
