#include "kpcl/kpcl_Menu.h"

#include <QAction>
#include <QMenuBar>

bool kpMenu::RightJustifyItem(QAction* item) {
    QMenuBar* bar = nullptr;
    for (QObject* owner : item->associatedObjects())
        if ((bar = qobject_cast<QMenuBar*>(owner))) break;
    if (!bar || bar->isNativeMenuBar()) return false;
    // The right corner of the bar holds a small bar of its own that carries the item.
    auto* corner = new QMenuBar(bar);
    corner->setObjectName(QStringLiteral("RightJustifiedItems"));
    corner->setNativeMenuBar(false);
    bar->removeAction(item);
    corner->addAction(item);
    bar->setCornerWidget(corner, Qt::TopRightCorner);
    return true;
}
