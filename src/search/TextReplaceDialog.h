#pragma once
// The replace dialog: the search dialog with a field for the replacement text.

#include "search/TextSearchDialog.h"

class TTextReplaceDialog : public TTextSearchDialog {
    Q_OBJECT
  public:
    explicit TTextReplaceDialog(QWidget* owner);

    // Texts in the ANSI code page.
    QByteArray Replacement() const;
    void SetReplacement(const QByteArray& value);
    QByteArray ReplacementHistory() const;
    void SetReplacementHistory(const QByteArray& value);

  protected:
    void FormCloseQuery() override;

  private:
    QComboBox* cbReplaceText = nullptr;
};
