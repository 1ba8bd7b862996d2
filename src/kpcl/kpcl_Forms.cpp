#include "kpcl/kpcl_Forms.h"

#include <QApplication>
#include <QWidget>

#include "platform/os/Foreground.h"

namespace {
void BringToFront(QWidget* window) {
    if (window->isMinimized()) window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->raise();
    window->activateWindow();
    os::RequestForeground(window);
}
}  // namespace

// While a dialog is open, the window comes forward with the dialog on top of it: the
// dialog is what takes the user's input.
void kpForms::ForceForeground(QWidget* window) {
    BringToFront(window);
    QWidget* dialog = QApplication::activeModalWidget();
    if (dialog && dialog != window) BringToFront(dialog);
}
