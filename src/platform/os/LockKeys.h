#pragma once

namespace os {
enum class TLockKey { Caps, Num, Scroll };

// Whether the lock is on; a state the desktop does not tell counts as off.
bool IsLockOn(TLockKey key);

// The desktop's own answer, which IsLockOn gives unless a reader is set.
bool SystemLockState(TLockKey key);

// Where IsLockOn takes the states from instead of the desktop (tests, whose machine may have
// Num Lock on); nullptr returns to the desktop.
using TLockStateReader = bool (*)(TLockKey key);
void SetLockStateReader(TLockStateReader reader);
}  // namespace os
