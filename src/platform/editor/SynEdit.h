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
#include <QPoint>
#include <QString>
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
    // Places the caret with nothing selected; a column past the end of the line means its end.
    void SetCaretXY(int line, int column);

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

    // The selection as byte positions (start <= end), and setting it with the caret at
    // `caret`'s end: Select(a, b) puts the caret at b.
    qsizetype SelStart() const;
    qsizetype SelEnd() const;
    void Select(qsizetype anchor, qsizetype caret);
    // The screen point of a 1-based line and character column: the left edge of its
    // character cell and the top of its display row (tabs expanded, wrapped rows counted),
    // once the occurrence a search selected is scrolled into view.
    QPoint ScreenPointOf(int line, int column) const;
    int LineHeight() const;  // in pixels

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
    qsizetype PositionOf(int line, int column) const;
    void ScrollToCaretIfPending();
    void PasteColumn(const QList<QByteArrayView>& lines);
    QByteArrayView BufferBreak() const;
    void ApplyGutter();
    // Runs a batch of edits without Scintilla's per-edit notifications: QScintilla answers
    // each one by counting characters from the start of the text, which makes a batch of
    // many small edits take time in the square of the text's length. `changed` tells
    // whether the batch reports one change at its end.
    void EditQuietly(const std::function<void()>& edits, bool reportChange);
    void ApplyFont();
    void ReleaseReservedKeys();
    class TSearchRun;
    friend class TSearchRun;

    TSynEditStrings lines_{*this};
    TSynEditorOptions options_;
    bool wantTabs_ = true;
    bool gutterAutoSize_ = false;
    bool gutterLineNumbers_ = false;
    bool gutterVisible_ = true;
    QColor activeLineColor_;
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
