#include "platform/editor/SynEdit.h"

#include <Qsci/qscicommand.h>
#include <Qsci/qscicommandset.h>

#include <QAccessible>
#include <QContextMenuEvent>
#include <QFontMetrics>
#include <QMenu>
#include <QMimeData>

#include <algorithm>

#include "platform/os/DocumentFiles.h"
#include "platform/ui/Error.h"

#include "platform/editor/Highlighter.h"
#include "platform/editor/LineLength.h"
#include "platform/editor/SynEditAccessible.h"
#include "platform/editor/Utf16View.h"

namespace {

QList<QKeySequence>& ReservedShortcuts() {
    static QList<QKeySequence> shortcuts;
    return shortcuts;
}

using ULong = unsigned long;

// QScintilla's accessible editor converts every offset by counting the characters from the
// start of the text; editors get one that counts within a line instead.
QAccessibleInterface* AccessibleEditor(const QString& className, QObject* object) {
    if (className != QLatin1String("TSynEdit")) return nullptr;
    return new TSynEditAccessible(static_cast<TSynEdit*>(object));
}

// QScintilla answers every insertion and deletion Scintilla reports after the fact by
// counting the characters from the start of the text up to it, a second per key deep in a
// large file. The editor takes only the announcements Scintilla makes before each edit and
// reports the change itself. Scintilla passes on a notification when any of its flags is in
// the mask, so the mask holds no flag that an insertion or deletion also carries.
constexpr long kModificationEvents = QsciScintillaBase::SC_MOD_BEFOREINSERT |
                                     QsciScintillaBase::SC_MOD_BEFOREDELETE |
                                     QsciScintillaBase::SC_MOD_CHANGEFOLD;

// What an input method learns of the text around the caret: its line, or a stretch of this
// many bytes on each side where the line is longer.
constexpr long kSurroundingBytes = 1024;
// A longer selection is not handed to the input method.
constexpr long kMaxSelectionForInputMethod = 64 * 1024;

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
    const TLongestLine longest =
        LongestLine(decoded.buffer, QByteArrayView(BufferLineBreak(decoded.style)));
    if (longest.length > kMaxLineBytes)
        throw EPlatformError(QStringLiteral("Datei %1 kann nicht geöffnet werden. Zeile %2 ist "
                                            "länger als %3 MB; so lange Zeilen kann der Editor "
                                            "nicht darstellen.")
                                 .arg(path)
                                 .arg(longest.line)
                                 .arg(kMaxLineBytes >> 20));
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
    static const bool accessible = (QAccessible::installFactory(AccessibleEditor), true);
    Q_UNUSED(accessible);
    SendScintilla(SCI_SETCODEPAGE, SC_CP_UTF8);
    SendScintilla(SCI_SETRECTANGULARSELECTIONMODIFIER, SCMOD_ALT);
    SendScintilla(SCI_SETMOUSESELECTIONRECTANGULARSWITCH, 1);
    SendScintilla(SCI_SETCARETLINEVISIBLEALWAYS, 1);  // also while another widget has focus
    setUtf8(true);
    SendScintilla(SCI_SETMODEVENTMASK, kModificationEvents);
    setMarginType(kLineNumberMargin, NumberMargin);
    setMarginType(kBookmarkMargin, SymbolMargin);
    setMarginSensitivity(kBookmarkMargin, false);
    ReleaseReservedKeys();
    ApplyGutter();
    connect(this, &QsciScintilla::textChanged, this, [this] {
        ++changeCount_;
        Q_EMIT OnChange();
    });
    connect(this, &QsciScintillaBase::SCN_MODIFIED, this,
            [this](int position, int modification, const char*, int length, int, int, int, int, int,
                   int) { NoteEdit(position, modification, length); });
    connect(this, &QsciScintillaBase::SCN_UPDATEUI, this, [this](int) {
        ReportCaretToAssistiveTools();
        Q_EMIT OnStatusChange();
    });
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

QByteArrayView TSynEdit::TextRange(qsizetype start, qsizetype end) const {
    if (end <= start) return {};
    const auto* bytes = reinterpret_cast<const char*>(
        SendScintilla(SCI_GETRANGEPOINTER, ULong(start), long(end - start)));
    return QByteArrayView(bytes, end - start);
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
    knownLineCount_ = SendScintilla(SCI_GETLINECOUNT);
    Q_EMIT linesChanged();
    if (reportChange) {
        changePending_ = true;
        ReportChange();
    }
}

void TSynEdit::NoteEdit(qsizetype position, int modification, qsizetype length) {
    const bool inserting = modification & SC_MOD_BEFOREINSERT;
    if (!inserting && !(modification & SC_MOD_BEFOREDELETE)) return;
    ++changeCount_;
    TakeInsertedText();
    if (AssistiveToolsListen()) {
        const int offset = TSynEditAccessible::OffsetOf(*this, position);
        TAccessibleEdit edit{inserting, offset, position, length, {}};
        if (!inserting) edit.text = BufferToUtf16(TextRange(position, position + length));
        accessibleEdits_.append(edit);
    }
    if (changePending_) return;
    changePending_ = true;
    QMetaObject::invokeMethod(this, &TSynEdit::ReportChange, Qt::QueuedConnection);
}

// An insertion is announced before its bytes are in the buffer; they are read once it is
// done, before anything else can move them.
void TSynEdit::TakeInsertedText() {
    if (accessibleEdits_.isEmpty()) return;
    TAccessibleEdit& last = accessibleEdits_.last();
    if (!last.inserted || !last.text.isNull()) return;
    last.text = BufferToUtf16(TextRange(last.position, last.position + last.length));
    if (last.text.isNull()) last.text = QString(QLatin1String(""));
}

void TSynEdit::ReportChange() {
    if (!changePending_) return;
    changePending_ = false;
    TakeInsertedText();
    const QList<TAccessibleEdit> edits = std::exchange(accessibleEdits_, {});
    for (const TAccessibleEdit& edit : edits) {
        if (edit.inserted) {
            QAccessibleTextInsertEvent inserted(this, edit.offset, edit.text);
            QAccessible::updateAccessibility(&inserted);
        } else {
            QAccessibleTextRemoveEvent removed(this, edit.offset, edit.text);
            QAccessible::updateAccessibility(&removed);
        }
    }
    const long lineCount = SendScintilla(SCI_GETLINECOUNT);
    if (lineCount != knownLineCount_) {
        knownLineCount_ = lineCount;
        Q_EMIT linesChanged();
    }
    Q_EMIT textChanged();
}

// While assistive technology listens, the editor keeps Scintilla's character index so that
// offsets take no count from the start of the text.
bool TSynEdit::AssistiveToolsListen() {
    if (!QAccessible::isActive()) return false;
    if (!holdsCharacterIndex_) {
        TSynEditAccessible::HoldCharacterIndex(*this);
        holdsCharacterIndex_ = true;
    }
    return true;
}

void TSynEdit::ReportCaretToAssistiveTools() {
    if (!AssistiveToolsListen()) return;
    const int offset = TSynEditAccessible::OffsetOf(*this, SendScintilla(SCI_GETCURRENTPOS));
    if (offset == reportedCaretOffset_) return;
    reportedCaretOffset_ = offset;
    QAccessibleTextCursorEvent moved(this, offset);
    QAccessible::updateAccessibility(&moved);
}

bool TSynEdit::event(QEvent* event) {
    const bool handled = QsciScintilla::event(event);
    ReportChange();
    return handled;
}

bool TSynEdit::viewportEvent(QEvent* event) {
    const bool handled = QsciScintilla::viewportEvent(event);
    ReportChange();
    return handled;
}

void TSynEdit::cut() {
    QsciScintilla::cut();
    ReportChange();
}

void TSynEdit::paste() {
    QsciScintilla::paste();
    ReportChange();
}

// QScintilla hands an input method the whole paragraph around the caret and counts the
// caret's place in bytes; here it gets the caret's line, at most a stretch on each side,
// counted in UTF-16 units as Qt expects.
QVariant TSynEdit::inputMethodQuery(Qt::InputMethodQuery query) const {
    switch (query) {
        case Qt::ImCursorPosition:
        case Qt::ImAnchorPosition:
        case Qt::ImSurroundingText:
        case Qt::ImCurrentSelection:
        case Qt::ImTextBeforeCursor:
        case Qt::ImTextAfterCursor:
            return CaretSurroundings(query);
        default:
            return QsciScintilla::inputMethodQuery(query);
    }
}

QVariant TSynEdit::CaretSurroundings(Qt::InputMethodQuery query) const {
    const long caret = SendScintilla(SCI_GETCURRENTPOS);
    const long anchor = SendScintilla(SCI_GETANCHOR);
    if (query == Qt::ImCurrentSelection) {
        const long length = std::abs(caret - anchor);
        if (length > kMaxSelectionForInputMethod) return QString();
        return BufferToUtf16(TextRange(std::min(caret, anchor), std::max(caret, anchor)));
    }
    const long line = SendScintilla(SCI_LINEFROMPOSITION, caret);
    const long lineStart = SendScintilla(SCI_POSITIONFROMLINE, line);
    const long lineEnd = SendScintilla(SCI_GETLINEENDPOSITION, line);
    const long before = SendScintilla(SCI_POSITIONRELATIVE, ULong(caret), -kSurroundingBytes);
    const long after = SendScintilla(SCI_POSITIONRELATIVE, ULong(caret), kSurroundingBytes);
    const long from =
        caret - lineStart <= kSurroundingBytes ? lineStart : std::max(before, lineStart);
    const long to =
        lineEnd - caret <= kSurroundingBytes || after <= 0 ? lineEnd : std::min(after, lineEnd);
    const auto unitsTo = [&](long position) {
        return int(SendScintilla(SCI_COUNTCODEUNITS, ULong(from), std::clamp(position, from, to)));
    };
    switch (query) {
        case Qt::ImCursorPosition:
            return unitsTo(caret);
        case Qt::ImAnchorPosition:
            return unitsTo(anchor);
        case Qt::ImTextBeforeCursor:
            return BufferToUtf16(TextRange(from, caret));
        case Qt::ImTextAfterCursor:
            return BufferToUtf16(TextRange(caret, to));
        default:
            return BufferToUtf16(TextRange(from, to));
    }
}

void TSynEdit::Undo() {
    EditQuietly([this] { undo(); }, true);
}

void TSynEdit::Redo() {
    EditQuietly([this] { redo(); }, true);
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
    // A jump far into a large highlighted file would otherwise style all text before it
    // while the window waits; this way a paint styles a slice and idle time the rest.
    // Without a lexer nothing ever styles the text, so idle styling would never finish and
    // its timer would keep the processor busy for as long as the editor lives.
    SendScintilla(SCI_SETIDLESTYLING, lexer_ ? SC_IDLESTYLING_TOVISIBLE : SC_IDLESTYLING_NONE);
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
    const long lastLine = SendScintilla(SCI_GETLINECOUNT) - 1;
    const auto lineIndex = ULong(std::clamp<long>(line - 1, 0, lastLine));
    const long start = SendScintilla(SCI_POSITIONFROMLINE, lineIndex);
    const long end = SendScintilla(SCI_GETLINEENDPOSITION, lineIndex);
    const long units = SendScintilla(SCI_COUNTCODEUNITS, ULong(start), end);
    const long pos = column - 1 >= units ? end
                                         : SendScintilla(SCI_POSITIONRELATIVECODEUNITS,
                                                         ULong(start), long(column - 1));
    SendScintilla(SCI_GOTOPOS, ULong(pos));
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
