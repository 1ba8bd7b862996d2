#include "platform/editor/SynEdit.h"

#include <Qsci/qscilexer.h>

#include "platform/editor/SynEditView.h"

#include <Qsci/qscicommand.h>
#include <Qsci/qscicommandset.h>

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFontMetrics>
#include <QMenu>
#include <QMimeData>
#include <QVBoxLayout>

#include <algorithm>

#include "core/Error.h"
#include "core/Utf16View.h"
#include "platform/os/DocumentFiles.h"

#include "platform/editor/BookmarkPicture.h"
#include "platform/editor/Highlighter.h"
#include "platform/editor/LineLength.h"
#include "platform/editor/SynEditAccessible.h"

namespace {

QList<QKeySequence>& ReservedShortcuts() {
    static QList<QKeySequence> shortcuts;
    return shortcuts;
}

using ULong = unsigned long;

// QScintilla's accessible editor converts every offset by counting the characters from the
// start of the text; editors get one that counts within a line instead.
QAccessibleInterface* AccessibleEditor(const QString& className, QObject* object) {
    if (className != QLatin1String("TSynEditView")) return nullptr;
    return new TSynEditAccessible(static_cast<TSynEditView*>(object));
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
constexpr int kBookmarkMarkers = 0x3ff;  // marker k is bookmark k
constexpr unsigned kBookmarkCount = 10;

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
    editor_.view_->SendScintilla(QsciScintillaBase::SCI_SETEOLMODE, EolModeOf(style));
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
    return int(editor_.view_->SendScintilla(QsciScintillaBase::SCI_GETLINECOUNT));
}

TSynEditView::TSynEditView(TSynEdit& owner) : QsciScintilla(&owner), owner_(owner) {}

TSynEdit::TSynEdit(QWidget* parent) : QWidget(parent), view_(new TSynEditView(*this)) {
    static const bool accessible = (QAccessible::installFactory(AccessibleEditor), true);
    Q_UNUSED(accessible);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view_);
    setFocusProxy(view_);
    view_->SendScintilla(QsciScintillaBase::SCI_SETCODEPAGE, QsciScintillaBase::SC_CP_UTF8);
    view_->SendScintilla(QsciScintillaBase::SCI_SETRECTANGULARSELECTIONMODIFIER,
                         QsciScintillaBase::SCMOD_ALT);
    view_->SendScintilla(QsciScintillaBase::SCI_SETMOUSESELECTIONRECTANGULARSWITCH, 1);
    view_->SendScintilla(QsciScintillaBase::SCI_SETCARETLINEVISIBLEALWAYS,
                         1);  // also while another widget has focus
    view_->setUtf8(true);
    view_->SendScintilla(QsciScintillaBase::SCI_SETMODEVENTMASK, kModificationEvents);
    view_->setMarginType(kLineNumberMargin, QsciScintilla::NumberMargin);
    view_->setMarginType(kBookmarkMargin, QsciScintilla::SymbolMargin);
    view_->setMarginSensitivity(kBookmarkMargin, false);
    view_->setMarginMarkerMask(kLineNumberMargin, 0);
    view_->setMarginMarkerMask(kBookmarkMargin, kBookmarkMarkers);
    ReleaseReservedKeys();
    DefineBookmarkPictures();
    ApplyGutter();
    connect(view_, &QsciScintilla::textChanged, this, [this] {
        ++changeCount_;
        Q_EMIT OnChange();
    });
    connect(view_, &QsciScintillaBase::SCN_MODIFIED, this,
            [this](int position, int modification, const char*, int length, int, int, int, int, int,
                   int) { NoteEdit(position, modification, length); });
    connect(view_, &QsciScintillaBase::SCN_UPDATEUI, this, [this](int) {
        ReportCaretToAssistiveTools();
        Q_EMIT OnStatusChange();
    });
    connect(view_, &QsciScintilla::linesChanged, this, [this] {
        if (gutterAutoSize_) ApplyGutter();
        Q_EMIT OnLineCountChange();
    });
}

void TSynEdit::SetReservedShortcuts(const QList<QKeySequence>& shortcuts) {
    ReservedShortcuts() = shortcuts;
}

// Scintilla's own bindings would take keys such as Ctrl++ before the menu sees them.
void TSynEdit::ReleaseReservedKeys() {
    for (QsciCommand* command : view_->standardCommands()->commands()) {
        for (const QKeySequence& reserved : ReservedShortcuts()) {
            const int key = reserved[0].toCombined();
            if (command->key() == key) command->setKey(0);
            if (command->alternateKey() == key) command->setAlternateKey(0);
        }
    }
}

QByteArrayView TSynEdit::TextRange(qsizetype start, qsizetype end) const {
    if (end <= start) return {};
    const auto* bytes = reinterpret_cast<const char*>(view_->SendScintilla(
        QsciScintillaBase::SCI_GETRANGEPOINTER, ULong(start), long(end - start)));
    return QByteArrayView(bytes, end - start);
}

QByteArrayView TSynEdit::TextView() const {
    const auto length = qsizetype(view_->SendScintilla(QsciScintillaBase::SCI_GETLENGTH));
    const auto* bytes = reinterpret_cast<const char*>(
        view_->SendScintilla(QsciScintillaBase::SCI_GETCHARACTERPOINTER));
    return QByteArrayView(bytes, length);
}

// Replacing the whole text would pile every bookmark onto the first line; each keeps its
// line number instead, as far as the new text reaches.
void TSynEdit::LoadBuffer(QByteArrayView buffer) {
    std::array<int, kBookmarkCount> keptLines{};
    for (unsigned k = 0; k < kBookmarkCount; ++k) {
        int column = 0;
        if (!GetBookmark(k, column, keptLines[k])) keptLines[k] = 0;
    }
    LoadBufferBytes(buffer);
    view_->SendScintilla(QsciScintillaBase::SCI_MARKERDELETEALL, -1UL);
    bookmarkHandles_.fill(-1);
    const int count = Lines().Count();
    for (unsigned k = 0; k < kBookmarkCount; ++k)
        if (keptLines[k] > 0) SetBookmark(k, bookmarkColumns_[k], std::min(keptLines[k], count));
}

void TSynEdit::LoadBufferBytes(QByteArrayView buffer) {
    EditQuietly(
        [&] {
            view_->SendScintilla(QsciScintillaBase::SCI_SETUNDOCOLLECTION, 0L);
            view_->SendScintilla(QsciScintillaBase::SCI_CLEARALL);
            // One allocation of the right size instead of the buffer growing step by step.
            view_->SendScintilla(QsciScintillaBase::SCI_ALLOCATE,
                                 static_cast<unsigned long>(buffer.size() + 1));
            if (!buffer.isEmpty())
                view_->SendScintilla(QsciScintillaBase::SCI_APPENDTEXT,
                                     static_cast<unsigned long>(buffer.size()), buffer.data());
            view_->SendScintilla(QsciScintillaBase::SCI_EMPTYUNDOBUFFER);
            view_->SendScintilla(QsciScintillaBase::SCI_SETUNDOCOLLECTION, 1L);
            view_->SendScintilla(QsciScintillaBase::SCI_SETSAVEPOINT);
            view_->SendScintilla(QsciScintillaBase::SCI_GOTOPOS, 0L);
        },
        false);
}

void TSynEdit::EditQuietly(const std::function<void()>& edits, bool reportChange) {
    const long mask = view_->SendScintilla(QsciScintillaBase::SCI_GETMODEVENTMASK);
    view_->SendScintilla(QsciScintillaBase::SCI_SETMODEVENTMASK, 0L);
    edits();
    view_->SendScintilla(QsciScintillaBase::SCI_SETMODEVENTMASK, mask);
    FinishQuietEdits(reportChange);
}

void TSynEdit::FinishQuietEdits(bool reportChange) {
    ++changeCount_;
    knownLineCount_ = view_->SendScintilla(QsciScintillaBase::SCI_GETLINECOUNT);
    Q_EMIT view_->linesChanged();
    if (reportChange) {
        changePending_ = true;
        ReportChange();
    }
}

void TSynEdit::NoteEdit(qsizetype position, int modification, qsizetype length) {
    const bool inserting = modification & QsciScintillaBase::SC_MOD_BEFOREINSERT;
    if (!inserting && !(modification & QsciScintillaBase::SC_MOD_BEFOREDELETE)) return;
    ++changeCount_;
    TakeInsertedText();
    if (AssistiveToolsListen()) {
        const int offset = TSynEditAccessible::OffsetOf(*view_, position);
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
            QAccessibleTextInsertEvent inserted(view_, edit.offset, edit.text);
            QAccessible::updateAccessibility(&inserted);
        } else {
            QAccessibleTextRemoveEvent removed(view_, edit.offset, edit.text);
            QAccessible::updateAccessibility(&removed);
        }
    }
    const long lineCount = view_->SendScintilla(QsciScintillaBase::SCI_GETLINECOUNT);
    if (lineCount != knownLineCount_) {
        knownLineCount_ = lineCount;
        Q_EMIT view_->linesChanged();
    }
    Q_EMIT view_->textChanged();
}

// While assistive technology listens, the editor keeps Scintilla's character index so that
// offsets take no count from the start of the text.
bool TSynEdit::AssistiveToolsListen() {
    if (!QAccessible::isActive()) return false;
    if (!holdsCharacterIndex_) {
        TSynEditAccessible::HoldCharacterIndex(*view_);
        holdsCharacterIndex_ = true;
    }
    return true;
}

void TSynEdit::ReportCaretToAssistiveTools() {
    if (!AssistiveToolsListen()) return;
    const int offset = TSynEditAccessible::OffsetOf(
        *view_, view_->SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS));
    if (offset == reportedCaretOffset_) return;
    reportedCaretOffset_ = offset;
    QAccessibleTextCursorEvent moved(view_, offset);
    QAccessible::updateAccessibility(&moved);
}

bool TSynEditView::event(QEvent* event) {
    const bool handled = QsciScintilla::event(event);
    owner_.ReportChange();
    return handled;
}

bool TSynEditView::viewportEvent(QEvent* event) {
    const bool handled = QsciScintilla::viewportEvent(event);
    owner_.ReportChange();
    return handled;
}

// QScintilla hands an input method the whole paragraph around the caret and counts the
// caret's place in bytes; here it gets the caret's line, at most a stretch on each side,
// counted in UTF-16 units as Qt expects.
QVariant TSynEditView::inputMethodQuery(Qt::InputMethodQuery query) const {
    switch (query) {
        case Qt::ImCursorPosition:
        case Qt::ImAnchorPosition:
        case Qt::ImSurroundingText:
        case Qt::ImCurrentSelection:
        case Qt::ImTextBeforeCursor:
        case Qt::ImTextAfterCursor:
            return owner_.CaretSurroundings(query);
        default:
            return QsciScintilla::inputMethodQuery(query);
    }
}

QVariant TSynEdit::CaretSurroundings(Qt::InputMethodQuery query) const {
    using Sci = QsciScintillaBase;
    const long caret = view_->SendScintilla(Sci::SCI_GETCURRENTPOS);
    const long anchor = view_->SendScintilla(Sci::SCI_GETANCHOR);
    if (query == Qt::ImCurrentSelection) {
        const long length = std::abs(caret - anchor);
        if (length > kMaxSelectionForInputMethod) return QString();
        return BufferToUtf16(TextRange(std::min(caret, anchor), std::max(caret, anchor)));
    }
    const long line = view_->SendScintilla(Sci::SCI_LINEFROMPOSITION, caret);
    const long lineStart = view_->SendScintilla(Sci::SCI_POSITIONFROMLINE, line);
    const long lineEnd = view_->SendScintilla(Sci::SCI_GETLINEENDPOSITION, line);
    const long before =
        view_->SendScintilla(Sci::SCI_POSITIONRELATIVE, ULong(caret), -kSurroundingBytes);
    const long after =
        view_->SendScintilla(Sci::SCI_POSITIONRELATIVE, ULong(caret), kSurroundingBytes);
    const long from =
        caret - lineStart <= kSurroundingBytes ? lineStart : std::max(before, lineStart);
    const long to =
        lineEnd - caret <= kSurroundingBytes || after <= 0 ? lineEnd : std::min(after, lineEnd);
    const auto unitsTo = [&](long position) {
        return int(view_->SendScintilla(Sci::SCI_COUNTCODEUNITS, ULong(from),
                                        std::clamp(position, from, to)));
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
    EditQuietly([this] { view_->undo(); }, true);
}

void TSynEdit::Redo() {
    EditQuietly([this] { view_->redo(); }, true);
}

// The component's own copy turns NUL bytes into blanks; the selection is taken here instead.
// A column selection ends with a line break, as the component writes it.
void TSynEdit::CopyToClipboard() {
    QByteArray selected = SelectedBytes();
    if (selected.isEmpty()) return;
    const bool rectangular = view_->SendScintilla(QsciScintillaBase::SCI_SELECTIONISRECTANGLE) != 0;
    if (rectangular) selected += BufferBreak();
    QApplication::clipboard()->setMimeData(view_->toMimeData(selected, rectangular));
}

void TSynEdit::CutToClipboard() {
    if (view_->SendScintilla(QsciScintillaBase::SCI_GETSELECTIONEMPTY) != 0) return;
    CopyToClipboard();
    view_->SendScintilla(QsciScintillaBase::SCI_CLEAR);
    ReportChange();
}

// The component's own paste would stop at a NUL byte and blank it on the way; the bytes are
// inserted here instead, a column as a column.
void TSynEdit::PasteFromClipboard() {
    const QMimeData* source = QApplication::clipboard()->mimeData();
    if (!source || !view_->canInsertFromMimeData(source)) return;
    bool rectangular = false;
    const QByteArray bytes = WithBreak(view_->fromMimeData(source, rectangular), BufferBreak());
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
            view_->beginUndoAction();
            const QList<TByteRange> ranges = SelectionRanges();
            for (auto range = ranges.crbegin(); range != ranges.crend(); ++range)
                view_->SendScintilla(QsciScintillaBase::SCI_DELETERANGE, ULong(range->start),
                                     long(range->Length()));
            const long start = view_->SendScintilla(QsciScintillaBase::SCI_GETSELECTIONNCARET, 0L);
            const long firstLine =
                view_->SendScintilla(QsciScintillaBase::SCI_LINEFROMPOSITION, ULong(start));
            const long column =
                view_->SendScintilla(QsciScintillaBase::SCI_GETCOLUMN, ULong(start));
            for (qsizetype i = 0; i < lines.size(); ++i) {
                const long line = firstLine + long(i);
                if (line >= view_->SendScintilla(QsciScintillaBase::SCI_GETLINECOUNT)) {
                    const long end = view_->SendScintilla(QsciScintillaBase::SCI_GETLENGTH);
                    view_->SendScintilla(QsciScintillaBase::SCI_SETTARGETRANGE, ULong(end), end);
                    view_->SendScintilla(QsciScintillaBase::SCI_REPLACETARGET,
                                         uintptr_t(BufferBreak().size()), BufferBreak().data());
                }
                const long at =
                    view_->SendScintilla(QsciScintillaBase::SCI_FINDCOLUMN, ULong(line), column);
                const QByteArray piece =
                    QByteArray(
                        std::max(0L, column - view_->SendScintilla(QsciScintillaBase::SCI_GETCOLUMN,
                                                                   ULong(at))),
                        ' ') +
                    lines[i].toByteArray();
                view_->SendScintilla(QsciScintillaBase::SCI_SETTARGETRANGE, ULong(at), long(at));
                view_->SendScintilla(QsciScintillaBase::SCI_REPLACETARGET, uintptr_t(piece.size()),
                                     piece.constData());
                caret = at + piece.size();
            }
            view_->endUndoAction();
        },
        true);
    view_->SendScintilla(QsciScintillaBase::SCI_SETEMPTYSELECTION, ULong(caret));
    view_->SendScintilla(QsciScintillaBase::SCI_SCROLLCARET);
}

namespace {
// The selection's exact bytes, for pastes within the program; other programs read the text.
const QString kBufferBytesFormat = QStringLiteral("application/x-kestrapad-buffer");
}  // namespace

// Copy, cut and drags hand out the buffer's bytes as their UTF-16 view, so NUL and bytes
// that are not UTF-8 come back unchanged; the component's own column-mode marker stays.
QMimeData* TSynEditView::toMimeData(const QByteArray& text, bool rectangular) const {
    QMimeData* mime = QsciScintilla::toMimeData(text, rectangular);
    mime->setText(BufferToUtf16(text));
    mime->setData(kBufferBytesFormat, text);
    return mime;
}

QByteArray TSynEditView::fromMimeData(const QMimeData* source, bool& rectangular) const {
    const QByteArray fallback = QsciScintilla::fromMimeData(source, rectangular);
    if (source->hasFormat(kBufferBytesFormat)) return source->data(kBufferBytesFormat);
    return source->hasText() ? Utf16ToBuffer(source->text()) : fallback;
}

void TSynEdit::CollapseSelectionToEnd() {
    const long last = view_->SendScintilla(QsciScintillaBase::SCI_GETSELECTIONS) - 1;
    view_->SendScintilla(QsciScintillaBase::SCI_SETEMPTYSELECTION,
                         view_->SendScintilla(QsciScintillaBase::SCI_GETSELECTIONNCARET, last));
}

void TSynEdit::SetOptions(TSynEditorOptions options) {
    options_ = options;
    const bool special = options.testFlag(eoShowSpecialChars);
    view_->setWhitespaceVisibility(special ? QsciScintilla::WsVisible : QsciScintilla::WsInvisible);
    view_->setEolVisibility(special);
    view_->SendScintilla(QsciScintillaBase::SCI_SETMOUSESELECTIONRECTANGULARSWITCH,
                         options.testFlag(eoAltSetsColumnMode) ? 1L : 0L);
}

void TSynEdit::SetRightEdge(int column) {
    view_->setEdgeMode(column > 0 ? QsciScintilla::EdgeLine : QsciScintilla::EdgeNone);
    if (column > 0) view_->setEdgeColumn(column);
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
        const int digits =
            gutterAutoSize_ ? std::max(2, int(QString::number(view_->lines()).size())) : 4;
        numberWidth = QFontMetrics(font_).horizontalAdvance(QString(digits + 1, QLatin1Char('9')));
    }
    if (view_->marginWidth(kLineNumberMargin) != numberWidth)
        view_->setMarginWidth(kLineNumberMargin, numberWidth);
    const int bookmarkWidth = gutterVisible_ ? bookmarkPictureWidth_ + 4 : 0;
    if (view_->marginWidth(kBookmarkMargin) != bookmarkWidth)
        view_->setMarginWidth(kBookmarkMargin, bookmarkWidth);
}

void TSynEdit::SetActiveLineColor(const QColor& color) {
    activeLineColor_ = color;
    view_->setCaretLineVisible(color.isValid());
    if (color.isValid()) view_->setCaretLineBackgroundColor(color);
}

void TSynEdit::SetEditorFont(const QFont& font) {
    font_ = font;
    ApplyFont();
    DefineBookmarkPictures();
    ApplyGutter();
}

// The pictures follow the line height, so zooming keeps the digits readable.
void TSynEdit::DefineBookmarkPictures() {
    const int height = LineHeight();
    for (unsigned k = 0; k < kBookmarkCount; ++k) {
        const QImage picture = BookmarkPicture(int(k), height);
        view_->markerDefine(picture, int(k));
        bookmarkPictureWidth_ = picture.width();
    }
}

int TSynEdit::LineHeight() const {
    return int(view_->SendScintilla(QsciScintillaBase::SCI_TEXTHEIGHT, 0UL));
}

int TSynEdit::GutterWidth() const {
    return view_->marginWidth(kLineNumberMargin) + view_->marginWidth(kBookmarkMargin);
}

void TSynEdit::SetBookmark(unsigned number, int column, int line) {
    if (number >= kBookmarkCount || line < 1 || line > Lines().Count()) return;
    int& handle = bookmarkHandles_[number];
    if (handle >= 0) view_->SendScintilla(QsciScintillaBase::SCI_MARKERDELETEHANDLE, ULong(handle));
    handle =
        int(view_->SendScintilla(QsciScintillaBase::SCI_MARKERADD, ULong(line - 1), long(number)));
    bookmarkColumns_[number] = std::max(1, column);
}

bool TSynEdit::GetBookmark(unsigned number, int& column, int& line) const {
    if (number >= kBookmarkCount || bookmarkHandles_[number] < 0) return false;
    const long index = view_->SendScintilla(QsciScintillaBase::SCI_MARKERLINEFROMHANDLE,
                                            ULong(bookmarkHandles_[number]));
    if (index < 0) return false;
    line = int(index) + 1;
    column = bookmarkColumns_[number];
    return true;
}

void TSynEdit::GotoBookmark(unsigned number) {
    int column = 0, line = 0;
    if (!GetBookmark(number, column, line)) return;
    const long shownLine =
        view_->SendScintilla(QsciScintillaBase::SCI_VISIBLEFROMDOCLINE, ULong(line - 1));
    const long top = view_->SendScintilla(QsciScintillaBase::SCI_GETFIRSTVISIBLELINE);
    const long shown = view_->SendScintilla(QsciScintillaBase::SCI_LINESONSCREEN);
    view_->SendScintilla(QsciScintillaBase::SCI_SETEMPTYSELECTION, ULong(PositionOf(line, column)));
    if (shownLine < top || shownLine >= top + shown)
        view_->SendScintilla(QsciScintillaBase::SCI_SETFIRSTVISIBLELINE,
                             ULong(std::max(0L, shownLine - shown / 2)));
    view_->SendScintilla(QsciScintillaBase::SCI_SCROLLCARET);
    view_->SendScintilla(QsciScintillaBase::SCI_CHOOSECARETX);
}

int TSynEdit::TopLine() const {
    const long top = view_->SendScintilla(QsciScintillaBase::SCI_GETFIRSTVISIBLELINE);
    return int(view_->SendScintilla(QsciScintillaBase::SCI_DOCLINEFROMVISIBLE, ULong(top))) + 1;
}

int TSynEdit::LinesInWindow() const {
    return int(view_->SendScintilla(QsciScintillaBase::SCI_LINESONSCREEN));
}

// Without a lexer all text is in style 0, which QsciScintilla's font covers. A lexer's
// styles each carry a font of their own, so every style number gets the editor's.
void TSynEdit::ApplyFont() {
    if (lexer_) {
        for (int style = 0; style <= QsciScintillaBase::STYLE_MAX; ++style)
            lexer_->setFont(font_, style);
    } else {
        view_->setFont(font_);
    }
    view_->setMarginsFont(font_);
}

void TSynEdit::SetHighlighter(const TSynHighlighter* highlighter) {
    if (highlighter == highlighter_) return;
    highlighter_ = highlighter;
    std::unique_ptr<QsciLexer> previous = std::move(lexer_);
    lexer_.reset(highlighter ? highlighter->CreateLexer() : nullptr);
    attachingLexer_ = true;
    view_->setLexer(lexer_.get());
    attachingLexer_ = false;
    if (lexer_) {
        view_->SendScintilla(QsciScintillaBase::SCI_SETPROPERTY, "fold",
                             "0");  // no fold margin: no fold levels to compute
    } else {
        view_->SendScintilla(QsciScintillaBase::SCI_CLEARDOCUMENTSTYLE);  // the old lexer's styles
                                                                          // would stay on the text
    }
    previous.reset();
    // A jump far into a large highlighted file would otherwise style all text before it
    // while the window waits; this way a paint styles a slice and idle time the rest.
    // Without a lexer nothing ever styles the text, so idle styling would never finish and
    // its timer would keep the processor busy for as long as the editor lives.
    view_->SendScintilla(QsciScintillaBase::SCI_SETIDLESTYLING,
                         lexer_ ? QsciScintillaBase::SC_IDLESTYLING_TOVISIBLE
                                : QsciScintillaBase::SC_IDLESTYLING_NONE);
    ApplyFont();
    // Nothing counts as styled yet, so the next paint styles what it shows with the new
    // lexer; otherwise the text would keep style 0 until it is edited.
    if (lexer_) view_->SendScintilla(QsciScintillaBase::SCI_STARTSTYLING, 0L, 0L);
}

// Attaching a lexer would style the whole document at once, which takes seconds for a
// large file; instead Scintilla styles the text that is shown as it paints it.
void TSynEditView::recolor(int start, int end) {
    if (owner_.attachingLexer_) return;
    QsciScintilla::recolor(start, end);
}

void TSynEdit::SetWordWrap(bool wrap) {
    const QsciScintilla::WrapMode mode = wrap ? QsciScintilla::WrapWord : QsciScintilla::WrapNone;
    if (view_->wrapMode() != mode) view_->setWrapMode(mode);
}

int TSynEdit::CaretY() const {
    const long pos = view_->SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS);
    return int(view_->SendScintilla(QsciScintillaBase::SCI_LINEFROMPOSITION, pos)) + 1;
}

// Counting the characters of a long line costs time proportional to the line, so the
// result is kept until the caret moves or the text changes.
int TSynEdit::CaretX() const {
    const long pos = view_->SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS);
    if (pos == cachedCaretPos_ && changeCount_ == cachedChangeCount_) return cachedCaretX_;
    const long line = view_->SendScintilla(QsciScintillaBase::SCI_LINEFROMPOSITION, pos);
    const long lineStart = view_->SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, line);
    cachedCaretX_ =
        int(view_->SendScintilla(QsciScintillaBase::SCI_COUNTCODEUNITS, lineStart, pos)) + 1;
    cachedCaretPos_ = pos;
    cachedChangeCount_ = changeCount_;
    return cachedCaretX_;
}

void TSynEditView::contextMenuEvent(QContextMenuEvent* event) {
    if (!owner_.popupMenu_) return QsciScintilla::contextMenuEvent(event);
    owner_.popupMenu_->popup(event->globalPos());
    event->accept();
}

void TSynEditView::keyPressEvent(QKeyEvent* event) {
    const bool plainTab = (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab) &&
                          !(event->modifiers() & Qt::ControlModifier);
    if (plainTab && !owner_.wantTabs_) return QWidget::keyPressEvent(event);
    QsciScintilla::keyPressEvent(event);
}

// Files dragged from a file manager are the window's to open, not text to insert.
void TSynEditView::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData()->hasUrls()) return event->ignore();
    QsciScintilla::dragEnterEvent(event);
}

void TSynEdit::SetCaretXY(int line, int column) {
    view_->SendScintilla(QsciScintillaBase::SCI_GOTOPOS, ULong(PositionOf(line, column)));
    view_->SendScintilla(QsciScintillaBase::SCI_CHOOSECARETX);
}

// Counted in long: a line of INT_MIN must not wrap around.
long TSynEdit::PositionOf(int line, int column) const {
    const long lastLine = view_->SendScintilla(QsciScintillaBase::SCI_GETLINECOUNT) - 1;
    const auto lineIndex = ULong(std::clamp<long>(long(line) - 1, 0, lastLine));
    const long start = view_->SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, lineIndex);
    const long end = view_->SendScintilla(QsciScintillaBase::SCI_GETLINEENDPOSITION, lineIndex);
    const long units =
        view_->SendScintilla(QsciScintillaBase::SCI_COUNTCODEUNITS, ULong(start), end);
    if (long(column) - 1 >= units) return end;
    return view_->SendScintilla(QsciScintillaBase::SCI_POSITIONRELATIVECODEUNITS, ULong(start),
                                std::max(0L, long(column) - 1));
}

qsizetype TSynEdit::LineStart(int line) const {
    return qsizetype(
        view_->SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, ULong(line - 1)));
}

QByteArrayView TSynEdit::LineView(int line) const {
    if (line < 1 || line > int(view_->SendScintilla(QsciScintillaBase::SCI_GETLINECOUNT)))
        return {};
    const qsizetype start = LineStart(line);
    const auto end =
        qsizetype(view_->SendScintilla(QsciScintillaBase::SCI_GETLINEENDPOSITION, ULong(line - 1)));
    return TextView().sliced(start, end - start);
}

QByteArrayView TSynEdit::BufferBreak() const {
    return QByteArrayView(BufferLineBreak(lines_.LineBreakStyle()));
}

QList<TByteRange> TSynEdit::SelectionRanges() const {
    QList<TByteRange> ranges;
    const long count = view_->SendScintilla(QsciScintillaBase::SCI_GETSELECTIONS);
    for (long i = 0; i < count; ++i) {
        ranges.append(
            {qsizetype(view_->SendScintilla(QsciScintillaBase::SCI_GETSELECTIONNSTART, ULong(i))),
             qsizetype(view_->SendScintilla(QsciScintillaBase::SCI_GETSELECTIONNEND, ULong(i)))});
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
            view_->beginUndoAction();
            for (qsizetype i = 0; i < ranges.size(); ++i) {
                const qsizetype start = ranges[i].start + shift;
                view_->SendScintilla(QsciScintillaBase::SCI_SETTARGETRANGE, ULong(start),
                                     long(ranges[i].end + shift));
                view_->SendScintilla(QsciScintillaBase::SCI_REPLACETARGET,
                                     uintptr_t(pieces[i].size()),
                                     pieces[i].isEmpty() ? "" : pieces[i].data());
                carets.append(start + pieces[i].size());
                shift += pieces[i].size() - ranges[i].Length();
            }
            view_->endUndoAction();
        },
        true);
    view_->SendScintilla(QsciScintillaBase::SCI_SETSELECTION, ULong(carets.front()),
                         long(carets.front()));
    for (qsizetype i = 1; i < carets.size(); ++i)
        view_->SendScintilla(QsciScintillaBase::SCI_ADDSELECTION, ULong(carets[i]),
                             long(carets[i]));
    view_->SendScintilla(QsciScintillaBase::SCI_SCROLLCARET);
}

void TSynEdit::DeleteRanges(const QList<TByteRange>& ranges) {
    const int line = CaretY();
    const int column = CaretX();
    if (!ranges.isEmpty()) {
        EditQuietly(
            [&] {
                view_->beginUndoAction();
                for (auto range = ranges.crbegin(); range != ranges.crend(); ++range)
                    view_->SendScintilla(QsciScintillaBase::SCI_DELETERANGE, ULong(range->start),
                                         long(range->Length()));
                view_->endUndoAction();
            },
            true);
    }
    SetCaretXY(line, column);
}

// The component goes first, while this editor is whole: its last events still report to it.
TSynEdit::~TSynEdit() {
    delete view_;
}

bool TSynEdit::WordWrap() const {
    return view_->wrapMode() != QsciScintilla::WrapNone;
}

bool TSynEdit::InsertMode() const {
    return !view_->overwriteMode();
}

void TSynEdit::SetInsertMode(bool insert) {
    view_->setOverwriteMode(!insert);
}

int TSynEdit::TabWidth() const {
    return view_->tabWidth();
}

void TSynEdit::SetTabWidth(int width) {
    view_->setTabWidth(width);
}

bool TSynEdit::CanUndo() const {
    return view_->isUndoAvailable();
}

void TSynEdit::SelectAll() {
    view_->selectAll();
}

qsizetype TSynEdit::Length() const {
    return qsizetype(view_->SendScintilla(QsciScintillaBase::SCI_GETLENGTH));
}

qsizetype TSynEdit::CaretPosition() const {
    return qsizetype(view_->SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS));
}

void TSynEdit::SetCaretPosition(qsizetype position) {
    view_->SendScintilla(QsciScintillaBase::SCI_GOTOPOS, ULong(position));
}

void TSynEdit::SetSelection(qsizetype anchor, qsizetype caret) {
    view_->SendScintilla(QsciScintillaBase::SCI_SETSEL, ULong(anchor), long(caret));
}

void TSynEdit::SetColumnSelection(qsizetype anchor, qsizetype caret) {
    view_->SendScintilla(QsciScintillaBase::SCI_SETSELECTIONMODE,
                         QsciScintillaBase::SC_SEL_RECTANGLE);
    view_->SendScintilla(QsciScintillaBase::SCI_SETRECTANGULARSELECTIONANCHOR, ULong(anchor));
    view_->SendScintilla(QsciScintillaBase::SCI_SETRECTANGULARSELECTIONCARET, ULong(caret));
}

bool TSynEdit::SelectionEmpty() const {
    return view_->SendScintilla(QsciScintillaBase::SCI_GETSELECTIONEMPTY) != 0;
}

int TSynEdit::SelectionCount() const {
    return int(view_->SendScintilla(QsciScintillaBase::SCI_GETSELECTIONS));
}

bool TSynEdit::SelectionIsColumn() const {
    return view_->SendScintilla(QsciScintillaBase::SCI_SELECTIONISRECTANGLE) != 0;
}

int TSynEdit::StyleAt(qsizetype position) const {
    return int(view_->SendScintilla(QsciScintillaBase::SCI_GETSTYLEAT, ULong(position)));
}

// Scintilla colours are 0xBBGGRR.
QColor TSynEdit::StyleForeground(int style) const {
    const long bgr = view_->SendScintilla(QsciScintillaBase::SCI_STYLEGETFORE, ULong(style));
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

QString TSynEdit::StyleFontName(int style) const {
    char name[256] = {};
    view_->SendScintilla(QsciScintillaBase::SCI_STYLEGETFONT, ULong(style),
                         static_cast<void*>(name));
    return QString::fromUtf8(name);
}

int TSynEdit::StyleFontSizeHundredths(int style) const {
    return int(view_->SendScintilla(QsciScintillaBase::SCI_STYLEGETSIZEFRACTIONAL, ULong(style)));
}

qsizetype TSynEdit::StyledEnd() const {
    return qsizetype(view_->SendScintilla(QsciScintillaBase::SCI_GETENDSTYLED));
}

void TSynEdit::StyleAll() {
    view_->SendScintilla(QsciScintillaBase::SCI_COLOURISE, 0UL, -1L);
}

int TSynEdit::Magnification() const {
    return int(view_->SendScintilla(QsciScintillaBase::SCI_GETZOOM));
}

void TSynEdit::SetMagnification(int points) {
    view_->SendScintilla(QsciScintillaBase::SCI_SETZOOM, ULong(points));
}

void TSynEdit::PaintNow() {
    view_->viewport()->repaint();
}

const QObject* TSynEdit::Lexer() const {
    return lexer_.get();
}

bool TSynEdit::event(QEvent* event) {
    switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::InputMethod: {
            // A key the text does not take comes back up here; it goes on to the window.
            if (forwardingKey_) return QWidget::event(event);
            forwardingKey_ = true;
            const bool taken = QCoreApplication::sendEvent(view_, event);
            forwardingKey_ = false;
            return taken;
        }
        default:
            return QWidget::event(event);
    }
}
