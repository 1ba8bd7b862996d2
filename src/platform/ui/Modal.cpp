/*
 * Shows message boxes and file, font, print and page setup dialogs, each through a TModalDriver
 * when one is set and through Qt's own dialogs otherwise. Every public entry holds a TNestedLoop
 * while its dialog is open, so commands dispatched meanwhile wait for the running one. Message
 * captions come from the message type, with the settable application title for plain and exception
 * messages. The file dialog maps the caller's 1-based filter position onto Qt's filter list and
 * back, and a chosen font keeps the initial font's effects.
 */
#include "platform/ui/Modal.h"

#include <QCheckBox>
#include <QDialog>
#include <QFile>
#include <QFileDialog>
#include <QFontDialog>
#include <QGroupBox>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>

#include "platform/os/CodePage.h"
#include "platform/ui/Dispatch.h"

namespace ui {
namespace {

// A driver set here answers every message and dialog in place of Qt; null brings back the real
// ones.
TModalDriver* g_driver = nullptr;
QString g_applicationTitle = QStringLiteral("Kestrapad");

// Plain messages get no icon; errors and exceptions share the critical one.
QMessageBox::Icon IconOf(TMsgDlgType type) {
    switch (type) {
        case TMsgDlgType::mtInformation:
            return QMessageBox::Information;
        case TMsgDlgType::mtConfirmation:
            return QMessageBox::Question;
        case TMsgDlgType::mtWarning:
            return QMessageBox::Warning;
        case TMsgDlgType::mtError:
        case TMsgDlgType::mtException:
            return QMessageBox::Critical;
        case TMsgDlgType::mtPlain:
            break;
    }
    return QMessageBox::NoIcon;
}

// A message's lines may be parted by CR alone, which a plain-text label would show as a
// blank.
QString LinesOf(const QString& text) {
    // CRLF is turned into LF first, so it becomes one line break and not two.
    return QString(text)
        .replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
        .replace(u'\r', u'\n');
}

TModalResult ShowRealMessage(QWidget* parent, const TMessage& message) {
    QMessageBox box(IconOf(message.type), message.caption, LinesOf(message.text),
                    QMessageBox::NoButton, parent);
    box.setTextFormat(Qt::PlainText);
    // A box with only OK reports mrOk however it was closed.
    if (message.buttons == TMsgDlgButtons::mbOK) {
        box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
        box.exec();
        return TModalResult::mrOk;
    }
    QPushButton* yes = box.addButton(QStringLiteral("&Ja"), QMessageBox::YesRole);
    QPushButton* no = box.addButton(QStringLiteral("&Nein"), QMessageBox::NoRole);
    QPushButton* cancel = box.addButton(QStringLiteral("Abbrechen"), QMessageBox::RejectRole);
    // Enter answers Yes and Escape answers Abbrechen; any close that is neither Ja nor Nein maps
    // to mrCancel.
    box.setDefaultButton(yes);
    box.setEscapeButton(cancel);
    box.exec();
    if (box.clickedButton() == yes) return TModalResult::mrYes;
    if (box.clickedButton() == no) return TModalResult::mrNo;
    return TModalResult::mrCancel;
}

// Qt would take "*.*" literally and hide every file without a dot. Each entry keeps its
// text as shown and gets a hidden pattern that matches every file.
QStringList NameFiltersFor(const QStringList& entries) {
    QStringList filters;
    // The entry " All " becomes "All (*)".
    for (const QString& entry : entries) filters << entry.trimmed() + QStringLiteral(" (*)");
    return filters;
}

// The 1-based position of the chosen entry: dialogs report it as kept or, with its details
// hidden, as shown.
int PositionOf(const QString& chosen, const QStringList& kept, const TFileDialogRequest& request) {
    // The i-th kept entry stands for the i-th requested filter, so choosing the second entry
    // returns 2; with no match the requested position comes back unchanged.
    for (int i = 0; i < kept.size(); ++i)
        if (chosen == kept[i] || chosen == request.filters.value(i).trimmed()) return i + 1;
    return request.filterIndex;
}

std::optional<TFileDialogAnswer> ShowRealFileDialog(QWidget* parent,
                                                    const TFileDialogRequest& request,
                                                    QFileDialog::AcceptMode mode) {
    QFileDialog dialog(parent);
    dialog.setAcceptMode(mode);
    // Open accepts only an existing file; save accepts any name without asking about overwriting.
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile
                                                       : QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    dialog.setOption(QFileDialog::HideNameFilterDetails, true);
    dialog.setNameFilters(NameFiltersFor(request.filters));
    // Qt normalises the entries it keeps; positions are compared on its own list.
    const QStringList kept = dialog.nameFilters();
    // A position out of range, such as 0, leaves Qt's default filter selected.
    if (request.filterIndex >= 1 && request.filterIndex <= kept.size())
        dialog.selectNameFilter(kept[request.filterIndex - 1]);
    if (!request.fileName.isEmpty())
        dialog.selectFile(QFile::decodeName(FileNameToBytes(request.fileName)));
    // Cancelling, or accepting with nothing selected, gives no answer.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return TFileDialogAnswer{FileNameFromQt(dialog.selectedFiles().first()),
                             PositionOf(dialog.selectedNameFilter(), kept, request)};
}

// Qt's own dialog offers no switch for its effects; the group holding the underline and
// strikeout boxes is hidden instead.
std::optional<QFont> ShowRealFontDialog(QWidget* parent, const QFont& initial) {
    QFontDialog dialog(initial, parent);
    // Qt's own widgets are needed, since only they have check boxes that can be found and hidden.
    dialog.setOption(QFontDialog::DontUseNativeDialog, true);
    for (QCheckBox* effect : dialog.findChildren<QCheckBox*>()) {
        // Hiding the group as well leaves no empty frame where the boxes were.
        if (auto* group = qobject_cast<QGroupBox*>(effect->parentWidget())) group->hide();
        effect->hide();
    }
    if (dialog.exec() != QDialog::Accepted) return {};
    return dialog.selectedFont();
}

// Whatever the dialog reports, the effects stay as they were.
QFont WithoutNewEffects(QFont chosen, const QFont& initial) {
    chosen.setUnderline(initial.underline());
    chosen.setStrikeOut(initial.strikeOut());
    return chosen;
}

std::optional<TPrintRange> ShowRealPrintDialog(QWidget* parent, QPrinter& printer) {
    QPrintDialog dialog(&printer, parent);
    // Only all pages or the selection can be chosen; printing to a file is offered only when no
    // printer is installed.
    dialog.setOption(QAbstractPrintDialog::PrintSelection, true);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    dialog.setOption(QAbstractPrintDialog::PrintToFile,
                     QPrinterInfo::availablePrinterNames().isEmpty());
    if (dialog.exec() != QDialog::Accepted) return {};
    // Any range other than Selection counts as all pages.
    return printer.printRange() == QPrinter::Selection ? TPrintRange::Selection
                                                       : TPrintRange::AllPages;
}

}  // namespace

void SetModalDriver(TModalDriver* driver) {
    g_driver = driver;
}

QString ApplicationTitle() {
    return g_applicationTitle;
}
void SetApplicationTitle(const QString& title) {
    g_applicationTitle = title;
}

QString CaptionOf(TMsgDlgType type) {
    switch (type) {
        case TMsgDlgType::mtInformation:
            return QStringLiteral("Informationen");
        case TMsgDlgType::mtConfirmation:
            return QStringLiteral("Bestätigung");
        case TMsgDlgType::mtWarning:
            return QStringLiteral("Warnung");
        case TMsgDlgType::mtError:
            return QStringLiteral("Fehler");
        case TMsgDlgType::mtPlain:
        case TMsgDlgType::mtException:
            break;
    }
    // Plain and exception messages take the application title as their caption.
    return g_applicationTitle;
}

TModalResult MessageDlg(QWidget* parent, const QString& text, TMsgDlgType type,
                        TMsgDlgButtons buttons) {
    const TMessage message{type, CaptionOf(type), text, buttons};
    // Held until the answer is back, so commands arriving meanwhile queue in the dispatcher.
    const TNestedLoop loop;
    return g_driver ? g_driver->Message(message) : ShowRealMessage(parent, message);
}

void ShowMessage(QWidget* parent, const QString& text) {
    MessageDlg(parent, text, TMsgDlgType::mtPlain, TMsgDlgButtons::mbOK);
}

// The dispatcher shows errors raised by commands through this; the caption is the application
// title.
void ShowException(QWidget* parent, const QString& text) {
    MessageDlg(parent, text, TMsgDlgType::mtException, TMsgDlgButtons::mbOK);
}

std::optional<TFileDialogAnswer> ExecuteOpenDialog(QWidget* parent,
                                                   const TFileDialogRequest& request) {
    const TNestedLoop loop;
    if (g_driver) return g_driver->OpenFile(request);
    return ShowRealFileDialog(parent, request, QFileDialog::AcceptOpen);
}

std::optional<TFileDialogAnswer> ExecuteSaveDialog(QWidget* parent,
                                                   const TFileDialogRequest& request) {
    const TNestedLoop loop;
    if (g_driver) return g_driver->SaveFile(request);
    return ShowRealFileDialog(parent, request, QFileDialog::AcceptSave);
}

int ShowModal(QDialog& form) {
    const TNestedLoop loop;
    return g_driver ? g_driver->ShowModal(form) : form.exec();
}

std::optional<QFont> ExecuteFontDialog(QWidget* parent, const QFont& initial) {
    const TNestedLoop loop;
    const std::optional<QFont> chosen =
        g_driver ? g_driver->ChooseFont(initial) : ShowRealFontDialog(parent, initial);
    // Effects are restored on the driver's answer too, so neither path can switch underline or
    // strikeout on.
    if (!chosen) return {};
    return WithoutNewEffects(*chosen, initial);
}

std::optional<TPrintRange> ExecutePrintDialog(QWidget* parent, QPrinter& printer) {
    const TNestedLoop loop;
    return g_driver ? g_driver->PrintDialog(printer) : ShowRealPrintDialog(parent, printer);
}

bool ExecutePrinterSetupDialog(QWidget* parent, QPrinter& printer) {
    const TNestedLoop loop;
    if (g_driver) return g_driver->PrinterSetupDialog(printer);
    // The page setup dialog writes its choices into printer; the result is true only when it is
    // accepted.
    QPageSetupDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

}  // namespace ui
