#pragma once
// TTestPrintPreviewDlg: the print preview window. Created once with the main window and only
// shown and hidden afterwards, so its scale carries over from one showing to the next.

#include <QDialog>

#include "printing/PreviewScale.h"

class QAction;
class QMenu;
class QPrintPreviewWidget;
class QPrinter;
class QToolBar;
class QToolButton;
class TStatusBar;
class TSynEditPrint;

class TTestPrintPreviewDlg : public QDialog {
    Q_OBJECT
  public:
    TTestPrintPreviewDlg(TSynEditPrint& print, QWidget* parent);

    // Before each showing: maximised, over its normal size centred on the screen.
    void PrepareShowing();

    void FormShow();
    void FirstCmdExecute();
    void PrevCmdExecute();
    void NextCmdExecute();
    void LastCmdExecute();
    void ZoomCmdExecute();
    void PrintCmdExecute();
    void CloseCmdExecute();
    void Fitto1Click(QAction* sender);
    void SynEditPrintPreviewMouseDown(Qt::MouseButton button);
    void SynEditPrintPreviewPreviewPage();
    void ApplicationEvents1Hint(const QString& hint);

    TPreviewScale Scale() const { return scale_; }
    int CurrentPage() const;
    int PageCount() const;

    QToolBar* ToolBar1 = nullptr;
    TStatusBar* StatusBar = nullptr;
    QPrintPreviewWidget* SynEditPrintPreview = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QToolButton* ToolButton3 = nullptr;
    QAction* FirstCmd = nullptr;
    QAction* PrevCmd = nullptr;
    QAction* NextCmd = nullptr;
    QAction* LastCmd = nullptr;
    QAction* ZoomCmd = nullptr;
    QAction* PrintCmd = nullptr;
    QAction* CloseCmd = nullptr;

  protected:
    void showEvent(QShowEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QAction* AddAction(const char* name, const QString& hint, const char* keys, const char* icon,
                       void (TTestPrintPreviewDlg::*handler)());
    void CreateToolBar();
    void CreateZoomMenu();
    void SetScale(TPreviewScale scale);
    void ShowPage(int page);

    TSynEditPrint& print_;
    TPreviewScale scale_;
    bool placed_ = false;
};

// The parts of a hint: the tooltip before the bar, the long hint after it. A hint without a
// bar is both.
QString ShortHint(const QString& hint);
QString LongHint(const QString& hint);
