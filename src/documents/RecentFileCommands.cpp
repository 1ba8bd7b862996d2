// The five most recently opened files and their menu items.

#include <QAction>

#include "app/FormMain.h"
#include "settings/RecentFiles.h"
#include "settings/Settings.h"

// A path that is already in place 0 stays where it is. Otherwise every entry moves down one place,
// the last one falls off, and the path goes first.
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
        // An empty place hides its menu item rather than showing a blank entry.
        if (LastFiles[place].isEmpty()) {
            item->setVisible(false);
            continue;
        }
        item->setText(RecentFileItemText(place, LastFiles[place]));
        item->setVisible(true);
    }
}

void TFormMain::M11Click(QAction* sender) {
    // The path is recovered from the item's text.
    OpenFile(RecentFilePathOfItemText(sender->text()));
}
