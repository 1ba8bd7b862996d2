#pragma once
// TSpinEdit: the integer spin edit. It takes digits, signs and the decimal separator as
// typed characters; its value is its text read as a decimal integer, held to the range, and
// a text that is no integer at all counts as the minimum.

#include <QSpinBox>

// The value of a spin edit's text: an optionally signed run of digits, held to
// [minimum, maximum] (however many digits it has); anything else is the minimum.
int SpinEditValue(const QString& text, int minimum, int maximum);
// Whether `text` holds only characters the spin edit lets the user type.
bool SpinEditAccepts(const QString& text, QChar decimalSeparator);

class TSpinEdit : public QSpinBox {
    Q_OBJECT
  public:
    explicit TSpinEdit(QWidget* parent = nullptr);

    int Value() const { return SpinEditValue(text(), minimum(), maximum()); }

  protected:
    QValidator::State validate(QString& input, int& pos) const override;
    int valueFromText(const QString& text) const override;
    void fixup(QString& input) const override;
};
