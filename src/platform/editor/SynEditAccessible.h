#pragma once
// The editor as assistive technology sees it: its text in UTF-16 offsets, as Qt's text
// interfaces count them. Offsets and buffer positions convert through Scintilla's line
// character index, so the cost depends on the length of one line, never on how far into the
// text the caret is. Lines, words and characters are found within the line that holds them;
// no question reads the whole text unless it asks for all of it.

#include <Qsci/qsciscintillabase.h>

#include <QAccessibleWidget>

class TSynEditAccessible : public QAccessibleWidget,
                           public QAccessibleTextInterface,
                           public QAccessibleEditableTextInterface {
  public:
    explicit TSynEditAccessible(QsciScintillaBase* editor);

    // Makes Scintilla keep the line character index, which offsets are converted through.
    static void HoldCharacterIndex(QsciScintillaBase& editor);
    static int OffsetOf(QsciScintillaBase& editor, qsizetype position);
    static qsizetype PositionOf(QsciScintillaBase& editor, int offset);

    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int startOffset, int endOffset) const override;
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                             int* startOffset, int* endOffset) const override;
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                            int* startOffset, int* endOffset) const override;
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                         int* endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

    void deleteText(int startOffset, int endOffset) override;
    void insertText(int offset, const QString& text) override;
    void replaceText(int startOffset, int endOffset, const QString& text) override;

  private:
    QsciScintillaBase& Editor() const;
    qsizetype Position(int offset) const { return PositionOf(Editor(), offset); }
    int Offset(qsizetype position) const { return OffsetOf(Editor(), position); }
    // The line around `offset`, as offsets; the end leaves out the line break.
    void LineAround(int offset, int* start, int* end) const;
    QString Piece(int offset, QAccessible::TextBoundaryType type, int* start, int* end) const;
};
