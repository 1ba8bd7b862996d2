// kpStrings::Explode. Input: a byte with the flags and the separator's choice, then the text
// as UTF-16 units. Without QuoteAware the pieces are what splitting at every separator gives
// (a trailing empty piece dropped), trimmed when asked; with it, no piece holds a quote.

#include <QStringList>

#include "FuzzCheck.h"
#include "kpcl/kpcl_Strings.h"

namespace {

QString Trimmed(QString piece) {
    while (!piece.isEmpty() && piece.front().unicode() <= 32) piece.remove(0, 1);
    while (!piece.isEmpty() && piece.back().unicode() <= 32) piece.chop(1);
    return piece;
}

QStringList ReferencePieces(const QString& text, QChar separator, bool trim) {
    QStringList pieces = text.split(separator);
    if (pieces.back().isEmpty()) pieces.removeLast();
    if (trim)
        for (QString& piece : pieces) piece = Trimmed(piece);
    return pieces;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const uint8_t flags = data[0];
    const QChar separators[] = {u',', u';', u' ', u'"', u'\0', QChar(0xDC80)};
    const QChar separator = separators[(flags >> 2) % std::size(separators)];
    const bool trim = flags & 1, quoteAware = flags & 2;
    const QString text = fuzz::Units(QByteArrayView(data + 1, qsizetype(size - 1)));

    const QStringList pieces = kpStrings::Explode(text, separator, trim, quoteAware);
    const std::string about =
        fuzz::Hex(QByteArrayView(data, qsizetype(size))) + " flags " + std::to_string(flags);
    if (!quoteAware) {
        FUZZ_CHECK(pieces == ReferencePieces(text, separator, trim),
                   about + "\n  got " + pieces.join(u'|').toStdString());
        return 0;
    }
    if (separator == u'"') return 0;  // a quote both groups and splits: no rule to check
    qsizetype outsideSeparators = 0;
    bool inside = false;
    for (const QChar unit : text) {
        if (unit == u'"')
            inside = !inside;
        else if (unit == separator && !inside)
            ++outsideSeparators;
    }
    FUZZ_CHECK(pieces.size() <= outsideSeparators + 1, about);
    for (const QString& piece : pieces) FUZZ_CHECK(!piece.contains(u'"'), about);
    return 0;
}
