#include "platform/os/Foreground.h"

#include <QWidget>

#include <windows.h>

namespace os {

// The copy that handed over has allowed this process to take the foreground
// (AllowSetForegroundWindow), so no synthetic input is needed.
void RequestForeground(QWidget* window) {
    SetForegroundWindow(reinterpret_cast<HWND>(window->winId()));
}

}  // namespace os
