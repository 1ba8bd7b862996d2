#include "app/Instance.h"

#include <QList>

#include <cstdio>
#include <thread>

#include "kpcl/kpcl_MemoryMappedFile.h"
#include "platform/os/FileIO.h"
#include "platform/os/InstanceMessages.h"
#include "platform/os/NamedLock.h"

const QString InstanceIdentifier = QStringLiteral("{6D3B9F20-4A7C-4E15-B28D-9C0F71E5A3D4}");
quint32 InstanceMessage = 0;
std::unique_ptr<os::TMessageEndpoint> InstanceEndpoint;
QByteArray FirstArgument;

QString PathSlotName() {
    return InstanceIdentifier + QStringLiteral("MMF");
}

QString HandleSlotName() {
    return InstanceIdentifier + QStringLiteral("FHI");
}

namespace {

std::unique_ptr<os::TNamedLock> InstanceMutex;  // held, never released, by the first copy

enum class THandOff { Delivered, FirstCopyNow, NoRunningCopy, NotAcknowledged };

// The endpoint is ready before the handle slot names this copy, so a second copy that finds
// the handle can always reach it.
void OpenEndpoint() {
    InstanceEndpoint = std::make_unique<os::TMessageEndpoint>();
    if (!InstanceEndpoint->Open(InstanceIdentifier)) InstanceEndpoint.reset();
}

// A lock that cannot be made at all tells nothing about other copies: this copy then runs
// as a first copy, without an endpoint.
bool BecomeFirstCopy() {
    auto mutex = std::make_unique<os::TNamedLock>(InstanceIdentifier);
    const os::TLockState state = mutex->TryAcquire();
    if (state == os::TLockState::HeldElsewhere) return false;
    if (state == os::TLockState::Acquired) {
        mutex->HoldForLife();
        InstanceMutex = std::move(mutex);
        OpenEndpoint();
    }
    return true;
}

// Second copies hand over one at a time, so none overwrites a path that the running copy has
// not read yet. The running copy may still be starting, or may have ended meanwhile: then
// this copy becomes the first one.
THandOff HandOff(const QByteArray& path, const THandOffTimes& times) {
    os::TNamedLock turn(InstanceIdentifier + QStringLiteral("-handoff"));
    if (turn.Acquire(times.turn) == os::TLockState::HeldElsewhere) return THandOff::NoRunningCopy;
    kpMemoryMappedFile::WriteString(PathSlotName(), path);
    const auto deadline = std::chrono::steady_clock::now() + times.findRunningCopy;
    for (;;) {
        QByteArray handle;
        kpMemoryMappedFile::ReadString(HandleSlotName(), handle);
        switch (os::PostInstanceMessage(InstanceIdentifier, HandleOf(handle), InstanceMessage,
                                        times.acknowledgement)) {
            case os::TPostResult::Acknowledged:
                return THandOff::Delivered;
            case os::TPostResult::NoAcknowledgement:
                return THandOff::NotAcknowledged;
            case os::TPostResult::NoReceiver:
                break;
        }
        if (BecomeFirstCopy()) return THandOff::FirstCopyNow;
        if (std::chrono::steady_clock::now() >= deadline) return THandOff::NoRunningCopy;
        std::this_thread::sleep_for(times.retryPause);
    }
}

int Complain(const QString& text) {
    std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
    return 1;
}

}  // namespace

std::optional<int> DecideInstance(const QByteArray& argument, const THandOffTimes& times) {
    InstanceMessage = os::RegisterMessage(InstanceIdentifier);
    if (BecomeFirstCopy()) return std::nullopt;
    const QByteArray path = AbsoluteArgument(argument, os::WorkingDirectory());
    switch (HandOff(path, times)) {
        case THandOff::Delivered:
            return 0;
        case THandOff::FirstCopyNow:
            return std::nullopt;
        case THandOff::NoRunningCopy:
            return Complain(QStringLiteral(
                "Kestrapad läuft bereits, antwortet aber nicht. Die Übergabe wird abgebrochen."));
        case THandOff::NotAcknowledged:
            break;
    }
    return Complain(QStringLiteral(
        "Das laufende Kestrapad hat die Übergabe nicht bestätigt. Die Übergabe wird abgebrochen."));
}

QByteArray AbsoluteArgument(const QByteArray& argument, const QByteArray& workingDirectory) {
    if (argument.isEmpty() || argument.startsWith('/')) return argument;
    QByteArray path = workingDirectory;
    while (path.size() > 1 && path.endsWith('/')) path.chop(1);
    for (const QByteArray& segment : argument.split('/')) {
        if (segment.isEmpty() || segment == ".") continue;
        if (!path.endsWith('/')) path += '/';
        path += segment;
    }
    return path;
}

quint64 HandleOf(const QByteArray& text) {
    if (text.isEmpty() || text.size() > 20) return 0;
    quint64 handle = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return 0;
        const quint64 digit = quint64(c - '0');
        if (handle > (~quint64(0) - digit) / 10) return 0;
        handle = handle * 10 + digit;
    }
    return handle;
}
