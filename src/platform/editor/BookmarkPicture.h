#pragma once
// The gutter's picture of a bookmark: its digit, white on a filled badge, drawn for the
// height of the editor's lines so that it stays readable at every font size.

#include <QColor>
#include <QImage>

inline const QColor kBookmarkBadgeColor(0x1f, 0x5f, 0xbf);

// The smallest height at which a digit can still be told apart from the others.
constexpr int kBookmarkPictureMinHeight = 9;

// Needs a QGuiApplication for its font.
QImage BookmarkPicture(int digit, int lineHeight);
