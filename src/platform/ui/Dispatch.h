#pragma once
// Every entry from the event loop runs through the dispatcher: an error raised by a
// command ends that command and is shown in a message box; the program runs on.
//
// One command at a time. A dialog or message box runs a nested event loop, in which a
// handoff, a drop or a key can arrive; a command that arrives while such a loop is open
// waits and runs, in arrival order, once the running command has ended. Notifications
// that belong to the running command (text and tab changes, the timer's refresh) run at
// once.

#include <functional>

class QWidget;

namespace ui {

// Runs command now, as part of whatever is running.
void Dispatch(QWidget* parent, const std::function<void()>& command);

// Runs command now when no nested event loop is open, else once the running command
// has ended.
void DispatchCommand(QWidget* parent, std::function<void()> command);

// Whether a dialog or message box of a running command has its event loop open.
bool NestedLoopOpen();

// Marks a nested event loop (a dialog, a message box) for the length of its life.
class TNestedLoop {
  public:
    TNestedLoop();
    ~TNestedLoop();
    TNestedLoop(const TNestedLoop&) = delete;
    TNestedLoop& operator=(const TNestedLoop&) = delete;
};

}  // namespace ui
