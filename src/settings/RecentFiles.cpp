// The five most recently opened files and their menu items.

#include <QAction>

#include "app/FormMain.h"
#include "settings/RecentFiles.h"
#include "settings/Settings.h"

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

void TFormMain::AddLastFile(const QString& path) {
    if (LastFiles[0] != path) {
        for (int place = int(LastFiles.size()) - 1; place > 0; --place)
            LastFiles[place] = LastFiles[place - 1];
        LastFiles[0] = path;
    }
    SetLastFiles();
}

void TFormMain::SetLastFiles() {
    for (int place = 0; place < int(LastFiles.size()); ++place) {
        QAction* item = RecentFileItems[place];
        if (LastFiles[place].isEmpty()) {
            item->setVisible(false);
            continue;
        }
        item->setText(RecentFileItemText(place, LastFiles[place]));
        item->setVisible(true);
    }
}

void TFormMain::M11Click(QAction* sender) {
    OpenFile(RecentFilePathOfItemText(sender->text()));
}
