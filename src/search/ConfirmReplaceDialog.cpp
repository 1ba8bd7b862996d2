/*
 * Holds the modal replace confirmation: one dialog built from a form file whose four buttons end
 * exec with mrYes, mrNo, mrCancel or mrYesToAll. The global ConfirmReplaceDialog points at an
 * instance and is cleared when that instance is destroyed. PrepareForMatch fills in the question
 * for the search text and places the window relative to a match.
 */
#include "search/ConfirmReplaceDialog.h"

#include <QLabel>
#include <QPushButton>
#include <QStyle>

#include "platform/os/CodePage.h"
#include "search/TextSearchDialog.h"
#include "ui_ConfirmReplaceDialog.h"

TConfirmReplaceDialog* ConfirmReplaceDialog = nullptr;

namespace {

// A search text may be megabytes long; the question names its start.
constexpr int kShownSearchText = 200;

QString Question(const QByteArray& searchText) {
    // Decodes at most 800 bytes, four per shown character; a 1000-byte text decodes only its first
    // 800.
    QString shown = TCodePage::Current().ToUnicode(searchText.left(kShownSearchText * 4));
    // Cut to 200 characters plus an ellipsis when more were decoded or bytes were left out; a
    // 150-byte ASCII text is shown whole.
    if (shown.size() > kShownSearchText || searchText.size() > kShownSearchText * 4)
        shown = shown.left(kShownSearchText) + QStringLiteral("…");
    return QStringLiteral("Dieses Vorkommen von \"%1\" ersetzen?").arg(shown);
}

}  // namespace

TConfirmReplaceDialog::TConfirmReplaceDialog()
    : QDialog(nullptr, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
    // Runs before setupUi builds the widgets.
    SubstituteDialogFont();
    Ui::TConfirmReplaceDialog().setupUi(this);
    // Pins the size the form file gave.
    setFixedSize(size());
    lblConfirmation = findChild<QLabel*>(QStringLiteral("lblConfirmation"));
    // Plain text, so markup characters in the search text are shown as typed.
    lblConfirmation->setTextFormat(Qt::PlainText);
    const std::pair<const char*, int> buttons[] = {{"btnReplace", mrYes},
                                                   {"btnSkip", mrNo},
                                                   {"btnCancel", mrCancel},
                                                   {"btnReplaceAll", mrYesToAll}};
    for (const auto& [name, result] : buttons)
        connect(findChild<QPushButton*>(QString::fromLatin1(name)), &QPushButton::clicked, this,
                [this, result] { done(result); });
    FormCreate();
}

TConfirmReplaceDialog::~TConfirmReplaceDialog() {
    FormDestroy();
}

void TConfirmReplaceDialog::FormCreate() {
    findChild<QLabel*>(QStringLiteral("Image1"))
        ->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(32, 32));
}

void TConfirmReplaceDialog::FormDestroy() {
    // Cleared only while the global still names this instance, so destroying another instance
    // leaves it alone.
    if (ConfirmReplaceDialog == this) ConfirmReplaceDialog = nullptr;
}

void TConfirmReplaceDialog::PrepareForMatch(const TAnchorRect& anchorRect, int x, int lineTop,
                                            int lineBottom, const QByteArray& searchText) {
    lblConfirmation->setText(Question(searchText));
    // The outer size, frame included, goes into the position calculation.
    const QSize outer = frameGeometry().size();
    move(ConfirmWindowPosition(anchorRect, outer, x, lineTop, lineBottom));
}
