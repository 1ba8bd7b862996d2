/*
 * Gives the integer spin box its own typing and reading rules. validate lets through any text made
 * of accepted characters, and valueFromText reads it with SpinEditValue, clamped to the range.
 */
#include "platform/ui/SpinEdit.h"

#include <QLocale>

#include <algorithm>

int SpinEditValue(const QString& text, int minimum, int maximum) {
    const QString trimmed = text.trimmed();
    qsizetype digitsFrom = 0;
    if (trimmed.startsWith(QLatin1Char('+')) || trimmed.startsWith(QLatin1Char('-')))
        digitsFrom = 1;
    // Empty text, or a sign alone, counts as the minimum.
    if (trimmed.size() == digitsFrom) return minimum;
    for (qsizetype i = digitsFrom; i < trimmed.size(); ++i)
        if (!trimmed[i].isDigit() || trimmed[i].unicode() > '9') return minimum;
    bool ok = false;
    const qlonglong value = trimmed.toLongLong(&ok);
    // Only overflow can fail here: in 0..100, "99999999999999999999" gives 100 and its negative
    // gives 0.
    if (!ok) return trimmed.startsWith(QLatin1Char('-')) ? minimum : maximum;  // too many digits
    return int(std::clamp<qlonglong>(value, minimum, maximum));
}

bool SpinEditAccepts(const QString& text, QChar decimalSeparator) {
    for (const QChar c : text) {
        const bool digit = c >= QLatin1Char('0') && c <= QLatin1Char('9');
        if (!digit && c != QLatin1Char('+') && c != QLatin1Char('-') && c != decimalSeparator)
            return false;
    }
    return true;
}

TSpinEdit::TSpinEdit(QWidget* parent) : QSpinBox(parent) {
    setCorrectionMode(QAbstractSpinBox::CorrectToPreviousValue);
}

QValidator::State TSpinEdit::validate(QString& input, int&) const {
    const QString separator = locale().decimalPoint();
    // Never Intermediate, so a text is either taken as it stands or refused; an empty decimal
    // point falls back to '.'.
    return SpinEditAccepts(input, separator.isEmpty() ? QLatin1Char('.') : separator.front())
               ? QValidator::Acceptable
               : QValidator::Invalid;
}

int TSpinEdit::valueFromText(const QString& text) const {
    return SpinEditValue(text, minimum(), maximum());
}

// Every typed text is acceptable, so nothing needs correcting.
void TSpinEdit::fixup(QString&) const {}
