/*
 * Maps the key to its virtual-key code and reads the thread's key state.
 */
#include "platform/os/LockKeys.h"

#include <windows.h>

namespace os {

bool SystemLockState(TLockKey key) {
    const int code = key == TLockKey::Caps  ? VK_CAPITAL
                     : key == TLockKey::Num ? VK_NUMLOCK
                                            : VK_SCROLL;
    return GetKeyState(code) != 0;
}

}  // namespace os
