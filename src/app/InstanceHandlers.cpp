// The running copy's side of the handoff: announcing the main window to later copies and
// taking in what they hand over.

#include "app/FormMain.h"
#include "app/Instance.h"
#include "kpcl/kpcl_Forms.h"
#include "kpcl/kpcl_MemoryMappedFile.h"
#include "platform/os/CodePage.h"
#include "platform/os/InstanceMessages.h"
#include "platform/ui/Dispatch.h"
#include "settings/Settings.h"

// From here on a second copy finds this window; its message waits in the endpoint's queue
// until the window is complete and takes messages. Only the copy that holds the instance
// lock has an endpoint to announce.
void TFormMain::AnnounceMainWindow() {
    if (!InstanceEndpoint) return;
    kpMemoryMappedFile::WriteString(HandleSlotName(),
                                    QByteArray::number(InstanceEndpoint->Handle(this)));
}

void TFormMain::AcceptInstanceMessages() {
    if (!InstanceEndpoint) return;
    InstanceEndpoint->SetReceiver([this](os::TReceivedMessage& message) {
        bool handled = false;
        ui::Dispatch(this, [&] { aeMainMessage(message, handled); });
        return handled;
    });
}

void TFormMain::StopInstanceMessages() {
    if (InstanceEndpoint) InstanceEndpoint->SetReceiver({});
}

// The slot is read and acknowledged at once, also while a dialog is open: the copy that
// wrote it may end, and the next one may write. Opening the file and coming to the front
// are a command of their own, which waits for a running one to end; meanwhile the open
// dialog comes to the front, so the user sees what the program is waiting for.
void TFormMain::aeMainMessage(os::TReceivedMessage& message, bool& Handled) {
    if (message.Message() != InstanceMessage) return;
    QByteArray path;
    kpMemoryMappedFile::ReadString(PathSlotName(), path);
    // A copy that gave up waiting has told its user the handoff failed, and the slot may
    // already hold the next copy's path: its message opens nothing.
    const bool senderWaits = message.Acknowledge();
    const QString file = senderWaits ? FileNameFromBytes(path) : QString();
    if (ui::NestedLoopOpen()) kpForms::ForceForeground(this);
    ui::DispatchCommand(this, [this, file] { TakeHandedOverFile(file); });
    Handled = true;
}

// Restoring from the tray comes before the foreground request, which a hidden window
// could not take.
void TFormMain::TakeHandedOverFile(const QString& path) {
    if (!path.isEmpty()) OpenFile(path);
    if (isMinimized()) setWindowState(windowState() & ~Qt::WindowMinimized);
    if (InTrayMinimize) RestoreFromTray();
    kpForms::ForceForeground(this);
}
