// The recent-files list: the text of its menu items.

#include "settings/RecentFiles.h"

// The place number, which is the item's access key, a blank, then the path as stored
// (its own ampersands doubled so Qt shows them instead of taking them as access keys).
QString RecentFileItemText(int place, QString path) {
    return QStringLiteral("&%1 ").arg(place + 1) +
           path.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

QString RecentFilePathOfItemText(const QString& text) {
    return text.mid(text.indexOf(QLatin1Char(' ')) + 1)
        .replace(QStringLiteral("&&"), QStringLiteral("&"));
}
