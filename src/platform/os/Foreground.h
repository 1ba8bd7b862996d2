#pragma once
// Asking the desktop to give a top-level window the foreground.

class QWidget;

namespace os {

// On X11 the request goes to the window manager as a pager's _NET_ACTIVE_WINDOW, which
// window managers honour where they may refuse an application's own request; on Windows it
// is SetForegroundWindow. Elsewhere nothing more than Qt's own activation can be asked.
void RequestForeground(QWidget* window);

}  // namespace os
