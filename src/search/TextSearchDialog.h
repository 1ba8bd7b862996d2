#pragma once
// The search dialog: the search text with its history and the options. It searches
// nothing itself; the search commands read its properties after OK.

#include <QByteArray>
#include <QDialog>
#include <functional>

class QCheckBox;
class QComboBox;
class QRadioButton;

class TTextSearchDialog : public QDialog {
    Q_OBJECT
  public:
    explicit TTextSearchDialog(QWidget* owner);

    bool Backwards() const;
    void SetBackwards(bool value);
    bool MatchCase() const;
    void SetMatchCase(bool value);
    bool WholeWords() const;
    void SetWholeWords(bool value);
    bool FromCursor() const;
    void SetFromCursor(bool value);
    bool SelectionOnly() const;
    void SetSelectionOnly(bool value);
    bool RegularExpression() const;

    // Texts in the ANSI code page.
    QByteArray Pattern() const;
    void SetPattern(const QByteArray& value);
    QByteArray PatternHistory() const;
    void SetPatternHistory(const QByteArray& value);

    void done(int result) override;

  protected:
    // The replace dialog builds its own form with the same controls.
    TTextSearchDialog(QWidget* owner, const std::function<void(QDialog*)>& setupForm);
    virtual void FormCloseQuery();
    static void RecordEditText(QComboBox* field);

    QComboBox* cbSearchText = nullptr;
    QCheckBox* cbSearchCaseSensitive = nullptr;
    QCheckBox* cbSearchWholeWords = nullptr;
    QCheckBox* cbSearchFromCursor = nullptr;
    QCheckBox* cbSearchSelectedOnly = nullptr;
    QCheckBox* cbRegularExpression = nullptr;
    QRadioButton* rgSearchDirection1 = nullptr;  // "&Rückwärts"
    QRadioButton* rgSearchDirection0 = nullptr;  // "&Vorwärts"
};

// The designed font of the search windows, "MS Sans Serif", is not on this system; its
// designed sizes fit Liberation Sans (Arial's metrics), which the desktop's default sans
// font would overflow.
void SubstituteDialogFont();

// The edit text and the list items of a field in the ANSI code page, and back.
QByteArray FieldText(const QComboBox* field);
void SetFieldText(QComboBox* field, const QByteArray& value);
QByteArray FieldHistory(const QComboBox* field);
void SetFieldHistory(QComboBox* field, const QByteArray& value);
