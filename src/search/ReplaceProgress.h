#pragma once
// Progress of a long replace-all run: after half a second the status bar shows how far it
// is, and Esc stops it. While it runs, the window takes no other input; commands that
// arrive (a handoff, a drop) wait until the run has ended.

#include <QElapsedTimer>
#include <QObject>

class QStatusBar;

class TReplaceProgress : public QObject {
  public:
    explicit TReplaceProgress(QStatusBar* statusBar);
    ~TReplaceProgress() override;

    // How long a run goes before it shows progress and takes Esc: half a second.
    static void SetShowAfterForTests(qint64 milliseconds);

    // `done` is the part of the scope replaced so far (0..1); false once Esc was pressed.
    bool Continue(double done);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QStatusBar* statusBar_;
    QElapsedTimer started_;
    qint64 lastShown_ = -1;
    bool filtering_ = false;
    bool stopped_ = false;
};
