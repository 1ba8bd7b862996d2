/*
 * Asks about the desktop's tray support: Qt's own check, and whether the session D-Bus has a
 * StatusNotifierWatcher registered.
 */
#include "platform/ui/TrayHost.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QSystemTrayIcon>

namespace ui {

bool TrayAvailable() {
    return QSystemTrayIcon::isSystemTrayAvailable();
}

bool TrayReportsOnlySingleClicks() {
    const QDBusConnection bus = QDBusConnection::sessionBus();
    // False when there is no connected session bus or no bus interface.
    return bus.isConnected() && bus.interface() &&
           bus.interface()->isServiceRegistered(QStringLiteral("org.kde.StatusNotifierWatcher"));
}

}  // namespace ui
