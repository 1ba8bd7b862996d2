#pragma once
// A lock named alike in every copy of the program on one desktop: the single-instance mutex
// and the turn that second copies take one after another.

#include <QString>

#include <chrono>
#include <cstdint>

namespace os {

enum class TLockState { Acquired, HeldElsewhere, Failed };

class TNamedLock {
  public:
    explicit TNamedLock(QString name);
    ~TNamedLock();  // releases the lock, unless held for life
    TNamedLock(const TNamedLock&) = delete;
    TNamedLock& operator=(const TNamedLock&) = delete;

    // Takes the lock when no one holds it, without waiting. Failed: the lock cannot be made
    // at all (no runtime folder, a planted file), so it tells nothing about other copies.
    TLockState TryAcquire();
    // Waits up to timeout for the lock.
    TLockState Acquire(std::chrono::milliseconds timeout);
    // The lock stays held until the process ends and the system frees it.
    void HoldForLife();

  private:
    QString name_;
    std::intptr_t handle_ = -1;  // a file descriptor on POSIX, a mutex handle on Windows
    bool held_ = false;
    bool forLife_ = false;
};

}  // namespace os
