/*
 * Holds the dialogs' decisions as plain functions with no widgets. History lists are converted to
 * and from code-page bytes joined by CR LF. A confirmed text moves to the front of its list. The
 * confirmation window's position is worked out from the client area and the line of the
 * occurrence.
 */
#include "search/SearchDialogLogic.h"

#include "platform/os/CodePage.h"

QByteArray HistoryText(const QStringList& items, const TCodePage& codePage) {
    QByteArray text;
    // Items after the tenth are dropped.
    for (qsizetype i = 0; i < std::min<qsizetype>(items.size(), kHistoryLength); ++i) {
        if (i > 0) text += "\r\n";
        text += codePage.FromUnicode(items[i]);
    }
    return text;
}

QStringList HistoryItems(QByteArrayView text, const TCodePage& codePage) {
    QStringList items;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n') continue;
        items << codePage.ToUnicode(text.sliced(start, i - start));
        // CR LF counts as one break. "a\r\nb\n" gives "a" and "b", and "a\n\nb" gives "a", "" and
        // "b".
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    // A last line without a break still becomes an item; a trailing break adds no empty item.
    if (start < text.size()) items << codePage.ToUnicode(text.sliced(start));
    return items;
}

QStringList RecordedHistory(QStringList items, const QString& text) {
    if (text.isEmpty()) return items;
    for (qsizetype i = 0; i < items.size(); ++i) {
        // Only the first match ignoring case is removed. For example, ["Foo", "bar"] with "BAR"
        // gives ["BAR", "Foo"].
        if (items[i].compare(text, Qt::CaseInsensitive) == 0) {
            items.removeAt(i);
            break;
        }
    }
    items.prepend(text);
    return items;
}

QPoint ConfirmWindowPosition(const TAnchorRect& anchor, QSize window, int x, int lineTop,
                             int lineBottom) {
    const int w = anchor.Width();
    const int h = anchor.Height();
    int left = x;
    if (window.width() >= w) {
        // For a window 300 wide and an anchor 200 wide, left is anchor.Left - 50.
        left = anchor.Left - (window.width() - w) / 2;  // not negative: an exact floor
    } else if (x + window.width() > anchor.Right) {
        left = anchor.Right - window.width();
    }
    // Two thirds of the height, rounded to the nearest pixel (a third is never a half).
    const int limit = anchor.Top + (h * 2 + (h >= 0 ? 1 : -1)) / 3;
    const int top = lineBottom > limit ? lineTop - window.height() - 4 : lineBottom + 4;
    return QPoint(left, top);
}
