/*
 * Reports progress for a long replace run without slowing it down. Continue returns at once until
 * g_showAfterMs has passed, and after that it updates at most once every kUpdateEveryMs. On its
 * first report it installs itself as an application-wide event filter that swallows user input and
 * turns Esc into a stop request. The destructor removes that filter, and it clears the status
 * message only if one was shown.
 */
#include "search/ReplaceProgress.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QStatusBar>

#include "platform/ui/Dispatch.h"

namespace {
// Not constexpr, so that SetShowAfterForTests can change it.
qint64 g_showAfterMs = 500;
constexpr qint64 kUpdateEveryMs = 100;

bool IsUserInput(QEvent::Type type) {
    switch (type) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::Close:
        case QEvent::Drop:
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::ContextMenu:
            return true;
        default:
            return false;
    }
}
}  // namespace

void TReplaceProgress::SetShowAfterForTests(qint64 milliseconds) {
    g_showAfterMs = milliseconds;
}

TReplaceProgress::TReplaceProgress(QStatusBar* statusBar) : statusBar_(statusBar) {
    started_.start();
}

TReplaceProgress::~TReplaceProgress() {
    if (filtering_) QCoreApplication::instance()->removeEventFilter(this);
    if (lastShown_ >= 0 && statusBar_) statusBar_->clearMessage();
}

bool TReplaceProgress::Continue(double done) {
    const qint64 now = started_.elapsed();
    // With the defaults, a call at 450 ms only returns. A call at 520 ms shows progress, one at
    // 580 ms is skipped (60 < 100), and one at 620 ms shows again.
    if (now < g_showAfterMs || (lastShown_ >= 0 && now - lastShown_ < kUpdateEveryMs))
        return !stopped_;
    if (!filtering_) {
        QCoreApplication::instance()->installEventFilter(this);
        filtering_ = true;
    }
    lastShown_ = now;
    if (statusBar_)
        statusBar_->showMessage(
            QStringLiteral("Ersetzen: %1 % erledigt – Esc bricht ab").arg(int(done * 100)));
    const ui::TNestedLoop loop;  // what arrives now waits for the end of the run
    QCoreApplication::processEvents();
    return !stopped_;
}

bool TReplaceProgress::eventFilter(QObject* watched, QEvent* event) {
    // Paint, timer and other non-input events pass through, so the status bar still repaints while
    // the run goes on.
    if (!IsUserInput(event->type())) return QObject::eventFilter(watched, event);
    if (event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape)
        stopped_ = true;
    // Every input event is eaten, Esc included, so no click or key reaches a widget during the
    // run.
    event->ignore();
    return true;
}
