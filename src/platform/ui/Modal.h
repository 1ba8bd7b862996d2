#pragma once
// The modal seam: every message box, common dialog and modal form of the program is
// shown through these functions. Production code gets the real widgets; tests install
// a driver that answers each prompt and manipulates forms, so every flow runs unattended.

#include <QFont>
#include <QString>
#include <QStringList>
#include <optional>

class QDialog;
class QPrinter;
class QWidget;

namespace ui {

enum class TMsgDlgType { mtPlain, mtInformation, mtConfirmation, mtWarning, mtError, mtException };
enum class TMsgDlgButtons { mbOK, mbYesNoCancel };
enum class TModalResult { mrOk, mrYes, mrNo, mrCancel };

struct TMessage {
    TMsgDlgType type;
    QString caption;
    QString text;
    TMsgDlgButtons buttons;
};

struct TFileDialogRequest {
    QString fileName;     // preset name (save dialog)
    QStringList filters;  // entries as shown, e.g. "Alle Dateien (*.*)"
    int filterIndex = 1;  // 1-based, as the program counts entries
};

// What the print dialog offers besides all pages: the selection, no page numbers.
enum class TPrintRange { AllPages, Selection };

struct TFileDialogAnswer {
    QString path;
    int filterIndex = 1;
};

class TModalDriver {
  public:
    virtual ~TModalDriver() = default;
    virtual TModalResult Message(const TMessage& message) = 0;
    virtual std::optional<TFileDialogAnswer> OpenFile(const TFileDialogRequest& request) = 0;
    virtual std::optional<TFileDialogAnswer> SaveFile(const TFileDialogRequest& request) = 0;
    virtual int ShowModal(QDialog& form) = 0;
    // The font dialog, preset with `initial`; no value when it was cancelled.
    virtual std::optional<QFont> ChooseFont(const QFont& initial) = 0;
    // The dialogs work on the program's printer, which keeps the choices made in them.
    virtual std::optional<TPrintRange> PrintDialog(QPrinter& printer) = 0;
    virtual bool PrinterSetupDialog(QPrinter& printer) = 0;
};

// nullptr restores the real widgets.
void SetModalDriver(TModalDriver* driver);

// The application title: captions of plain messages and the tray hint. Kept apart from
// QGuiApplication::applicationDisplayName, which Qt would append to every window title.
QString ApplicationTitle();
void SetApplicationTitle(const QString& title);

// Caption of a typed box ("Informationen", "Bestätigung", ...); the application title
// for plain messages and errors.
QString CaptionOf(TMsgDlgType type);

TModalResult MessageDlg(QWidget* parent, const QString& text, TMsgDlgType type,
                        TMsgDlgButtons buttons);
void ShowMessage(QWidget* parent, const QString& text);  // plain box, application title
void ShowException(QWidget* parent, const QString& text);

std::optional<TFileDialogAnswer> ExecuteOpenDialog(QWidget* parent,
                                                   const TFileDialogRequest& request);
std::optional<TFileDialogAnswer> ExecuteSaveDialog(QWidget* parent,
                                                   const TFileDialogRequest& request);
int ShowModal(QDialog& form);
// The font dialog without its effects section: face, style, size and writing system only.
std::optional<QFont> ExecuteFontDialog(QWidget* parent, const QFont& initial);

// Print dialog on `printer`: the printer, copies and the range; nullopt when cancelled.
// Printing to a file is offered only where the machine has no printer.
std::optional<TPrintRange> ExecutePrintDialog(QWidget* parent, QPrinter& printer);
// Qt's page set-up for the current printer; false when cancelled.
bool ExecutePrinterSetupDialog(QWidget* parent, QPrinter& printer);

}  // namespace ui
