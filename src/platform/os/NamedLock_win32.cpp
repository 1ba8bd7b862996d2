/*
 * Wraps a named Windows mutex as a lock shared between processes. TryAcquire takes it only when no
 * process has created it yet, Acquire opens or creates it and waits up to a timeout, and the
 * destructor releases and closes it. handle_ holds the handle as an integer, -1 while none is
 * open, and held_ records whether this object owns the mutex. After HoldForLife the destructor
 * leaves the handle open, so the mutex stays owned until the process ends.
 */
#include "platform/os/NamedLock.h"

#include <windows.h>

namespace os {
namespace {

HANDLE AsHandle(std::intptr_t handle) {
    return reinterpret_cast<HANDLE>(handle);
}

}  // namespace

TNamedLock::TNamedLock(QString name) : name_(std::move(name)) {}

TNamedLock::~TNamedLock() {
    if (handle_ == -1 || forLife_) return;
    if (held_) ReleaseMutex(AsHandle(handle_));
    CloseHandle(AsHandle(handle_));
}

// The mutex is created initially owned; when it already exists, this copy closes its handle
// to it at once.
TLockState TNamedLock::TryAcquire() {
    if (held_) return TLockState::Acquired;
    const HANDLE mutex = CreateMutexW(nullptr, TRUE, reinterpret_cast<LPCWSTR>(name_.utf16()));
    if (!mutex) return TLockState::Failed;
    if (GetLastError() == ERROR_ALREADY_EXISTS) {
        CloseHandle(mutex);
        return TLockState::HeldElsewhere;
    }
    handle_ = reinterpret_cast<std::intptr_t>(mutex);
    held_ = true;
    return TLockState::Acquired;
}

TLockState TNamedLock::Acquire(std::chrono::milliseconds timeout) {
    if (held_) return TLockState::Acquired;
    // A handle kept from an earlier wait that timed out is reused, so repeated calls open the
    // mutex only once.
    if (handle_ == -1) {
        const HANDLE mutex = CreateMutexW(nullptr, FALSE, reinterpret_cast<LPCWSTR>(name_.utf16()));
        if (!mutex) return TLockState::Failed;
        handle_ = reinterpret_cast<std::intptr_t>(mutex);
    }
    switch (WaitForSingleObject(AsHandle(handle_), DWORD(timeout.count()))) {
        case WAIT_OBJECT_0:
        case WAIT_ABANDONED:  // its holder ended without releasing it
            held_ = true;
            return TLockState::Acquired;
        case WAIT_TIMEOUT:
            return TLockState::HeldElsewhere;
        default:
            return TLockState::Failed;
    }
}

void TNamedLock::HoldForLife() {
    forLife_ = true;
}

}  // namespace os
