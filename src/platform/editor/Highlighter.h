#pragma once
// The highlighter components: one object per language, owned by a window and shared by
// every editor that shows it. A component holds the colours of its token kinds and the
// language's own settings; each editor colours its text with a lexer of its own that it
// makes from the component, so editors never share lexer state.

#include <QColor>
#include <QObject>
#include <QString>

class QsciLexer;

enum class THighlighterKind {
    Asm,
    AWK,
    Bat,
    Cpp,
    CS,
    Cobol,
    Css,
    Eiffel,
    Fortran,
    Foxpro,
    HTML,
    Pas,
    Perl,
    PHP,
    Python,
    Java,
    JScript,
    Ruby,
    SQL,
    TclTk,
    TeX,
    VB,
    VBScript,
    UNIXShellScript,
    Vrml97,
    XML,
};

struct TSynHighlighterAttributes {
    QColor Foreground;
};

// The component's own filter: description, "|", then the patterns separated by ";".
QString DefaultFilterOf(THighlighterKind kind);

class TSynHighlighter : public QObject {
    Q_OBJECT
  public:
    TSynHighlighter(THighlighterKind kind, QObject* owner);

    THighlighterKind Kind() const { return kind_; }

    TSynHighlighterAttributes CommentAttri;
    TSynHighlighterAttributes StringAttri;
    TSynHighlighterAttributes IdentifierAttri;
    TSynHighlighterAttributes KeyAttri;
    TSynHighlighterAttributes SymbolAttri;
    QString DefaultFilter;

    // COBOL's fixed layout, columns counted from 0: the sequence area ends before the
    // indicator column (AreaAStartPos - 1); text after CodeEndPos is not code.
    int AreaAStartPos = 7;
    int AreaBStartPos = 11;
    int CodeEndPos = 71;

    // XML: braces inside attribute values as tokens of their own. The XML lexer used here
    // reads braces as plain text, which is what this property off shows.
    bool WantBracesParsed = true;

    // A new lexer for one editor, coloured as this component says.
    QsciLexer* CreateLexer() const;

  private:
    THighlighterKind kind_;
};
