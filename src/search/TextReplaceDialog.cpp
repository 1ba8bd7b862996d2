/*
 * Builds the replace form through the base class's protected constructor and then finds the extra
 * replacement field by name. The replacement accessors reuse the same code-page field helpers as
 * the search text.
 */
#include "search/TextReplaceDialog.h"

#include <QComboBox>

#include "ui_TextReplaceDialog.h"

TTextReplaceDialog::TTextReplaceDialog(QWidget* owner)
    : TTextSearchDialog(owner, [](QDialog* form) { Ui::TTextReplaceDialog().setupUi(form); }) {
    cbReplaceText = findChild<QComboBox*>(QStringLiteral("cbReplaceText"));
}

QByteArray TTextReplaceDialog::Replacement() const {
    return FieldText(cbReplaceText);
}
void TTextReplaceDialog::SetReplacement(const QByteArray& value) {
    SetFieldText(cbReplaceText, value);
}
QByteArray TTextReplaceDialog::ReplacementHistory() const {
    return FieldHistory(cbReplaceText);
}
void TTextReplaceDialog::SetReplacementHistory(const QByteArray& value) {
    SetFieldHistory(cbReplaceText, value);
}

void TTextReplaceDialog::FormCloseQuery() {
    // On OK, the search text is recorded in its history first and the replacement text second.
    TTextSearchDialog::FormCloseQuery();
    RecordEditText(cbReplaceText);
}
