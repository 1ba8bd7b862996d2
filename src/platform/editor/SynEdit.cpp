#include "platform/editor/SynEdit.h"

#include <Qsci/qscicommand.h>
#include <Qsci/qscicommandset.h>

#include <QContextMenuEvent>
#include <QMimeData>
#include <QFontMetrics>
#include <QMenu>

#include "platform/os/DocumentFiles.h"

namespace {

QList<QKeySequence>& ReservedShortcuts() {
    static QList<QKeySequence> shortcuts;
    return shortcuts;
}

constexpr int kLineNumberMargin = 0;
constexpr int kBookmarkMargin = 1;
constexpr int kBookmarkMarginWidth = 14;

int EolModeOf(TLineBreakStyle style) {
    switch (style) {
        case TLineBreakStyle::CRLF: return QsciScintillaBase::SC_EOL_CRLF;
        case TLineBreakStyle::CR: return QsciScintillaBase::SC_EOL_CR;
        case TLineBreakStyle::LF:
        case TLineBreakStyle::LineSeparator: break;
    }
    return QsciScintillaBase::SC_EOL_LF;
}

}  // namespace

void TSynEditStrings::SetTextBytes(QByteArrayView buffer, TLineBreakStyle style) {
    lineBreakStyle_ = style;
    editor_.SendScintilla(QsciScintillaBase::SCI_SETEOLMODE, EolModeOf(style));
    editor_.LoadBuffer(buffer);
}

void TSynEditStrings::LoadFromFile(const QString& path) {
    TDecodedText decoded = DecodeTextFile(os::LoadDocumentFile(path), TCodePage::Current());
    saveFormat_ = decoded.format;
    SetTextBytes(decoded.buffer, decoded.style);
}

void TSynEditStrings::SaveToFile(const QString& path) const {
    os::SaveDocumentFile(path, EncodeTextFile(editor_.TextView(), saveFormat_, lineBreakStyle_,
                                              TCodePage::Current()));
}

int TSynEditStrings::Count() const {
    return int(editor_.SendScintilla(QsciScintillaBase::SCI_GETLINECOUNT));
}

TSynEdit::TSynEdit(QWidget* parent) : QsciScintilla(parent) {
    SendScintilla(SCI_SETCODEPAGE, SC_CP_UTF8);
    SendScintilla(SCI_SETRECTANGULARSELECTIONMODIFIER, SCMOD_ALT);
    SendScintilla(SCI_SETMOUSESELECTIONRECTANGULARSWITCH, 1);
    SendScintilla(SCI_SETCARETLINEVISIBLEALWAYS, 1);  // also while another widget has focus
    setUtf8(true);
    setMarginType(kLineNumberMargin, NumberMargin);
    setMarginType(kBookmarkMargin, SymbolMargin);
    setMarginSensitivity(kBookmarkMargin, false);
    ReleaseReservedKeys();
    ApplyGutter();
    connect(this, &QsciScintilla::textChanged, this, [this] {
        ++changeCount_;
        Q_EMIT OnChange();
    });
    connect(this, &QsciScintillaBase::SCN_UPDATEUI, this, [this](int) { Q_EMIT OnStatusChange(); });
    connect(this, &QsciScintilla::linesChanged, this, [this] {
        if (gutterAutoSize_) ApplyGutter();
    });
}

void TSynEdit::SetReservedShortcuts(const QList<QKeySequence>& shortcuts) {
    ReservedShortcuts() = shortcuts;
}

// Scintilla's own bindings would take keys such as Ctrl++ before the menu sees them.
void TSynEdit::ReleaseReservedKeys() {
    for (QsciCommand* command : standardCommands()->commands()) {
        for (const QKeySequence& reserved : ReservedShortcuts()) {
            const int key = reserved[0].toCombined();
            if (command->key() == key) command->setKey(0);
            if (command->alternateKey() == key) command->setAlternateKey(0);
        }
    }
}

QByteArrayView TSynEdit::TextView() const {
    auto* self = const_cast<TSynEdit*>(this);
    const auto length = qsizetype(self->SendScintilla(SCI_GETLENGTH));
    const auto* bytes = reinterpret_cast<const char*>(self->SendScintilla(SCI_GETCHARACTERPOINTER));
    return QByteArrayView(bytes, length);
}

void TSynEdit::LoadBuffer(QByteArrayView buffer) {
    SendScintilla(SCI_SETUNDOCOLLECTION, 0L);
    SendScintilla(SCI_CLEARALL);
    if (!buffer.isEmpty())
        SendScintilla(SCI_APPENDTEXT, static_cast<unsigned long>(buffer.size()), buffer.data());
    SendScintilla(SCI_EMPTYUNDOBUFFER);
    SendScintilla(SCI_SETUNDOCOLLECTION, 1L);
    SendScintilla(SCI_SETSAVEPOINT);
    SendScintilla(SCI_GOTOPOS, 0L);
}

void TSynEdit::SetOptions(TSynEditorOptions options) {
    options_ = options;
    const bool special = options.testFlag(eoShowSpecialChars);
    setWhitespaceVisibility(special ? WsVisible : WsInvisible);
    setEolVisibility(special);
    SendScintilla(SCI_SETMOUSESELECTIONRECTANGULARSWITCH,
                  options.testFlag(eoAltSetsColumnMode) ? 1L : 0L);
}

void TSynEdit::SetRightEdge(int column) {
    setEdgeMode(column > 0 ? EdgeLine : EdgeNone);
    if (column > 0) setEdgeColumn(column);
}

void TSynEdit::SetGutterAutoSize(bool autoSize) {
    gutterAutoSize_ = autoSize;
    ApplyGutter();
}

void TSynEdit::SetGutterShowLineNumbers(bool show) {
    gutterLineNumbers_ = show;
    ApplyGutter();
}

void TSynEdit::SetGutterVisible(bool visible) {
    if (gutterVisible_ == visible) return;
    gutterVisible_ = visible;
    ApplyGutter();
}

void TSynEdit::ApplyGutter() {
    int numberWidth = 0;
    if (gutterVisible_ && gutterLineNumbers_) {
        const int digits = gutterAutoSize_ ? std::max(2, int(QString::number(lines()).size())) : 4;
        numberWidth = QFontMetrics(font_).horizontalAdvance(QString(digits + 1, QLatin1Char('9')));
    }
    if (marginWidth(kLineNumberMargin) != numberWidth) setMarginWidth(kLineNumberMargin, numberWidth);
    const int bookmarkWidth = gutterVisible_ ? kBookmarkMarginWidth : 0;
    if (marginWidth(kBookmarkMargin) != bookmarkWidth) setMarginWidth(kBookmarkMargin, bookmarkWidth);
}

void TSynEdit::SetActiveLineColor(const QColor& color) {
    activeLineColor_ = color;
    setCaretLineVisible(color.isValid());
    if (color.isValid()) setCaretLineBackgroundColor(color);
}

void TSynEdit::SetEditorFont(const QFont& font) {
    font_ = font;
    setFont(font);
    setMarginsFont(font);
    ApplyGutter();
}

void TSynEdit::SetWordWrap(bool wrap) {
    const WrapMode mode = wrap ? WrapWord : WrapNone;
    if (wrapMode() != mode) setWrapMode(mode);
}

int TSynEdit::CaretY() const {
    auto* self = const_cast<TSynEdit*>(this);
    const long pos = self->SendScintilla(SCI_GETCURRENTPOS);
    return int(self->SendScintilla(SCI_LINEFROMPOSITION, pos)) + 1;
}

// Counting the characters of a long line costs time proportional to the line, so the
// result is kept until the caret moves or the text changes.
int TSynEdit::CaretX() const {
    auto* self = const_cast<TSynEdit*>(this);
    const long pos = self->SendScintilla(SCI_GETCURRENTPOS);
    if (pos == cachedCaretPos_ && changeCount_ == cachedChangeCount_) return cachedCaretX_;
    const long line = self->SendScintilla(SCI_LINEFROMPOSITION, pos);
    const long lineStart = self->SendScintilla(SCI_POSITIONFROMLINE, line);
    cachedCaretX_ = int(self->SendScintilla(SCI_COUNTCODEUNITS, lineStart, pos)) + 1;
    cachedCaretPos_ = pos;
    cachedChangeCount_ = changeCount_;
    return cachedCaretX_;
}

void TSynEdit::contextMenuEvent(QContextMenuEvent* event) {
    if (!popupMenu_) return QsciScintilla::contextMenuEvent(event);
    popupMenu_->popup(event->globalPos());
    event->accept();
}

void TSynEdit::keyPressEvent(QKeyEvent* event) {
    const bool plainTab = (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab) &&
                          !(event->modifiers() & Qt::ControlModifier);
    if (plainTab && !wantTabs_) return QWidget::keyPressEvent(event);
    QsciScintilla::keyPressEvent(event);
}

// Files dragged from a file manager are the window's to open, not text to insert.
void TSynEdit::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData()->hasUrls()) return event->ignore();
    QsciScintilla::dragEnterEvent(event);
}
