/*
 * Answers Qt's accessibility text and editable-text questions for a Scintilla editor by turning
 * each UTF-16 offset into a byte position, and back, through Scintilla's line character index,
 * then sending the matching Scintilla message. The constructor has Scintilla keep that index
 * before any conversion, since OffsetOf and PositionOf read it. Selection, caret, text, geometry
 * and edit calls all pass through Position and Offset. Boundary questions go through Piece;
 * textBeforeOffset and textAfterOffset call it twice to step to the neighbouring piece, and words
 * and sentences are found with QTextBoundaryFinder over one line's text.
 */
#include "platform/editor/SynEditAccessible.h"

#include <QTextBoundaryFinder>

#include <algorithm>

#include "core/Utf16View.h"

namespace {

using Sci = QsciScintillaBase;
using ULong = unsigned long;

// The long result carries a position, count or flag depending on the message; unused arguments
// default to zero.
long Send(Sci& editor, unsigned int message, ULong wParam = 0, long lParam = 0) {
    return editor.SendScintilla(message, wParam, lParam);
}

// The view points straight into the editor's buffer, so callers decode it at once, before anything
// edits the text.
QByteArrayView Bytes(Sci& editor, qsizetype start, qsizetype end) {
    // An empty or reversed range gives an empty view without asking Scintilla.
    if (end <= start) return {};
    const auto* bytes = reinterpret_cast<const char*>(
        editor.SendScintilla(Sci::SCI_GETRANGEPOINTER, ULong(start), long(end - start)));
    return QByteArrayView(bytes, end - start);
}

// Only sentence and word types reach here from Piece; anything but a sentence is searched as
// words.
QTextBoundaryFinder::BoundaryType FinderType(QAccessible::TextBoundaryType type) {
    return type == QAccessible::SentenceBoundary ? QTextBoundaryFinder::Sentence
                                                 : QTextBoundaryFinder::Word;
}

}  // namespace

TSynEditAccessible::TSynEditAccessible(QsciScintillaBase* editor)
    : QAccessibleWidget(editor, QAccessible::EditableText) {
    // The index must exist before any offset is converted, since OffsetOf and PositionOf read it
    // per line.
    HoldCharacterIndex(*editor);
}

// Scintilla keeps the index up to date with every edit from then on; it goes with the
// editor's document.
void TSynEditAccessible::HoldCharacterIndex(QsciScintillaBase& editor) {
    // It is asked for only when the document does not already keep a UTF-16 index.
    if (Send(editor, Sci::SCI_GETLINECHARACTERINDEX) & Sci::SC_LINECHARACTERINDEX_UTF16) return;
    Send(editor, Sci::SCI_ALLOCATELINECHARACTERINDEX, Sci::SC_LINECHARACTERINDEX_UTF16);
}

int TSynEditAccessible::OffsetOf(QsciScintillaBase& editor, qsizetype position) {
    const long line = Send(editor, Sci::SCI_LINEFROMPOSITION, ULong(position));
    const long lineStart = Send(editor, Sci::SCI_POSITIONFROMLINE, ULong(line));
    const long lineOffset =
        Send(editor, Sci::SCI_INDEXPOSITIONFROMLINE, ULong(line), Sci::SC_LINECHARACTERINDEX_UTF16);
    return int(lineOffset +
               Send(editor, Sci::SCI_COUNTCODEUNITS, ULong(lineStart), long(position)));
}

// Reverse of OffsetOf: find the line from the index, then step the remaining units from its start.
// Offset 8 above is 3 units past index 5, which gives byte 10.
qsizetype TSynEditAccessible::PositionOf(QsciScintillaBase& editor, int offset) {
    const long length = Send(editor, Sci::SCI_GETLENGTH);
    // Zero or negative offsets map to the start without querying the index.
    if (offset <= 0) return 0;
    const long line = Send(editor, Sci::SCI_LINEFROMINDEXPOSITION, ULong(offset),
                           Sci::SC_LINECHARACTERINDEX_UTF16);
    const long lineStart = Send(editor, Sci::SCI_POSITIONFROMLINE, ULong(line));
    const long lineOffset =
        Send(editor, Sci::SCI_INDEXPOSITIONFROMLINE, ULong(line), Sci::SC_LINECHARACTERINDEX_UTF16);
    const long position = Send(editor, Sci::SCI_POSITIONRELATIVECODEUNITS, ULong(lineStart),
                               long(offset - lineOffset));
    // A negative answer is taken as past the end; every result is capped at the length, so offsets
    // beyond characterCount() map to the end of the text.
    return position < 0 ? length : std::min(position, length);
}

// The widget is the editor handed to the constructor, so the cast holds.
QsciScintillaBase& TSynEditAccessible::Editor() const {
    return *static_cast<Sci*>(widget());
}

QAccessible::State TSynEditAccessible::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    state.selectableText = true;
    state.multiLine = true;
    // Read on every call, so the state follows read-only changes made to the editor at any time.
    const bool readOnly = Send(Editor(), Sci::SCI_GETREADONLY) != 0;
    state.readOnly = readOnly;
    state.editable = !readOnly;
    return state;
}

void* TSynEditAccessible::interface_cast(QAccessible::InterfaceType type) {
    // Each base is cast separately because, with several bases, their subobjects sit at different
    // addresses.
    if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    if (type == QAccessible::EditableTextInterface)
        return static_cast<QAccessibleEditableTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

void TSynEditAccessible::selection(int selectionIndex, int* startOffset, int* endOffset) const {
    *startOffset = *endOffset = 0;
    // Both outputs were zeroed first, so an out-of-range index reports 0 and 0.
    if (selectionIndex < 0 || selectionIndex >= selectionCount()) return;
    const auto index = ULong(selectionIndex);
    *startOffset = Offset(Send(Editor(), Sci::SCI_GETSELECTIONNSTART, index));
    *endOffset = Offset(Send(Editor(), Sci::SCI_GETSELECTIONNEND, index));
}

int TSynEditAccessible::selectionCount() const {
    // When every range is empty, which includes a lone caret, no selection is reported; otherwise
    // every range Scintilla holds counts, empty ones included.
    return Send(Editor(), Sci::SCI_GETSELECTIONEMPTY) ? 0
                                                      : int(Send(Editor(), Sci::SCI_GETSELECTIONS));
}

void TSynEditAccessible::addSelection(int startOffset, int endOffset) {
    // Only the main selection is set, so adding one replaces what was selected.
    setSelection(0, startOffset, endOffset);
}

void TSynEditAccessible::removeSelection(int selectionIndex) {
    // Collapses the selection onto the caret; other indices are ignored.
    if (selectionIndex == 0)
        Send(Editor(), Sci::SCI_SETEMPTYSELECTION, ULong(Send(Editor(), Sci::SCI_GETCURRENTPOS)));
}

void TSynEditAccessible::setSelection(int selectionIndex, int startOffset, int endOffset) {
    if (selectionIndex != 0) return;
    // Caret at the end offset and anchor at the start; indices other than 0 change nothing.
    Send(Editor(), Sci::SCI_SETSELECTION, ULong(Position(endOffset)), long(Position(startOffset)));
}

int TSynEditAccessible::cursorPosition() const {
    return Offset(Send(Editor(), Sci::SCI_GETCURRENTPOS));
}

void TSynEditAccessible::setCursorPosition(int position) {
    // SCI_GOTOPOS also drops any selection and scrolls the caret into view.
    Send(Editor(), Sci::SCI_GOTOPOS, ULong(Position(position)));
}

QString TSynEditAccessible::text(int startOffset, int endOffset) const {
    // A reversed range gives an empty string, because Bytes returns an empty view.
    return BufferToUtf16(Bytes(Editor(), Position(startOffset), Position(endOffset)));
}

int TSynEditAccessible::characterCount() const {
    // The offset of the buffer's end is the UTF-16 length of the whole text, found from the last
    // line alone.
    return Offset(Send(Editor(), Sci::SCI_GETLENGTH));
}

void TSynEditAccessible::LineAround(int offset, int* start, int* end) const {
    // The end comes from SCI_GETLINEENDPOSITION, which stops before the line break.
    const long line = Send(Editor(), Sci::SCI_LINEFROMPOSITION, ULong(Position(offset)));
    *start = Offset(Send(Editor(), Sci::SCI_POSITIONFROMLINE, ULong(line)));
    *end = Offset(Send(Editor(), Sci::SCI_GETLINEENDPOSITION, ULong(line)));
}

// The piece of the given kind that holds `offset`. A line includes its break, as Qt's own
// text widgets count it; words and sentences are looked for within their line.
QString TSynEditAccessible::Piece(int offset, QAccessible::TextBoundaryType type, int* start,
                                  int* end) const {
    const int count = characterCount();
    // Out-of-range offsets are pinned to the text, so a question past the end answers about its
    // end.
    offset = std::clamp(offset, 0, count);
    switch (type) {
        case QAccessible::NoBoundary:
            *start = 0;
            *end = count;
            break;
        case QAccessible::CharBoundary:
            *start = offset;
            *end = Offset(Send(Editor(), Sci::SCI_POSITIONAFTER, ULong(Position(offset))));
            break;
        case QAccessible::LineBoundary:
        case QAccessible::ParagraphBoundary: {
            // Paragraphs are answered as lines. The end is the next line's start, so the break is
            // included; past the last line that start is the end of the text.
            const long line = Send(Editor(), Sci::SCI_LINEFROMPOSITION, ULong(Position(offset)));
            *start = Offset(Send(Editor(), Sci::SCI_POSITIONFROMLINE, ULong(line)));
            *end = Offset(Send(Editor(), Sci::SCI_POSITIONFROMLINE, ULong(line + 1)));
            break;
        }
        case QAccessible::WordBoundary:
        case QAccessible::SentenceBoundary: {
            int lineStart = 0;
            int lineEnd = 0;
            // Only this line's text is searched, so the cost does not grow with the document.
            LineAround(offset, &lineStart, &lineEnd);
            const QString line = text(lineStart, lineEnd);
            QTextBoundaryFinder finder(FinderType(type), line);
            // The cap matters when the offset sits on the line break, which lies past the line's
            // text.
            finder.setPosition(std::min(offset - lineStart, int(line.size())));
            // Example: in "foo bar", offset 5 is inside "bar", so the finder steps back to 4 and
            // then forward to 7, giving [4, 7). Offset 3 is already a boundary, giving the space
            // [3, 4).
            if (!finder.isAtBoundary()) finder.toPreviousBoundary();
            // A failed step back leaves a negative position, taken as the line start.
            const qsizetype from = std::max<qsizetype>(finder.position(), 0);
            const qsizetype to = finder.toNextBoundary();
            *start = lineStart + int(from);
            *end = lineStart + int(to < 0 ? line.size() : to);
            break;
        }
    }
    return text(*start, *end);
}

QString TSynEditAccessible::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                         int* startOffset, int* endOffset) const {
    return Piece(offset, boundaryType, startOffset, endOffset);
}

QString TSynEditAccessible::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                             int* startOffset, int* endOffset) const {
    int start = 0;
    int end = 0;
    Piece(offset, boundaryType, &start, &end);
    // A piece starting at offset 0 has nothing before it, so the answer is an empty range at 0.
    if (start <= 0) {
        *startOffset = *endOffset = 0;
        return {};
    }
    // The piece holding the character just before this one's start. Example: a line starting at
    // offset 10 looks up offset 9, the previous line with its break.
    return Piece(start - 1, boundaryType, startOffset, endOffset);
}

QString TSynEditAccessible::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                            int* startOffset, int* endOffset) const {
    int start = 0;
    int end = 0;
    Piece(offset, boundaryType, &start, &end);
    const int count = characterCount();
    // A piece reaching the end of the text has nothing after it, so the answer is an empty range
    // at the end.
    if (end >= count) {
        *startOffset = *endOffset = count;
        return {};
    }
    return Piece(end, boundaryType, startOffset, endOffset);
}

QRect TSynEditAccessible::characterRect(int offset) const {
    const qsizetype position = Position(offset);
    const auto x = int(Send(Editor(), Sci::SCI_POINTXFROMPOSITION, 0, long(position)));
    const auto y = int(Send(Editor(), Sci::SCI_POINTYFROMPOSITION, 0, long(position)));
    const long after = Send(Editor(), Sci::SCI_POSITIONAFTER, ULong(position));
    const auto afterX = int(Send(Editor(), Sci::SCI_POINTXFROMPOSITION, 0, after));
    const long line = Send(Editor(), Sci::SCI_LINEFROMPOSITION, ULong(position));
    const auto height = int(Send(Editor(), Sci::SCI_TEXTHEIGHT, ULong(line)));
    // The width runs to the next character's x; it is at least 1, so a character drawn with no
    // width still gets a box.
    const QRect local(x, y, std::max(afterX - x, 1), height);
    // Scintilla's points are relative to the viewport, so the box is mapped from there to the
    // screen.
    return QRect(Editor().viewport()->mapToGlobal(local.topLeft()), local.size());
}

int TSynEditAccessible::offsetAtPoint(const QPoint& point) const {
    const QPoint local = Editor().viewport()->mapFromGlobal(point);
    const long position =
        Send(Editor(), Sci::SCI_POSITIONFROMPOINTCLOSE, ULong(local.x()), long(local.y()));
    // -1 means the point is not close to any character.
    return position < 0 ? -1 : Offset(position);
}

void TSynEditAccessible::scrollToSubstring(int startIndex, int endIndex) {
    // The start is the primary position, so it is kept in view when the whole range does not fit.
    Send(Editor(), Sci::SCI_SCROLLRANGE, ULong(Position(endIndex)), long(Position(startIndex)));
}

// The editor reports no text attributes; the run is the character asked about.
QString TSynEditAccessible::attributes(int offset, int* startOffset, int* endOffset) const {
    *startOffset = offset;
    *endOffset = std::min(offset + 1, characterCount());
    return {};
}

void TSynEditAccessible::deleteText(int startOffset, int endOffset) {
    // Deleting and inserting are both replacements, so every edit takes the same path.
    replaceText(startOffset, endOffset, QString());
}

void TSynEditAccessible::insertText(int offset, const QString& text) {
    replaceText(offset, offset, text);
}

void TSynEditAccessible::replaceText(int startOffset, int endOffset, const QString& text) {
    // The text is encoded before the range is set, and the replacement is passed with its length.
    const QByteArray bytes = Utf16ToBuffer(text);
    Send(Editor(), Sci::SCI_SETTARGETRANGE, ULong(Position(startOffset)),
         long(Position(endOffset)));
    Editor().SendScintilla(Sci::SCI_REPLACETARGET, ULong(bytes.size()), bytes.constData());
}
