#include "platform/editor/SynEdit.h"

#include <Qsci/qscicommand.h>
#include <Qsci/qscicommandset.h>

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFontMetrics>
#include <QMenu>
#include <QMimeData>

#include <algorithm>

#include "platform/editor/Utf16View.h"
#include "platform/os/DocumentFiles.h"
#include "platform/ui/Error.h"

#include "platform/editor/Highlighter.h"

namespace {

QList<QKeySequence>& ReservedShortcuts() {
    static QList<QKeySequence> shortcuts;
    return shortcuts;
}

using ULong = unsigned long;

// QScintilla's accessible editor counts the characters from the start of the text up to
// the caret on every scroll and caret update, whether or not assistive technology listens:
// a second per update deep in a large file. While accessibility is off, editors get Qt's
// plain widget interface instead.
QAccessibleInterface* PlainAccessibleEditor(const QString& className, QObject* object) {
    if (QAccessible::isActive() || className != QLatin1String("TSynEdit")) return nullptr;
    return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::EditableText);
}

constexpr int kLineNumberMargin = 0;
constexpr int kBookmarkMargin = 1;
constexpr int kBookmarkMarginWidth = 14;

int EolModeOf(TLineBreakStyle style) {
    switch (style) {
        case TLineBreakStyle::CRLF:
            return QsciScintillaBase::SC_EOL_CRLF;
        case TLineBreakStyle::CR:
            return QsciScintillaBase::SC_EOL_CR;
        case TLineBreakStyle::LF:
        case TLineBreakStyle::LineSeparator:
            break;
    }
    return QsciScintillaBase::SC_EOL_LF;
}

QList<QByteArrayView> SplitAt(QByteArrayView bytes, QByteArrayView separator) {
    QList<QByteArrayView> pieces;
    for (qsizetype from = 0;;) {
        const qsizetype at = bytes.indexOf(separator, from);
        if (at < 0) return pieces << bytes.sliced(from);
        pieces << bytes.sliced(from, at - from);
        from = at + separator.size();
    }
}

// Pasted text takes the buffer's one break sequence, whatever breaks it came with.
QByteArray WithBreak(QByteArrayView bytes, QByteArrayView lineBreak) {
    QByteArray result;
    result.reserve(bytes.size());
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c != '\r' && c != '\n') {
            result += c;
            continue;
        }
        if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
        result += lineBreak;
    }
    return result;
}

}  // namespace

void TSynEditStrings::SetTextBytes(QByteArrayView buffer, TLineBreakStyle style) {
    lineBreakStyle_ = style;
    editor_.SendScintilla(QsciScintillaBase::SCI_SETEOLMODE, EolModeOf(style));
    editor_.LoadBuffer(buffer);
}

void TSynEditStrings::LoadFromFile(const QString& path) {
    TDecodedText decoded = DecodeTextFile(os::LoadDocumentFile(path), TCodePage::Current());
    if (decoded.buffer.size() > os::kMaxDocumentBytes)  // converted text can outgrow the file
        throw EPlatformError(
            QStringLiteral("Datei %1 kann nicht geöffnet werden. %2").arg(path, os::TooLarge()));
    saveFormat_ = decoded.format;
    SetTextBytes(decoded.buffer, decoded.style);
}

// The buffer is lent to the encoder without a copy; where nothing needs converting the
// encoder hands the same bytes on, and they are written before anything can change them.
void TSynEditStrings::SaveToFile(const QString& path) const {
    const QByteArrayView text = editor_.TextView();
    const QByteArray lent = QByteArray::fromRawData(text.data(), text.size());
    os::SaveDocumentFile(path,
                         EncodeTextFile(lent, saveFormat_, lineBreakStyle_, TCodePage::Current()));
}

int TSynEditStrings::Count() const {
    return int(editor_.SendScintilla(QsciScintillaBase::SCI_GETLINECOUNT));
}

TSynEdit::TSynEdit(QWidget* parent) : QsciScintilla(parent) {
    static const bool plainAccessible = (QAccessible::installFactory(PlainAccessibleEditor), true);
    Q_UNUSED(plainAccessible);
    SendScintilla(SCI_SETCODEPAGE, SC_CP_UTF8);
    SendScintilla(SCI_SETRECTANGULARSELECTIONMODIFIER, SCMOD_ALT);
    SendScintilla(SCI_SETMOUSESELECTIONRECTANGULARSWITCH, 1);
    SendScintilla(SCI_SETCARETLINEVISIBLEALWAYS, 1);  // also while another widget has focus
    // A jump far into a large highlighted file would otherwise style all text before it
    // while the window waits; this way a paint styles a slice and idle time the rest.
    SendScintilla(SCI_SETIDLESTYLING, SC_IDLESTYLING_TOVISIBLE);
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
    EditQuietly(
        [&] {
            SendScintilla(SCI_SETUNDOCOLLECTION, 0L);
            SendScintilla(SCI_CLEARALL);
            // One allocation of the right size instead of the buffer growing step by step.
            SendScintilla(SCI_ALLOCATE, static_cast<unsigned long>(buffer.size() + 1));
            if (!buffer.isEmpty())
                SendScintilla(SCI_APPENDTEXT, static_cast<unsigned long>(buffer.size()),
                              buffer.data());
            SendScintilla(SCI_EMPTYUNDOBUFFER);
            SendScintilla(SCI_SETUNDOCOLLECTION, 1L);
            SendScintilla(SCI_SETSAVEPOINT);
            SendScintilla(SCI_GOTOPOS, 0L);
        },
        false);
}

void TSynEdit::EditQuietly(const std::function<void()>& edits, bool reportChange) {
    const long mask = SendScintilla(SCI_GETMODEVENTMASK);
    SendScintilla(SCI_SETMODEVENTMASK, 0L);
    edits();
    SendScintilla(SCI_SETMODEVENTMASK, mask);
    ++changeCount_;
    Q_EMIT linesChanged();
    if (reportChange) Q_EMIT textChanged();
}

void TSynEdit::Undo() {
    EditQuietly([this] { undo(); }, true);
}

void TSynEdit::Redo() {
    EditQuietly([this] { redo(); }, true);
}

// The component's own copy turns NUL bytes into blanks; the selection is taken here instead.
// A column selection ends with a line break, as the component writes it.
void TSynEdit::CopyToClipboard() {
    QByteArray selected = SelectedBytes();
    if (selected.isEmpty()) return;
    const bool rectangular = SendScintilla(SCI_SELECTIONISRECTANGLE) != 0;
    if (rectangular) selected += BufferBreak();
    QApplication::clipboard()->setMimeData(toMimeData(selected, rectangular));
}

void TSynEdit::CutToClipboard() {
    if (SendScintilla(SCI_GETSELECTIONEMPTY) != 0) return;
    CopyToClipboard();
    SendScintilla(SCI_CLEAR);
}

// The component's own paste would stop at a NUL byte and blank it on the way; the bytes are
// inserted here instead, a column as a column.
void TSynEdit::PasteFromClipboard() {
    const QMimeData* source = QApplication::clipboard()->mimeData();
    if (!source || !canInsertFromMimeData(source)) return;
    bool rectangular = false;
    const QByteArray bytes = WithBreak(fromMimeData(source, rectangular), BufferBreak());
    if (bytes.isEmpty()) return;
    if (!rectangular) {
        ReplaceSelection(bytes);
        CollapseSelectionToEnd();
        return;
    }
    QList<QByteArrayView> lines = SplitAt(bytes, BufferBreak());
    if (lines.size() > 1 && lines.back().isEmpty()) lines.pop_back();
    PasteColumn(lines);
}

// Each line goes to the caret's column on the next line down: short lines are filled with
// blanks up to it, and the text gains lines where it ends. The selection goes first.
void TSynEdit::PasteColumn(const QList<QByteArrayView>& lines) {
    qsizetype caret = 0;
    EditQuietly(
        [&] {
            beginUndoAction();
            const QList<TByteRange> ranges = SelectionRanges();
            for (auto range = ranges.crbegin(); range != ranges.crend(); ++range)
                SendScintilla(SCI_DELETERANGE, ULong(range->start), long(range->Length()));
            const long start = SendScintilla(SCI_GETSELECTIONNCARET, 0L);
            const long firstLine = SendScintilla(SCI_LINEFROMPOSITION, ULong(start));
            const long column = SendScintilla(SCI_GETCOLUMN, ULong(start));
            for (qsizetype i = 0; i < lines.size(); ++i) {
                const long line = firstLine + long(i);
                if (line >= SendScintilla(SCI_GETLINECOUNT)) {
                    const long end = SendScintilla(SCI_GETLENGTH);
                    SendScintilla(SCI_SETTARGETRANGE, ULong(end), end);
                    SendScintilla(SCI_REPLACETARGET, uintptr_t(BufferBreak().size()),
                                  BufferBreak().data());
                }
                const long at = SendScintilla(SCI_FINDCOLUMN, ULong(line), column);
                const QByteArray piece =
                    QByteArray(std::max(0L, column - SendScintilla(SCI_GETCOLUMN, ULong(at))),
                               ' ') +
                    lines[i].toByteArray();
                SendScintilla(SCI_SETTARGETRANGE, ULong(at), long(at));
                SendScintilla(SCI_REPLACETARGET, uintptr_t(piece.size()), piece.constData());
                caret = at + piece.size();
            }
            endUndoAction();
        },
        true);
    SendScintilla(SCI_SETEMPTYSELECTION, ULong(caret));
    SendScintilla(SCI_SCROLLCARET);
}

namespace {
// The selection's exact bytes, for pastes within the program; other programs read the text.
const QString kBufferBytesFormat = QStringLiteral("application/x-kestrapad-buffer");
}  // namespace

// Copy, cut and drags hand out the buffer's bytes as their UTF-16 view, so NUL and bytes
// that are not UTF-8 come back unchanged; the component's own column-mode marker stays.
QMimeData* TSynEdit::toMimeData(const QByteArray& text, bool rectangular) const {
    QMimeData* mime = QsciScintilla::toMimeData(text, rectangular);
    mime->setText(BufferToUtf16(text));
    mime->setData(kBufferBytesFormat, text);
    return mime;
}

QByteArray TSynEdit::fromMimeData(const QMimeData* source, bool& rectangular) const {
    const QByteArray fallback = QsciScintilla::fromMimeData(source, rectangular);
    if (source->hasFormat(kBufferBytesFormat)) return source->data(kBufferBytesFormat);
    return source->hasText() ? Utf16ToBuffer(source->text()) : fallback;
}

void TSynEdit::CollapseSelectionToEnd() {
    const long last = SendScintilla(SCI_GETSELECTIONS) - 1;
    SendScintilla(SCI_SETEMPTYSELECTION, SendScintilla(SCI_GETSELECTIONNCARET, last));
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
    if (marginWidth(kLineNumberMargin) != numberWidth)
        setMarginWidth(kLineNumberMargin, numberWidth);
    const int bookmarkWidth = gutterVisible_ ? kBookmarkMarginWidth : 0;
    if (marginWidth(kBookmarkMargin) != bookmarkWidth)
        setMarginWidth(kBookmarkMargin, bookmarkWidth);
}

void TSynEdit::SetActiveLineColor(const QColor& color) {
    activeLineColor_ = color;
    setCaretLineVisible(color.isValid());
    if (color.isValid()) setCaretLineBackgroundColor(color);
}

void TSynEdit::SetEditorFont(const QFont& font) {
    font_ = font;
    ApplyFont();
    ApplyGutter();
}

// Without a lexer all text is in style 0, which QsciScintilla's font covers. A lexer's
// styles each carry a font of their own, so every style number gets the editor's.
void TSynEdit::ApplyFont() {
    if (lexer_) {
        for (int style = 0; style <= STYLE_MAX; ++style) lexer_->setFont(font_, style);
    } else {
        setFont(font_);
    }
    setMarginsFont(font_);
}

void TSynEdit::SetHighlighter(const TSynHighlighter* highlighter) {
    if (highlighter == highlighter_) return;
    highlighter_ = highlighter;
    std::unique_ptr<QsciLexer> previous = std::move(lexer_);
    lexer_.reset(highlighter ? highlighter->CreateLexer() : nullptr);
    attachingLexer_ = true;
    setLexer(lexer_.get());
    attachingLexer_ = false;
    if (lexer_) {
        SendScintilla(SCI_SETPROPERTY, "fold", "0");  // no fold margin: no fold levels to compute
    } else {
        SendScintilla(SCI_CLEARDOCUMENTSTYLE);  // the old lexer's styles would stay on the text
    }
    previous.reset();
    ApplyFont();
    // Nothing counts as styled yet, so the next paint styles what it shows with the new
    // lexer; otherwise the text would keep style 0 until it is edited.
    if (lexer_) SendScintilla(SCI_STARTSTYLING, 0L, 0L);
}

// Attaching a lexer would style the whole document at once, which takes seconds for a
// large file; instead Scintilla styles the text that is shown as it paints it.
void TSynEdit::recolor(int start, int end) {
    if (attachingLexer_) return;
    QsciScintilla::recolor(start, end);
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

void TSynEdit::SetCaretXY(int line, int column) {
    SendScintilla(SCI_GOTOPOS, ULong(PositionOf(line, column)));
}

qsizetype TSynEdit::PositionOf(int line, int column) const {
    const long lastLine = SendScintilla(SCI_GETLINECOUNT) - 1;
    const auto lineIndex = ULong(std::clamp<long>(line - 1, 0, lastLine));
    const long start = SendScintilla(SCI_POSITIONFROMLINE, lineIndex);
    const long end = SendScintilla(SCI_GETLINEENDPOSITION, lineIndex);
    const long units = SendScintilla(SCI_COUNTCODEUNITS, ULong(start), end);
    return column - 1 >= units
               ? end
               : SendScintilla(SCI_POSITIONRELATIVECODEUNITS, ULong(start), long(column - 1));
}

qsizetype TSynEdit::LineStart(int line) const {
    return qsizetype(SendScintilla(SCI_POSITIONFROMLINE, ULong(line - 1)));
}

QByteArrayView TSynEdit::LineView(int line) const {
    if (line < 1 || line > int(SendScintilla(SCI_GETLINECOUNT))) return {};
    const qsizetype start = LineStart(line);
    const auto end = qsizetype(SendScintilla(SCI_GETLINEENDPOSITION, ULong(line - 1)));
    return TextView().sliced(start, end - start);
}

QByteArrayView TSynEdit::BufferBreak() const {
    return QByteArrayView(BufferLineBreak(lines_.LineBreakStyle()));
}

QList<TByteRange> TSynEdit::SelectionRanges() const {
    QList<TByteRange> ranges;
    const long count = SendScintilla(SCI_GETSELECTIONS);
    for (long i = 0; i < count; ++i) {
        ranges.append({qsizetype(SendScintilla(SCI_GETSELECTIONNSTART, ULong(i))),
                       qsizetype(SendScintilla(SCI_GETSELECTIONNEND, ULong(i)))});
    }
    std::sort(ranges.begin(), ranges.end(),
              [](const TByteRange& a, const TByteRange& b) { return a.start < b.start; });
    return ranges;
}

QByteArray TSynEdit::SelectedBytes() const {
    const QList<TByteRange> ranges = SelectionRanges();
    if (std::all_of(ranges.begin(), ranges.end(), [](auto& r) { return r.Length() == 0; }))
        return {};
    const QByteArrayView text = TextView();
    QByteArray selected;
    for (const TByteRange& range : ranges) {
        if (&range != &ranges.front()) selected += BufferBreak();
        selected += text.sliced(range.start, range.Length());
    }
    return selected;
}

void TSynEdit::ReplaceSelection(QByteArrayView bytes) {
    const QList<TByteRange> ranges = SelectionRanges();
    QList<QByteArrayView> pieces{bytes};
    if (ranges.size() > 1) {
        pieces = bytes.isEmpty() ? QList<QByteArrayView>() : SplitAt(bytes, BufferBreak());
        pieces.resize(ranges.size());  // missing lines insert nothing
    }
    QList<qsizetype> carets;
    qsizetype shift = 0;  // how much the replacements so far moved the following text
    EditQuietly(
        [&] {
            beginUndoAction();
            for (qsizetype i = 0; i < ranges.size(); ++i) {
                const qsizetype start = ranges[i].start + shift;
                SendScintilla(SCI_SETTARGETRANGE, ULong(start), long(ranges[i].end + shift));
                SendScintilla(SCI_REPLACETARGET, uintptr_t(pieces[i].size()),
                              pieces[i].isEmpty() ? "" : pieces[i].data());
                carets.append(start + pieces[i].size());
                shift += pieces[i].size() - ranges[i].Length();
            }
            endUndoAction();
        },
        true);
    SendScintilla(SCI_SETSELECTION, ULong(carets.front()), long(carets.front()));
    for (qsizetype i = 1; i < carets.size(); ++i)
        SendScintilla(SCI_ADDSELECTION, ULong(carets[i]), long(carets[i]));
    SendScintilla(SCI_SCROLLCARET);
}

void TSynEdit::DeleteRanges(const QList<TByteRange>& ranges) {
    const int line = CaretY();
    const int column = CaretX();
    if (!ranges.isEmpty()) {
        EditQuietly(
            [&] {
                beginUndoAction();
                for (auto range = ranges.crbegin(); range != ranges.crend(); ++range)
                    SendScintilla(SCI_DELETERANGE, ULong(range->start), long(range->Length()));
                endUndoAction();
            },
            true);
    }
    SetCaretXY(line, column);
}
