#include "kpcl/kpcl_Forms.h"

#include <QWidget>

#include "platform/os/Foreground.h"

void kpForms::ForceForeground(QWidget* window) {
    if (window->isMinimized()) window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->raise();
    window->activateWindow();
    os::RequestForeground(window);
}
