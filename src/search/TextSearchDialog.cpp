/*
 * Implements the search dialog on a designer form. The constructor runs a setup function, finds
 * the controls by object name, wires OK and Cancel, fixes the size and centres the dialog on the
 * primary screen. The free helpers convert a combo box's edit text and items between Unicode and
 * the ANSI code page. done() records the texts only on OK, through the virtual FormCloseQuery that
 * the replace dialog extends.
 */
#include "search/TextSearchDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFont>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <limits>

#include "platform/os/CodePage.h"
#include "search/SearchDialogLogic.h"
#include "ui_TextSearchDialog.h"

namespace {

// The name must match the object name in the designer form; findChild searches all descendants.
template <typename T>
T* Control(QDialog* form, const char* name) {
    return form->findChild<T*>(QString::fromLatin1(name));
}

// Gives the list items in order, without the edit text.
QStringList Items(const QComboBox* field) {
    QStringList items;
    for (int i = 0; i < field->count(); ++i) items << field->itemText(i);
    return items;
}

}  // namespace

void SubstituteDialogFont() {
    // The static initializer runs once per process, and a substitution that already exists is left
    // alone.
    static const bool substituted = [] {
        if (QFont::substitutes(QStringLiteral("MS Sans Serif")).isEmpty())
            QFont::insertSubstitution(QStringLiteral("MS Sans Serif"),
                                      QStringLiteral("Liberation Sans"));
        return true;
    }();
    Q_UNUSED(substituted);
}

QByteArray FieldText(const QComboBox* field) {
    return TCodePage::Current().FromUnicode(field->currentText());
}

void SetFieldText(QComboBox* field, const QByteArray& value) {
    field->setEditText(TCodePage::Current().ToUnicode(value));
}

// HistoryText hands on at most the first kHistoryLength items.
QByteArray FieldHistory(const QComboBox* field) {
    return HistoryText(Items(field), TCodePage::Current());
}

// The edit text stays as it is.
void SetFieldHistory(QComboBox* field, const QByteArray& value) {
    // The edit text is saved first because clearing the items would change it.
    const QString text = field->currentText();
    field->clear();
    field->addItems(HistoryItems(value, TCodePage::Current()));
    field->setEditText(text);
}

TTextSearchDialog::TTextSearchDialog(QWidget* owner)
    : TTextSearchDialog(owner, [](QDialog* form) { Ui::TTextSearchDialog().setupUi(form); }) {}

// The flags give a fixed-size window with a title, a system menu and a close box, but no other
// title buttons.
TTextSearchDialog::TTextSearchDialog(QWidget* owner, const std::function<void(QDialog*)>& setupForm)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                         Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
    // Runs before setupUi, so the form's fonts resolve to the substitute.
    SubstituteDialogFont();
    setupForm(this);
    cbSearchText = Control<QComboBox>(this, "cbSearchText");
    cbSearchCaseSensitive = Control<QCheckBox>(this, "cbSearchCaseSensitive");
    cbSearchWholeWords = Control<QCheckBox>(this, "cbSearchWholeWords");
    cbSearchFromCursor = Control<QCheckBox>(this, "cbSearchFromCursor");
    cbSearchSelectedOnly = Control<QCheckBox>(this, "cbSearchSelectedOnly");
    cbRegularExpression = Control<QCheckBox>(this, "cbRegularExpression");
    rgSearchDirection0 = Control<QRadioButton>(this, "rgSearchDirection0");
    rgSearchDirection1 = Control<QRadioButton>(this, "rgSearchDirection1");
    connect(Control<QPushButton>(this, "btnOK"), &QPushButton::clicked, this, &QDialog::accept);
    connect(Control<QPushButton>(this, "btnCancel"), &QPushButton::clicked, this, &QDialog::reject);
    // Labels size themselves to their caption, as the designer's labels do.
    for (QLabel* label : findChildren<QLabel*>()) label->adjustSize();
    // An edit field would cut a text at 32767 characters; a search text may be megabytes.
    for (QComboBox* field : findChildren<QComboBox*>())
        field->lineEdit()->setMaxLength(std::numeric_limits<int>::max());
    // The size is fixed only after the labels have resized themselves.
    setFixedSize(size());
    // Without a primary screen, the dialog stays where Qt places it.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

bool TTextSearchDialog::Backwards() const {
    return rgSearchDirection1->isChecked();
}
void TTextSearchDialog::SetBackwards(bool value) {
    (value ? rgSearchDirection1 : rgSearchDirection0)->setChecked(true);
}
bool TTextSearchDialog::MatchCase() const {
    return cbSearchCaseSensitive->isChecked();
}
void TTextSearchDialog::SetMatchCase(bool value) {
    cbSearchCaseSensitive->setChecked(value);
}
bool TTextSearchDialog::WholeWords() const {
    return cbSearchWholeWords->isChecked();
}
void TTextSearchDialog::SetWholeWords(bool value) {
    cbSearchWholeWords->setChecked(value);
}
bool TTextSearchDialog::FromCursor() const {
    return cbSearchFromCursor->isChecked();
}
void TTextSearchDialog::SetFromCursor(bool value) {
    cbSearchFromCursor->setChecked(value);
}
bool TTextSearchDialog::SelectionOnly() const {
    return cbSearchSelectedOnly->isChecked();
}
void TTextSearchDialog::SetSelectionOnly(bool value) {
    cbSearchSelectedOnly->setChecked(value);
}
bool TTextSearchDialog::RegularExpression() const {
    return cbRegularExpression->isChecked();
}

QByteArray TTextSearchDialog::Pattern() const {
    return FieldText(cbSearchText);
}
void TTextSearchDialog::SetPattern(const QByteArray& value) {
    SetFieldText(cbSearchText, value);
}
QByteArray TTextSearchDialog::PatternHistory() const {
    return FieldHistory(cbSearchText);
}
void TTextSearchDialog::SetPatternHistory(const QByteArray& value) {
    SetFieldHistory(cbSearchText, value);
}

// OK (the button or Enter) records the texts; any other way out records nothing. Closing
// is never refused.
void TTextSearchDialog::done(int result) {
    // Only Accepted records anything; reject, Esc and the close box skip FormCloseQuery.
    if (result == QDialog::Accepted) FormCloseQuery();
    QDialog::done(result);
}

void TTextSearchDialog::FormCloseQuery() {
    RecordEditText(cbSearchText);
}

// The text goes through the code page first, so the list holds what will be searched.
void TTextSearchDialog::RecordEditText(QComboBox* field) {
    // The text takes a round trip through the code page, so what is recorded equals what Pattern()
    // hands on. An empty result records nothing.
    const QString text = TCodePage::Current().ToUnicode(FieldText(field));
    if (text.isEmpty()) return;
    const QStringList items = RecordedHistory(Items(field), text);
    field->clear();
    field->addItems(items);
    // clear() changed the edit text, so it is set back to the recorded text.
    field->setEditText(text);
}
