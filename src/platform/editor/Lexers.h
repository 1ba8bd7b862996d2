#pragma once
// Lexers for the languages that QScintilla has no lexer class for: those that Scintilla
// itself can lex, reached by the lexer's name, and our own line lexers. The style numbers
// below are what each lexer writes into the document.

#include <Qsci/qscilexercustom.h>

#include <QColor>
#include <span>
#include <string_view>

struct TLexerStyle {
    int Number;
    const char* Description;
    QRgb Color;
};

// The entry of style `number` in a lexer's table, or none.
inline const TLexerStyle* FindStyle(std::span<const TLexerStyle> styles, int number) {
    for (const TLexerStyle& entry : styles)
        if (entry.Number == number) return &entry;
    return nullptr;
}

// A lexer compiled into Scintilla, chosen by its name.
class TNamedLexer : public QsciLexer {
  public:
    TNamedLexer(const char* language, const char* scintillaName,
                std::span<const TLexerStyle> styles, std::span<const char* const> keywordSets);
    const char* language() const override { return language_; }
    const char* lexer() const override { return scintillaName_; }
    QString description(int style) const override;
    QColor defaultColor(int style) const override;
    const char* keywords(int set) const override;  // sets count from 1
    bool caseSensitive() const override { return false; }

  private:
    const char* language_;
    const char* scintillaName_;
    std::span<const TLexerStyle> styles_;
    std::span<const char* const> keywordSets_;
};

QsciLexer* NewAsmLexer();
QsciLexer* NewEiffelLexer();
QsciLexer* NewFoxproLexer();
QsciLexer* NewVBLexer(bool script);

namespace AsmStyle {
enum {
    Comment = 1,
    Number,
    String,
    Operator,
    Identifier,
    CpuInstruction,
    MathInstruction,
    Register,
    Directive,
    DirectiveOperand,
    CommentBlock,
    Character,
    StringEol,
    ExtInstruction,
    CommentDirective
};
}
namespace EiffelStyle {
enum { CommentLine = 1, Number, Word, String, Character, Operator, Identifier, StringEol };
}
namespace VBStyle {
enum {
    Comment = 1,
    Number,
    Keyword,
    String,
    Preprocessor,
    Operator,
    Identifier,
    Date,
    StringEol,
    Keyword2,
    Keyword3,
    Keyword4
};
}
namespace FoxproStyle {
enum {
    Comment = 1,
    CommentLine,
    CommentDoc,
    CommentLineDoc,
    CommentDocKeyword,
    CommentDocKeywordError,
    Keyword,
    Keyword2,
    Keyword3,
    Keyword4,
    Number,
    String,
    Preprocessor,
    Operator,
    Identifier,
    Date,
    StringEol,
    Constant,
    WordOperator
};
}

// Our own lexers style a line at a time. A construct left open at a line's end (a block
// comment, a string running on) leaves its style on the line break, which is where the
// next line starts from.
class TLineLexer : public QsciLexerCustom {
  public:
    TLineLexer(const char* language, std::span<const TLexerStyle> styles);
    const char* language() const override { return language_; }
    QString description(int style) const override;
    QColor defaultColor(int style) const override;
    void styleText(int start, int end) override;

  protected:
    // Fills `styles` for the line's bytes; returns the style the line break carries on.
    virtual int StyleLine(std::string_view line, int carry, char* styles) const = 0;

  private:
    const char* language_;
    std::span<const TLexerStyle> styles_;
};

namespace LineStyle {
enum {
    Default,
    Comment,
    String,
    Number,
    Keyword,
    Keyword2,
    Symbol,
    Identifier,
    Regex,
    SequenceArea,
    Indicator,
    BeyondCode,
    AreaAName,
    BlockComment,
    String2
};
}

QsciLexer* NewAwkLexer();
QsciLexer* NewCobolLexer(int areaAStart, int areaBStart, int codeEnd);
QsciLexer* NewVrml97Lexer();
QsciLexer* NewTeXLexer();
