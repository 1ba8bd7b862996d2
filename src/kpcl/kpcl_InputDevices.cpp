/*
 * Asks the os layer for a lock key's state on every call and turns it into the status-bar text.
 */
#include "kpcl/kpcl_InputDevices.h"

#include "platform/os/LockKeys.h"

namespace {
// An off key gives an empty QString.
QString TextOf(bool on, const char* onText) {
    return on ? QString::fromLatin1(onText) : QString();
}
}  // namespace

QString kpInputDevices::CapsLockText() {
    return TextOf(os::IsLockOn(os::TLockKey::Caps), "CAPS");
}
QString kpInputDevices::NumLockText() {
    return TextOf(os::IsLockOn(os::TLockKey::Num), "NUM");
}
QString kpInputDevices::ScrollLockText() {
    return TextOf(os::IsLockOn(os::TLockKey::Scroll), "SCROLL");
}
