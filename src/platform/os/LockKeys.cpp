/*
 * Lock-state queries go to the reader set by SetLockStateReader, else to the desktop.
 */
#include "platform/os/LockKeys.h"

namespace os {
namespace {
TLockStateReader g_reader = nullptr;
}  // namespace

bool IsLockOn(TLockKey key) {
    return g_reader ? g_reader(key) : SystemLockState(key);
}

void SetLockStateReader(TLockStateReader reader) {
    g_reader = reader;
}

}  // namespace os
