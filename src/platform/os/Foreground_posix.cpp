#include "platform/os/Foreground.h"

#include <QGuiApplication>
#include <QWidget>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace os {
namespace {

constexpr long kSourcePager = 2;  // the request comes from a pager or taskbar

::Display* X11Display() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->display() : nullptr;
}

bool WindowManagerSupports(::Display* display, Atom feature) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0, left = 0;
    unsigned char* data = nullptr;
    const Atom supported = XInternAtom(display, "_NET_SUPPORTED", False);
    if (XGetWindowProperty(display, DefaultRootWindow(display), supported, 0, 4096, False, XA_ATOM,
                           &type, &format, &count, &left, &data) != Success)
        return false;
    bool found = false;
    if (data && type == XA_ATOM && format == 32) {
        const auto* atoms = reinterpret_cast<const Atom*>(data);
        for (unsigned long i = 0; i < count && !found; ++i) found = atoms[i] == feature;
    }
    if (data) XFree(data);
    return found;
}

void SendActivationRequest(::Display* display, ::Window window, Atom activeWindow) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = activeWindow;
    event.xclient.format = 32;
    event.xclient.data.l[0] = kSourcePager;
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, DefaultRootWindow(display), False,
               SubstructureRedirectMask | SubstructureNotifyMask, &event);
}

}  // namespace

// Without a window manager to ask (a bare X server) the focus is taken directly; Qt's own
// request carries the time of its last event and loses to any later focus change.
void RequestForeground(QWidget* window) {
    ::Display* display = X11Display();
    if (!display || !window->isVisible() || window->isMinimized()) return;
    const auto id = ::Window(window->winId());
    const Atom activeWindow = XInternAtom(display, "_NET_ACTIVE_WINDOW", False);
    if (WindowManagerSupports(display, activeWindow))
        SendActivationRequest(display, id, activeWindow);
    else
        XSetInputFocus(display, id, RevertToParent, CurrentTime);
    XFlush(display);
}

}  // namespace os
