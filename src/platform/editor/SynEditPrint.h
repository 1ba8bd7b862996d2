#pragma once
// TSynEditPrint: the print component, one for the program, shared by printing and the
// preview. Assigning an editor takes a copy of what a page needs (text, selection,
// highlighter, font, tab width), so no editor is held while a dialog is open. Pages are
// laid out by the editor component's own printing on a hidden copy of the text.

#include <QByteArray>
#include <QFont>
#include <QString>
#include <memory>

class QPrinter;
class TSynEdit;
class TSynHighlighter;

// In millimetres, measured from the paper's edges.
struct TSynEditPrintMargins {
    double Left = 25;
    double Right = 15;
    double Top = 25;
    double Bottom = 25;
    // Header and footer lie inside the top and bottom margins.
    double Header = 15;
    double Footer = 15;
    double LeftHFTextIndent = 2;
    double RightHFTextIndent = 2;
    double HFInternalMargin = 0.5;
    bool MirrorMargins = false;
};

class TSynEditPrint {
  public:
    TSynEditPrint();
    ~TSynEditPrint();
    TSynEditPrint(const TSynEditPrint&) = delete;
    TSynEditPrint& operator=(const TSynEditPrint&) = delete;

    // Takes over the editor's text, selection (stream, column or several ranges),
    // highlighter, font and tab width as they are now.
    void SetSynEdit(const TSynEdit& editor);
    bool HasSelection() const { return hasSelection_; }

    // The printer chosen for the program: the dialogs change it, printing and the preview
    // use it.
    QPrinter& Printer();

    // All pages, as one job on Printer(). With SelectedOnly and no selection taken over,
    // nothing is printed.
    void Print();
    // Draws the pages on `printer`, which must be Printer() (the preview hands it back in
    // its preview mode).
    void PrintTo(QPrinter& printer);

    int Copies() const { return 1; }
    TSynEditPrintMargins Margins;
    bool Wrap = true;
    bool Highlight = true;
    bool Colors = false;  // background colours of the highlighting
    bool SelectedOnly = false;
    QString DocTitle;
    QString Title;  // the job's name while DocTitle is empty
    QFont Font;
    int TabWidth = 8;

  private:
    class TPrinter;
    std::unique_ptr<TPrinter> printer_;
    QByteArray text_;
    QByteArray selection_;
    bool hasSelection_ = false;
    const TSynHighlighter* highlighter_ = nullptr;
};
