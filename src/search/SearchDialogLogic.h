#pragma once
// What the search dialogs and the confirmation window decide, apart from their widgets:
// the history texts, how a confirmed text enters its list, where the confirmation window
// goes.

#include <QByteArray>
#include <QByteArrayView>
#include <QPoint>
#include <QSize>
#include <QStringList>

class TCodePage;

// Lists hand on at most this many texts.
constexpr int kHistoryLength = 10;

// The first ten items in the code page, joined by CR LF, with no break after the last.
QByteArray HistoryText(const QStringList& items, const TCodePage& codePage);
// One item per line; lines end at CR LF, a lone CR or a lone LF. Empty text: no items.
QStringList HistoryItems(QByteArrayView text, const TCodePage& codePage);
// The list after confirming `text`: an item equal to it but for letter case leaves, and
// the text comes first. An empty text leaves the list as it is.
QStringList RecordedHistory(QStringList items, const QString& text);

// A rectangle with an exclusive right and bottom edge, as the window system reports a
// client area.
struct TAnchorRect {
    int Left = 0, Top = 0, Right = 0, Bottom = 0;
    int Width() const { return Right - Left; }
    int Height() const { return Bottom - Top; }
};

// The outer top-left of a confirmation window of outer size `window`, for an occurrence
// whose cell starts at x and whose line spans lineTop..lineBottom (screen coordinates):
// centred on the anchor when the window is at least as wide as it, else at x kept inside
// the anchor's right edge; 4 pixels above the line when the line ends below two thirds of
// the anchor, else 4 pixels below.
QPoint ConfirmWindowPosition(const TAnchorRect& anchor, QSize window, int x, int lineTop,
                             int lineBottom);
