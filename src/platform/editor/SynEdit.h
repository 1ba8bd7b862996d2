#pragma once
// TSynEdit: the editor component of a tab, a QsciScintilla in UTF-8 mode. The document
// lives in Scintilla's byte buffer; bytes move in and out only through length-carrying
// calls, so NUL bytes and bytes that are not valid UTF-8 survive untouched.

#include <Qsci/qscilexer.h>
#include <Qsci/qsciscintilla.h>

#include <QByteArray>
#include <QColor>
#include <QFlags>
#include <QFont>
#include <QKeySequence>
#include <QList>
#include <array>
#include <functional>
#include <memory>

#include "platform/editor/ByteRange.h"
#include "platform/editor/TextFileFormat.h"

class QMenu;
class QMimeData;
class TSynEdit;
class TSynHighlighter;

enum TSynEditorOption {
    eoAltSetsColumnMode = 0x1,
    eoGroupUndo = 0x2,
    eoShowSpecialChars = 0x4,
};
Q_DECLARE_FLAGS(TSynEditorOptions, TSynEditorOption)
Q_DECLARE_OPERATORS_FOR_FLAGS(TSynEditorOptions)

// The editor's line list: the whole text as bytes, its save format and line-break style.
class TSynEditStrings {
  public:
    explicit TSynEditStrings(TSynEdit& editor) : editor_(editor) {}

    TSaveFormat SaveFormat() const { return saveFormat_; }
    void SetSaveFormat(TSaveFormat format) { saveFormat_ = format; }
    TLineBreakStyle LineBreakStyle() const { return lineBreakStyle_; }

    // Replaces the whole text; the buffer uses the break sequence of `style` only.
    void SetTextBytes(QByteArrayView buffer, TLineBreakStyle style);
    void Clear() { SetTextBytes({}, TLineBreakStyle::CRLF); }
    // Reads a file in the text file format: its encoding becomes the save format and its
    // breaks the line-break style. Throws when the file cannot be read.
    void LoadFromFile(const QString& path);
    // Writes the text in the save format and line-break style. Throws on failure.
    void SaveToFile(const QString& path) const;
    int Count() const;

  private:
    TSynEdit& editor_;
    TSaveFormat saveFormat_ = TSaveFormat::sfUnicode;
    TLineBreakStyle lineBreakStyle_ = TLineBreakStyle::CRLF;
};

class TSynEdit : public QsciScintilla {
    Q_OBJECT
  public:
    explicit TSynEdit(QWidget* parent = nullptr);

    // Shortcuts the main window owns; editors created afterwards leave these keys to it.
    static void SetReservedShortcuts(const QList<QKeySequence>& shortcuts);

    TSynEditStrings& Lines() { return lines_; }
    const TSynEditStrings& Lines() const { return lines_; }

    // The bytes of the whole buffer, valid until the next change of the text.
    QByteArrayView TextView() const;
    void LoadBuffer(QByteArrayView buffer);  // no undo step, empty undo history

    TSynEditorOptions Options() const { return options_; }
    void SetOptions(TSynEditorOptions options);

    void SetRightEdge(int column);
    void SetWantTabs(bool wantTabs) { wantTabs_ = wantTabs; }
    bool WantTabs() const { return wantTabs_; }

    void SetGutterAutoSize(bool autoSize);
    void SetGutterShowLineNumbers(bool show);
    bool GutterShowLineNumbers() const { return gutterLineNumbers_; }
    void SetGutterVisible(bool visible);
    bool GutterVisible() const { return gutterVisible_; }

    void SetActiveLineColor(const QColor& color);  // invalid colour: no caret-line colour
    QColor ActiveLineColor() const { return activeLineColor_; }

    void SetPopupMenu(QMenu* menu) { popupMenu_ = menu; }
    QMenu* PopupMenu() const { return popupMenu_; }

    // Every style, highlighted or not, shows this font: a lexer colours, it never resizes.
    void SetEditorFont(const QFont& font);
    const QFont& EditorFont() const { return font_; }

    // The shared component this editor shows, or none. The editor colours with a lexer of
    // its own, made from the component.
    void SetHighlighter(const TSynHighlighter* highlighter);
    const TSynHighlighter* Highlighter() const { return highlighter_; }
    void recolor(int start = 0, int end = -1) override;

    void SetWordWrap(bool wrap);
    bool WordWrap() const { return wrapMode() != WrapNone; }
    bool InsertMode() const { return !overwriteMode(); }

    int CaretY() const;  // 1-based line
    int CaretX() const;  // 1-based column, counted in characters (UTF-16 units)
    // Places the caret with nothing selected and scrolls it into view. The line is clamped to
    // the text; a column past the end of the line means its end.
    void SetCaretXY(int line, int column);

    // Ten numbered bookmarks, each holding one line and column (1-based), drawn in the gutter
    // with their digit and carried along as lines are inserted or deleted above them. Setting
    // a number that is set elsewhere moves it; numbers above 9 and lines outside the text are
    // ignored.
    void SetBookmark(unsigned number, int column, int line);
    bool GetBookmark(unsigned number, int& column, int& line) const;
    // Caret at the bookmark with nothing selected; a line that was off screen is brought to
    // the middle of the view. A bookmark that is not set changes nothing.
    void GotoBookmark(unsigned number);

    int TopLine() const;  // the first line shown, 1-based
    int LinesInWindow() const;
    int LineHeight() const;   // pixels
    int GutterWidth() const;  // pixels, line numbers and bookmarks together

    // The bytes of a 1-based line without its break, and where they start in the buffer.
    QByteArrayView LineView(int line) const;
    qsizetype LineStart(int line) const;

    // The selected bytes; the ranges of a rectangular or multiple selection, in buffer order,
    // joined by the buffer's break sequence.
    QByteArray SelectedBytes() const;
    // Replaces the selection with `bytes` as one undo step; the caret ends after them and
    // nothing is selected. A selection of several ranges takes one line of `bytes` per range
    // and keeps one caret in each.
    void ReplaceSelection(QByteArrayView bytes);
    // Removes ascending, disjoint ranges of the buffer as one undo step; the caret keeps its
    // line and, as far as the line still reaches, its column, and nothing stays selected.
    void DeleteRanges(const QList<TByteRange>& ranges);
    // The clipboard holds the selection's bytes exactly (NUL and bytes that are not UTF-8
    // included) and, as text, their UTF-16 view; a column selection keeps its mode.
    // Without a selection, copy and cut leave the clipboard as it was.
    void CopyToClipboard();
    void CutToClipboard();
    void PasteFromClipboard();  // replaces the selection, one undo step
    // One caret after the last piece of the selection, in stream mode.
    void CollapseSelectionToEnd();
    // Undo and redo as one change each, whatever number of steps they replay.
    void Undo();
    void Redo();

  Q_SIGNALS:
    void OnChange();
    void OnStatusChange();

  protected:
    QMimeData* toMimeData(const QByteArray& text, bool rectangular) const override;
    QByteArray fromMimeData(const QMimeData* source, bool& rectangular) const override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;

  private:
    QList<TByteRange> SelectionRanges() const;
    void PasteColumn(const QList<QByteArrayView>& lines);
    QByteArrayView BufferBreak() const;
    void ApplyGutter();
    // Runs a batch of edits without Scintilla's per-edit notifications: QScintilla answers
    // each one by counting characters from the start of the text, which makes a batch of
    // many small edits take time in the square of the text's length. `changed` tells
    // whether the batch reports one change at its end.
    void EditQuietly(const std::function<void()>& edits, bool reportChange);
    void LoadBufferBytes(QByteArrayView buffer);
    void ApplyFont();
    void DefineBookmarkPictures();
    long PositionOf(int line, int column) const;
    void ReleaseReservedKeys();

    TSynEditStrings lines_{*this};
    TSynEditorOptions options_;
    bool wantTabs_ = true;
    bool gutterAutoSize_ = false;
    bool gutterLineNumbers_ = false;
    bool gutterVisible_ = true;
    QColor activeLineColor_;
    int bookmarkPictureWidth_ = 0;
    std::array<int, 10> bookmarkHandles_ = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    std::array<int, 10> bookmarkColumns_{};
    QMenu* popupMenu_ = nullptr;
    QFont font_;
    const TSynHighlighter* highlighter_ = nullptr;
    std::unique_ptr<QsciLexer> lexer_;
    bool attachingLexer_ = false;
    quint64 changeCount_ = 0;
    mutable qint64 cachedCaretPos_ = -1;
    mutable quint64 cachedChangeCount_ = 0;
    mutable int cachedCaretX_ = 1;
};
