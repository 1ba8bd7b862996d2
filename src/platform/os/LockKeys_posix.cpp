/*
 * Reads lock states on Linux desktops. Under X11 it asks the XKB named indicator of the key.
 * Without an X11 display it reads the brightness of matching keyboard LEDs under sysfs. A key
 * whose state cannot be read counts as off.
 */
#include "platform/os/LockKeys.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>

#include <X11/XKBlib.h>

namespace os {
namespace {

const char* IndicatorName(TLockKey key) {
    switch (key) {
        case TLockKey::Caps:
            return "Caps Lock";
        case TLockKey::Num:
            return "Num Lock";
        case TLockKey::Scroll:
            break;
    }
    // Scroll, and any other value, falls through to here.
    return "Scroll Lock";
}

Display* X11Display() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->display() : nullptr;
}

bool XkbIndicator(Display* display, TLockKey key) {
    // Atoms are interned once per key and cached, indexed by the enum value.
    static Atom atoms[3] = {};
    Atom& atom = atoms[int(key)];
    if (!atom) atom = XInternAtom(display, IndicatorName(key), False);
    Bool on = False;
    return XkbGetNamedIndicator(display, atom, nullptr, &on, nullptr, nullptr) && on;
}

// Without X11 (Wayland, a console) the keyboard LEDs tell the state.
bool KeyboardLed(TLockKey key) {
    static const char* suffixes[3] = {"capslock", "numlock", "scrolllock"};
    const QDir leds(QStringLiteral("/sys/class/leds"));
    // Matches LED names such as "input3::numlock"; any LED whose brightness is not "0" counts as
    // on.
    for (const QString& led : leds.entryList({QStringLiteral("*::") + suffixes[int(key)]})) {
        QFile brightness(leds.filePath(led) + QStringLiteral("/brightness"));
        if (brightness.open(QIODevice::ReadOnly) && brightness.readAll().trimmed() != "0")
            return true;
    }
    return false;
}

}  // namespace

bool SystemLockState(TLockKey key) {
    if (Display* display = X11Display()) return XkbIndicator(display, key);
    return KeyboardLed(key);
}

}  // namespace os
