#pragma once
// One running copy per desktop: the instance identifier and the things named by it, and the
// entry routine's decision whether this process is the first copy or hands its argument to
// the running one.

#include <QByteArray>
#include <QString>

#include <chrono>
#include <memory>
#include <optional>

namespace os {
class TMessageEndpoint;
}

extern const QString InstanceIdentifier;
// The registered message a later copy posts to the running one.
extern quint32 InstanceMessage;
// The first copy's receiving end, open from the moment it holds the instance lock; null in a
// copy that does not hold it (and in tests), so nothing is announced there.
extern std::unique_ptr<os::TMessageEndpoint> InstanceEndpoint;
// The first command-line argument as given, before Qt takes its own options out: the
// first copy opens the same argument a second copy would have handed over.
extern QByteArray FirstArgument;

QString PathSlotName();    // the identifier followed by "MMF"
QString HandleSlotName();  // the identifier followed by "FHI"

struct THandOffTimes {
    // How long a second copy looks for a running copy that answers: one that is still
    // starting has not written its handle yet, and a handle left by a killed copy answers
    // never.
    std::chrono::milliseconds findRunningCopy{3000};
    // How long it waits for the running copy to take the path in.
    std::chrono::milliseconds acknowledgement{10000};
    // How long it waits while earlier second copies hand over, one at a time.
    std::chrono::milliseconds turn{15000};
    std::chrono::milliseconds retryPause{20};
};

// Registers InstanceMessage and takes the instance lock. The first copy (also one whose lock
// cannot be made at all) opens its endpoint and gets nothing back: it goes on to create its
// windows. A second copy hands argument over to the running copy and gets its exit code: 0
// when the running copy took it in, else 1 after a German message on standard error.
std::optional<int> DecideInstance(const QByteArray& argument, const THandOffTimes& times = {});

// A second copy's argument as the running copy, in another working folder, must see it: a
// relative path is made absolute against workingDirectory; "." segments are dropped.
QByteArray AbsoluteArgument(const QByteArray& argument, const QByteArray& workingDirectory);

// The handle slot's decimal text as a handle; 0 when it is no plain unsigned number.
quint64 HandleOf(const QByteArray& text);
