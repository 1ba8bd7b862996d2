// Keyboard tab switching and the tray.

#include <QSystemTrayIcon>
#include <QWindowStateChangeEvent>

#include "app/FormMain.h"
#include "platform/ui/Dispatch.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/TrayHost.h"

void TFormMain::CreateShellKeys() {
    const std::pair<QList<QKeySequence>, bool> keys[] = {
        {{QKeySequence(Qt::CTRL | Qt::Key_Tab)}, false},
        {{QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab),
          QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab)},
         true}};
    for (const auto& [sequences, backwards] : keys) {
        auto* action = new QAction(this);
        action->setObjectName(backwards ? QStringLiteral("PreviousTab")
                                        : QStringLiteral("NextTab"));
        action->setShortcuts(sequences);
        addAction(action);
        connect(action, &QAction::triggered, this, [this, backwards = backwards] {
            ui::DispatchCommand(this, [this, backwards] { FormKeyDown(backwards); });
        });
    }
    connect(TrayIcon, &QSystemTrayIcon::activated, this,
            [this](QSystemTrayIcon::ActivationReason why) {
                const bool singleOnly = ui::TrayReportsOnlySingleClicks();
                if (why == QSystemTrayIcon::DoubleClick ||
                    (singleOnly && why == QSystemTrayIcon::Trigger))
                    ui::DispatchCommand(this, [this] { RestoreFromTray(); });
            });
}

// The page changes without the change event; the timer brings the window in line. The
// active tab is resolved at once, so what is typed next marks the right record.
void TFormMain::FormKeyDown(bool backwards) {
    const int pages = pcMain->PageCount();
    if (pages < 2) return;
    const int step = backwards ? pages - 1 : 1;
    pcMain->SetActivePageIndex((pcMain->ActivePageIndex() + step) % pages);
    GetValues();
}

void TFormMain::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange && isMinimized() && TrayIconActive &&
        ui::TrayAvailable())
        QMetaObject::invokeMethod(
            this, [this] { MinimizeToTray(); }, Qt::QueuedConnection);
}

// Without a tray, or while the setting is off, minimising stays ordinary: a hidden
// window without an icon could not be found again.
void TFormMain::MinimizeToTray() {
    if (!isMinimized() || !TrayIconActive || !ui::TrayAvailable()) return;
    TrayIcon->show();
    hide();
}

void TFormMain::RestoreFromTray() {
    TrayIcon->hide();
    setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
}
