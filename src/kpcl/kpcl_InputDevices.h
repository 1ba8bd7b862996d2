#pragma once
#include <QString>

// The lock keys as the status bar shows them: the key's name while it is on, else empty.
class kpInputDevices {
  public:
    kpInputDevices() = delete;
    static QString CapsLockText();
    static QString NumLockText();
    static QString ScrollLockText();
};
