#include "platform/ui/Dispatch.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <deque>
#include <new>

#include "core/Error.h"
#include "platform/ui/Modal.h"

namespace ui {
namespace {

struct TWaitingCommand {
    QPointer<QWidget> parent;
    std::function<void()> command;
};

int g_running = 0;      // commands and notifications on the stack
int g_nestedLoops = 0;  // dialogs and message boxes open among them
std::deque<TWaitingCommand> g_waiting;

void RunWaitingCommands();

void RunGuarded(QWidget* parent, const std::function<void()>& command) {
    ++g_running;
    try {
        command();
    } catch (const EPlatformError& error) {
        ShowException(parent, error.Message());
    } catch (const std::bad_alloc&) {
        ShowException(parent, QStringLiteral("Nicht genügend Arbeitsspeicher."));
    } catch (const std::exception& error) {
        ShowException(parent, QString::fromUtf8(error.what()));
    }
    --g_running;
    if (g_running == 0) RunWaitingCommands();
}

// A waiting command whose window has gone has nothing left to act on.
void RunWaitingCommands() {
    while (!g_waiting.empty() && g_running == 0 && g_nestedLoops == 0) {
        TWaitingCommand next = std::move(g_waiting.front());
        g_waiting.pop_front();
        if (next.parent) RunGuarded(next.parent, next.command);
    }
}

}  // namespace

void Dispatch(QWidget* parent, const std::function<void()>& command) {
    RunGuarded(parent, command);
}

void DispatchCommand(QWidget* parent, std::function<void()> command) {
    // Called from the running command itself (not from a nested loop) it is part of it;
    // with nothing running, commands still waiting keep their turn.
    const bool fromNestedLoop = g_nestedLoops > 0;
    const bool behindWaiting = g_running == 0 && !g_waiting.empty();
    if (fromNestedLoop || behindWaiting) {
        g_waiting.push_back({parent, std::move(command)});
        return;
    }
    RunGuarded(parent, command);
}

bool NestedLoopOpen() {
    return g_nestedLoops > 0;
}

TNestedLoop::TNestedLoop() {
    ++g_nestedLoops;
}

// A loop opened outside any command has no command whose end runs the waiting ones.
TNestedLoop::~TNestedLoop() {
    --g_nestedLoops;
    if (g_nestedLoops == 0 && g_running == 0 && !g_waiting.empty())
        QTimer::singleShot(0, [] { RunWaitingCommands(); });
}

}  // namespace ui
