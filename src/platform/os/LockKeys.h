#pragma once

namespace os {
enum class TLockKey { Caps, Num, Scroll };
// Whether the lock is on; a state the desktop does not tell counts as off.
bool IsLockOn(TLockKey key);
}  // namespace os
