#pragma once
// What the gutter shows, read from the editor's pixels: the bookmark badges as runs of rows.

#include <QImage>
#include <QList>

#include "platform/editor/BookmarkPicture.h"
#include "platform/editor/SynEdit.h"

struct TBadge {
    int line;       // the text line the badge stands beside
    int height;     // rows of badge colour
    int whiteRows;  // rows in which the digit shows
};

inline QList<TBadge> GutterBadges(TSynEdit* editor) {
    const QImage shot = editor->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRgb badgeColor = kBookmarkBadgeColor.rgb();
    QList<TBadge> badges;
    int runStart = -1, lastBadgeRow = -1, whiteRows = 0;
    for (int y = 0; y <= shot.height(); ++y) {
        // The digit is light between badge pixels of the same row.
        int first = -1, last = -1;
        for (int x = 0; y < shot.height() && x < editor->GutterWidth() + 4; ++x) {
            if (shot.pixel(x, y) != badgeColor) continue;
            if (first < 0) first = x;
            last = x;
        }
        const bool badge = first >= 0;
        bool digit = false;
        for (int x = first + 1; badge && x < last; ++x)
            digit = digit || qGray(shot.pixel(x, y)) > 200;
        if (badge && runStart < 0) runStart = y, whiteRows = 0;
        if (badge) lastBadgeRow = y;
        if (badge && digit) ++whiteRows;
        // A row or two where the digit meets the rounded corners is still the same badge.
        const bool ended = y - lastBadgeRow > 2 || y == shot.height();
        if (!badge && runStart >= 0 && ended) {
            const int end = lastBadgeRow + 1;
            const int middle = (runStart + end) / 2;
            badges.append(
                {editor->TopLine() + middle / editor->LineHeight(), end - runStart, whiteRows});
            runStart = -1;
        }
    }
    return badges;
}
