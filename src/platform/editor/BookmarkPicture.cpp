#include "platform/editor/BookmarkPicture.h"

#include <QFont>
#include <QPainter>

#include <algorithm>

QImage BookmarkPicture(int digit, int lineHeight) {
    const int height = std::max(lineHeight - 1, kBookmarkPictureMinHeight);
    const int width = std::max(height * 4 / 5, kBookmarkPictureMinHeight - 1);
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);

    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(kBookmarkBadgeColor);
    const qreal radius = height / 5.0;
    painter.drawRoundedRect(QRectF(0, 0, width, height), radius, radius);

    QFont font(QStringLiteral("Liberation Sans"));
    font.setBold(true);
    // A digit stands about seven tenths of the em high: nine tenths of the badge's height
    // as the em lets it fill most of the badge and keeps it clear of the corners.
    font.setPixelSize(height * 9 / 10);
    font.setHintingPreference(QFont::PreferFullHinting);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QRect(0, 0, width, height), Qt::AlignCenter, QString::number(digit));
    return image;
}
