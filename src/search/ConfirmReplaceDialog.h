#pragma once
// The confirmation window of a replace run: asks about one occurrence at a time, placed
// beside it, and reports the button pressed.

#include <QByteArray>
#include <QDialog>

#include "search/SearchDialogLogic.h"

class QLabel;

class TConfirmReplaceDialog : public QDialog {
    Q_OBJECT
  public:
    // Results besides Rejected (Esc, the close box), which counts as "Abbrechen".
    enum TResult { mrCancel = 2, mrYes = 6, mrNo = 7, mrYesToAll = 10 };

    TConfirmReplaceDialog();
    ~TConfirmReplaceDialog() override;

    // Sets the question for `searchText` (ANSI code page) and moves the window beside the
    // occurrence; the caller shows it afterwards.
    void PrepareForMatch(const TAnchorRect& anchorRect, int x, int lineTop, int lineBottom,
                         const QByteArray& searchText);

  private:
    void FormCreate();
    void FormDestroy();

    QLabel* lblConfirmation = nullptr;
};

// The one confirmation window, or null: created at start and for the first prompt of a
// replace run, destroyed when each run ends.
extern TConfirmReplaceDialog* ConfirmReplaceDialog;
