#pragma once
// TSynEdit: the editor component of a tab. It holds a QScintilla widget in UTF-8 mode that no
// code outside this folder sees: everything the program needs of it is a method here. The
// document lives in Scintilla's byte buffer; bytes move in and out only through
// length-carrying calls, so NUL bytes and bytes that are not valid UTF-8 survive untouched.

#include <QByteArray>
#include <QColor>
#include <QFlags>
#include <QFont>
#include <QKeySequence>
#include <QList>
#include <QPoint>
#include <QString>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>

#include "core/ByteRange.h"
#include "platform/editor/TextFileFormat.h"

class QMenu;
class QsciLexer;
class TSynEdit;
class TSynEditView;
class TSynHighlighter;

enum TSynEditorOption {
    eoAltSetsColumnMode = 0x1,
    eoGroupUndo = 0x2,
    eoShowSpecialChars = 0x4,
};
Q_DECLARE_FLAGS(TSynEditorOptions, TSynEditorOption)
Q_DECLARE_OPERATORS_FOR_FLAGS(TSynEditorOptions)

enum TSynSearchOption {
    ssoMatchCase = 0x1,
    ssoWholeWord = 0x2,
    ssoBackwards = 0x4,
    ssoEntireScope = 0x8,
    ssoSelectedOnly = 0x10,
    ssoReplace = 0x20,
    ssoReplaceAll = 0x40,
    ssoPrompt = 0x80,
};
Q_DECLARE_FLAGS(TSynSearchOptions, TSynSearchOption)
Q_DECLARE_OPERATORS_FOR_FLAGS(TSynSearchOptions)

// What the search-and-replace operation does with the occurrence it asks about.
enum TSynReplaceAction : int { raCancel, raSkip, raReplace, raReplaceAll };

// The engine of the next search: the plain one matches the text as it is (case and whole
// words as asked); the regular-expression one takes the text as an expression and the
// replacement through its substitution, honours case and ignores whole words.
enum class TSynSearchEngine { Plain, RegularExpression };

// Raised before each replacement while the prompt option is set: the search and the
// replacement text, the occurrence's 1-based line and character column.
using TReplaceTextEvent =
    std::function<void(TSynEdit* sender, const QString& search, const QString& replace, int line,
                       int column, TSynReplaceAction& action)>;
// Raised now and then during a long replace-all run with the part of the scope done
// (0..1); the run stops, keeping what it replaced so far, when it returns false.
using TSearchProgressEvent = std::function<bool(double done)>;

// The editor's line list: the whole text as bytes, its save format and line-break style.
class TSynEditStrings {
  public:
    // Scintilla lays out a whole line at once, for every edit in it, at about ten bytes of
    // memory and half a microsecond per byte; a longer line would leave the window
    // unanswering, so a file holding one is not opened.
    static constexpr qsizetype kMaxLineBytes = 16 * 1024 * 1024;

    explicit TSynEditStrings(TSynEdit& editor) : editor_(editor) {}

    TSaveFormat SaveFormat() const { return saveFormat_; }
    void SetSaveFormat(TSaveFormat format) { saveFormat_ = format; }
    TLineBreakStyle LineBreakStyle() const { return lineBreakStyle_; }

    // Replaces the whole text; the buffer uses the break sequence of `style` only.
    void SetTextBytes(QByteArrayView buffer, TLineBreakStyle style);
    void Clear() { SetTextBytes({}, TLineBreakStyle::CRLF); }
    // Reads a file in the text file format: its encoding becomes the save format and its
    // breaks the line-break style. Throws when the file cannot be read or holds a line
    // longer than kMaxLineBytes.
    void LoadFromFile(const QString& path);
    // Writes the text in the save format and line-break style. Throws on failure.
    void SaveToFile(const QString& path) const;
    int Count() const;

  private:
    TSynEdit& editor_;
    TSaveFormat saveFormat_ = TSaveFormat::sfUnicode;
    TLineBreakStyle lineBreakStyle_ = TLineBreakStyle::CRLF;
};

class TSynEdit : public QWidget {
    Q_OBJECT
  public:
    explicit TSynEdit(QWidget* parent = nullptr);
    ~TSynEdit() override;

    // Shortcuts the main window owns; editors created afterwards leave these keys to it.
    static void SetReservedShortcuts(const QList<QKeySequence>& shortcuts);

    TSynEditStrings& Lines() { return lines_; }
    const TSynEditStrings& Lines() const { return lines_; }

    // The bytes of the whole buffer, valid until the next change of the text.
    QByteArrayView TextView() const;
    // The bytes from `start` to `end` without gathering the whole buffer into one piece.
    QByteArrayView TextRange(qsizetype start, qsizetype end) const;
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
    bool HasLexer() const { return lexer_ != nullptr; }
    const QObject* Lexer() const;  // the tab's own lexer, to tell one from another

    void SetWordWrap(bool wrap);
    bool WordWrap() const;
    bool InsertMode() const;
    void SetInsertMode(bool insert);
    int TabWidth() const;
    void SetTabWidth(int width);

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
    // Searches the buffer for `search` and, with the replace options, replaces what it finds
    // (see SynEditSearch.cpp for the scopes). Both texts are buffer bytes. Returns the
    // number of occurrences found, replaced or not; 0 at once for an empty search text.
    // Throws EPlatformError for an invalid expression or one that exceeds the limits.
    int SearchReplace(QByteArrayView search, QByteArrayView replace, TSynSearchOptions options);
    void SetSearchEngine(TSynSearchEngine engine) { searchEngine_ = engine; }
    TSynSearchEngine SearchEngine() const { return searchEngine_; }
    TReplaceTextEvent OnReplaceText;
    TSearchProgressEvent OnSearchProgress;

    // The selection as byte positions (start <= end); SetSelection(a, b) puts the caret at b.
    qsizetype SelStart() const;
    qsizetype SelEnd() const;
    // The screen point of a 1-based line and character column: the left edge of its
    // character cell and the top of its display row (tabs expanded, wrapped rows counted),
    // once the occurrence a search selected is scrolled into view.
    QPoint ScreenPointOf(int line, int column) const;

    // Undo and redo as one change each, whatever number of steps they replay.
    void Undo();
    void Redo();
    bool CanUndo() const;
    void SelectAll();

    // Positions and selections in bytes of the buffer.
    qsizetype Length() const;
    qsizetype CaretPosition() const;
    void SetCaretPosition(qsizetype position);  // nothing selected, scrolled into view
    void SetSelection(qsizetype anchor, qsizetype caret);
    void SetColumnSelection(qsizetype anchor, qsizetype caret);
    bool SelectionEmpty() const;
    int SelectionCount() const;  // ranges: one per line of a column selection
    bool SelectionIsColumn() const;

    // What the highlighting made of the text, for those who check it.
    int StyleAt(qsizetype position) const;
    QColor StyleForeground(int style) const;
    QString StyleFontName(int style) const;
    int StyleFontSizeHundredths(int style) const;
    qsizetype StyledEnd() const;
    void StyleAll();  // styles the whole text now, as painting would bit by bit
    // The component's own magnification (Ctrl+wheel), apart from the tab's font.
    int Magnification() const;
    void SetMagnification(int points);
    void PaintNow();

  Q_SIGNALS:
    void OnChange();
    void OnStatusChange();
    void OnLineCountChange();

  protected:
    // Keys sent to the editor itself (rather than to the widget with the focus inside it)
    // reach the text as typed keys do.
    bool event(QEvent* event) override;

  private:
    friend class TSynEditView;
    friend class TSynEditStrings;

    QList<TByteRange> SelectionRanges() const;
    void PasteColumn(const QList<QByteArrayView>& lines);
    QByteArrayView BufferBreak() const;
    void ApplyGutter();
    // Runs a batch of edits without Scintilla's per-edit notifications: QScintilla answers
    // each one by counting characters from the start of the text, which makes a batch of
    // many small edits take time in the square of the text's length. `changed` tells
    // whether the batch reports one change at its end.
    void EditQuietly(const std::function<void()>& edits, bool reportChange);
    // Brings the editor up to date after edits made without notifications.
    void FinishQuietEdits(bool reportChange);
    // Scintilla announces each edit before making it; the change is reported once the event
    // that made it has been handled (or, for edits outside any event, from the event loop).
    void NoteEdit(qsizetype position, int modification, qsizetype length);
    void ReportChange();
    void TakeInsertedText();
    void ReportCaretToAssistiveTools();
    bool AssistiveToolsListen();
    QVariant CaretSurroundings(Qt::InputMethodQuery query) const;
    void LoadBufferBytes(QByteArrayView buffer);
    void ApplyFont();
    void DefineBookmarkPictures();
    long PositionOf(int line, int column) const;
    void ReleaseReservedKeys();
    void ScrollToCaretIfPending();
    class TSearchRun;
    friend class TSearchRun;

    TSynEditView* view_;  // a child widget, owned by Qt
    bool forwardingKey_ = false;
    bool changePending_ = false;
    long knownLineCount_ = 1;
    bool holdsCharacterIndex_ = false;
    int reportedCaretOffset_ = -1;
    // Edits announced to assistive technology once the change is reported, with the text
    // they inserted or removed and its UTF-16 offset.
    struct TAccessibleEdit {
        bool inserted;
        int offset;
        qsizetype position;
        qsizetype length;
        QString text;
    };
    QList<TAccessibleEdit> accessibleEdits_;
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
    TSynSearchEngine searchEngine_ = TSynSearchEngine::Plain;
    bool scrollToCaretPending_ = false;
    std::unique_ptr<QsciLexer> lexer_;
    bool attachingLexer_ = false;
    quint64 changeCount_ = 0;
    mutable qint64 cachedCaretPos_ = -1;
    mutable quint64 cachedChangeCount_ = 0;
    mutable int cachedCaretX_ = 1;
};
