// Which lexer each highlighter component makes, and which of the lexer's styles carry the
// component's comment, string, identifier, keyword and symbol colours.

#include <Qsci/qscilexerbash.h>
#include <Qsci/qscilexerbatch.h>
#include <Qsci/qscilexercpp.h>
#include <Qsci/qscilexercsharp.h>
#include <Qsci/qscilexercss.h>
#include <Qsci/qscilexerfortran77.h>
#include <Qsci/qscilexerhtml.h>
#include <Qsci/qscilexerjava.h>
#include <Qsci/qscilexerjavascript.h>
#include <Qsci/qscilexerpascal.h>
#include <Qsci/qscilexerperl.h>
#include <Qsci/qscilexerpython.h>
#include <Qsci/qscilexerruby.h>
#include <Qsci/qscilexersql.h>
#include <Qsci/qscilexertcl.h>
#include <Qsci/qscilexerxml.h>

#include <vector>

#include "platform/editor/Highlighter.h"
#include "platform/editor/Lexers.h"

namespace {

using TStyles = std::vector<int>;

// Five lists of style numbers, one for each of the component's attributes; every style in a list
// gets that attribute's foreground. The numbers mean something only to the lexer they are paired
// with, and an empty list leaves that lexer's styles at their own colours for that role.
struct TRoles {
    TStyles Comment, String, Identifier, Key, Symbol;
};

// The lexer is made with new and no parent; nothing in this file keeps or frees it, and
// CreateLexer passes it on to its caller.
struct TLexerAndRoles {
    QsciLexer* Lexer;
    TRoles Roles;
};

// Serves the C++, C#, Java and JavaScript lexers alike: in QScintilla the last three derive from
// QsciLexerCPP and share its style numbers.
TRoles CppRoles() {
    using L = QsciLexerCPP;
    return {{L::Comment, L::CommentLine, L::CommentDoc, L::CommentLineDoc, L::CommentDocKeyword,
             L::CommentDocKeywordError, L::PreProcessorComment, L::PreProcessorCommentLineDoc,
             L::TaskMarker},
            {L::DoubleQuotedString, L::SingleQuotedString, L::UnclosedString, L::VerbatimString,
             L::RawString, L::TripleQuotedVerbatimString, L::HashQuotedString, L::EscapeSequence},
            {L::Identifier},
            {L::Keyword, L::KeywordSet2},
            {L::Operator}};
}

// HTML pages and PHP scripts share one lexer, which also reads the scripts embedded in them.
TRoles HtmlRoles() {
    using L = QsciLexerHTML;
    // Each embedded language's comments, strings, words, keywords and operators go to the same
    // role, in plain and ASP forms. Tags count as keywords and PHPDefault as identifiers.
    return {
        {L::HTMLComment, L::SGMLComment, L::SGMLParameterComment, L::ASPXCComment,
         L::JavaScriptComment, L::JavaScriptCommentLine, L::JavaScriptCommentDoc,
         L::ASPJavaScriptComment, L::ASPJavaScriptCommentLine, L::ASPJavaScriptCommentDoc,
         L::VBScriptComment, L::ASPVBScriptComment, L::PythonComment, L::ASPPythonComment,
         L::PHPComment, L::PHPCommentLine},
        {L::HTMLDoubleQuotedString,
         L::HTMLSingleQuotedString,
         L::SGMLDoubleQuotedString,
         L::SGMLSingleQuotedString,
         L::JavaScriptDoubleQuotedString,
         L::JavaScriptSingleQuotedString,
         L::JavaScriptUnclosedString,
         L::ASPJavaScriptDoubleQuotedString,
         L::ASPJavaScriptSingleQuotedString,
         L::ASPJavaScriptUnclosedString,
         L::VBScriptString,
         L::VBScriptUnclosedString,
         L::ASPVBScriptString,
         L::ASPVBScriptUnclosedString,
         L::PythonDoubleQuotedString,
         L::PythonSingleQuotedString,
         L::PythonTripleSingleQuotedString,
         L::PythonTripleDoubleQuotedString,
         L::ASPPythonDoubleQuotedString,
         L::ASPPythonSingleQuotedString,
         L::ASPPythonTripleSingleQuotedString,
         L::ASPPythonTripleDoubleQuotedString,
         L::PHPDoubleQuotedString,
         L::PHPSingleQuotedString,
         L::PHPDoubleQuotedVariable},
        {L::JavaScriptWord, L::ASPJavaScriptWord, L::VBScriptIdentifier, L::ASPVBScriptIdentifier,
         L::PythonIdentifier, L::ASPPythonIdentifier, L::PHPDefault},
        {L::Tag, L::UnknownTag, L::JavaScriptKeyword, L::ASPJavaScriptKeyword, L::VBScriptKeyword,
         L::ASPVBScriptKeyword, L::PythonKeyword, L::ASPPythonKeyword, L::PHPKeyword},
        {L::JavaScriptSymbol, L::ASPJavaScriptSymbol, L::PythonOperator, L::ASPPythonOperator,
         L::PHPOperator}};
}

// Uses QsciLexerHTML's numbers because QsciLexerXML derives from it. Attribute names take the
// identifier colour, and with no symbol styles the symbol colour is set on nothing.
TRoles XmlRoles() {
    using L = QsciLexerHTML;
    return {{L::HTMLComment, L::SGMLComment},
            {L::HTMLDoubleQuotedString, L::HTMLSingleQuotedString, L::SGMLDoubleQuotedString,
             L::SGMLSingleQuotedString},
            {L::Attribute, L::UnknownAttribute},
            {L::Tag, L::UnknownTag},
            {}};
}

// The LineStyle numbers are shared by every line lexer made in Make: AWK, COBOL, TeX and VRML.
// Styles such as Number, Regex, Keyword2 and COBOL's column areas are in no role and keep the
// colours the lexer itself gives them.
TRoles LineLexerRoles() {
    using namespace LineStyle;
    return {{Comment, BlockComment}, {String, String2}, {Identifier}, {Keyword}, {Symbol}};
}

// Registers, directives and numbers are in no role and keep the lexer's own colours; the three
// instruction sets all take the keyword colour.
TLexerAndRoles Asm() {
    using namespace AsmStyle;
    return {NewAsmLexer(),
            {{Comment, CommentBlock, CommentDirective},
             {String, Character, StringEol},
             {Identifier},
             {CpuInstruction, MathInstruction, ExtInstruction},
             {Operator}}};
}

// Batch files get no string or identifier styles, so those two colours are not applied.
TLexerAndRoles Batch() {
    using L = QsciLexerBatch;
    return {new L, {{L::Comment}, {}, {}, {L::Keyword}, {L::Operator}}};
}

// CSS has no identifier role; properties of all three levels, at-rules and !important take the
// keyword colour.
TLexerAndRoles Css() {
    using L = QsciLexerCSS;
    return {new L,
            {{L::Comment},
             {L::DoubleQuotedString, L::SingleQuotedString},
             {},
             {L::CSS1Property, L::CSS2Property, L::CSS3Property, L::AtRule, L::Important},
             {L::Operator}}};
}

// Eiffel's only comment style is the line comment.
TLexerAndRoles Eiffel() {
    using namespace EiffelStyle;
    return {NewEiffelLexer(),
            {{CommentLine}, {String, Character, StringEol}, {Identifier}, {Word}, {Operator}}};
}

// The ".for" files are fixed-form sources.
TLexerAndRoles Fortran() {
    using L = QsciLexerFortran77;
    // Dotted operators such as .AND. are coloured as symbols.
    return {new L,
            {{L::Comment},
             {L::SingleQuotedString, L::DoubleQuotedString, L::UnclosedString},
             {L::Identifier},
             {L::Keyword},
             {L::Operator, L::DottedOperator}}};
}

// Word operators take the symbol colour alongside the punctuation operator.
TLexerAndRoles Foxpro() {
    using namespace FoxproStyle;
    return {NewFoxproLexer(),
            {{Comment, CommentLine, CommentDoc, CommentLineDoc, CommentDocKeyword,
              CommentDocKeywordError},
             {String, StringEol},
             {Identifier},
             {Keyword, Keyword2, Keyword3, Keyword4},
             {Operator, WordOperator}}};
}

TLexerAndRoles Html() {
    // Set before CreateLexer's Paint calls, which cannot overwrite it because HtmlRoles does not
    // list PHPVariable.
    auto* lexer = new QsciLexerHTML;
    // PHP variables would otherwise be as dark a blue as navy comments.
    lexer->setColor(QColor(128, 0, 128), QsciLexerHTML::PHPVariable);
    return {lexer, HtmlRoles()};
}

TLexerAndRoles Pascal() {
    using L = QsciLexerPascal;
    return {new L,
            {{L::Comment, L::CommentParenthesis, L::CommentLine},
             {L::SingleQuotedString, L::UnclosedString, L::Character},
             {L::Identifier},
             {L::Keyword},
             {L::Operator}}};
}

// Strings that interpolate variables are coloured as strings, and POD documentation as comments.
TLexerAndRoles Perl() {
    using L = QsciLexerPerl;
    return {new L,
            {{L::Comment, L::POD, L::PODVerbatim},
             {L::DoubleQuotedString, L::SingleQuotedString, L::QuotedStringQ, L::QuotedStringQQ,
              L::QuotedStringQW, L::SingleQuotedHereDocument, L::DoubleQuotedHereDocument,
              L::DoubleQuotedStringVar, L::QuotedStringQQVar, L::DoubleQuotedHereDocumentVar},
             {L::Identifier},
             {L::Keyword},
             {L::Operator}}};
}

TLexerAndRoles Python() {
    using L = QsciLexerPython;
    return {new L,
            {{L::Comment, L::CommentBlock},
             {L::DoubleQuotedString, L::SingleQuotedString, L::TripleSingleQuotedString,
              L::TripleDoubleQuotedString, L::UnclosedString, L::DoubleQuotedFString,
              L::SingleQuotedFString, L::TripleSingleQuotedFString, L::TripleDoubleQuotedFString},
             {L::Identifier},
             {L::Keyword},
             {L::Operator}}};
}

// Here-documents and %q, %Q and %w literals are coloured as strings.
TLexerAndRoles Ruby() {
    using L = QsciLexerRuby;
    return {new L,
            {{L::Comment, L::POD},
             {L::DoubleQuotedString, L::SingleQuotedString, L::HereDocument, L::PercentStringq,
              L::PercentStringQ, L::PercentStringw},
             {L::Identifier},
             {L::Keyword},
             {L::Operator}}};
}

// Quoted identifiers take the identifier colour, and the extra keyword sets take the keyword
// colour.
TLexerAndRoles Sql() {
    using L = QsciLexerSQL;
    return {new L,
            {{L::Comment, L::CommentLine, L::CommentDoc, L::PlusComment, L::CommentLineHash,
              L::CommentDocKeyword, L::CommentDocKeywordError},
             {L::DoubleQuotedString, L::SingleQuotedString},
             {L::Identifier, L::QuotedIdentifier},
             {L::Keyword, L::PlusKeyword, L::KeywordSet5, L::KeywordSet6, L::KeywordSet7,
              L::KeywordSet8},
             {L::Operator}}};
}

// Quoted keywords count as strings, and Tk, ITCL and expand words count as keywords.
TLexerAndRoles Tcl() {
    using L = QsciLexerTCL;
    return {new L,
            {{L::Comment, L::CommentLine, L::CommentBox, L::CommentBlock},
             {L::QuotedString, L::QuotedKeyword},
             {L::Identifier},
             {L::TCLKeyword, L::TkKeyword, L::ITCLKeyword, L::TkCommand, L::ExpandKeyword},
             {L::Operator}}};
}

// VB and VBScript share one set of roles; the flag only changes the lexer that NewVBLexer makes.
TLexerAndRoles VisualBasic(bool script) {
    using namespace VBStyle;
    return {NewVBLexer(script),
            {{Comment},
             {String, StringEol},
             {Identifier},
             {Keyword, Keyword2, Keyword3, Keyword4},
             {Operator}}};
}

TLexerAndRoles Shell() {
    using L = QsciLexerBash;
    return {new L,
            {{L::Comment},
             {L::DoubleQuotedString, L::SingleQuotedString, L::SingleQuotedHereDocument},
             {L::Identifier},
             {L::Keyword},
             {L::Operator}}};
}

// Picks the lexer and roles from the component's kind alone, except for COBOL, which also reads
// the component's column fields.
TLexerAndRoles Make(const TSynHighlighter& h) {
    using K = THighlighterKind;
    switch (h.Kind()) {
        case K::Asm:
            return Asm();
        case K::AWK:
            return {NewAwkLexer(), LineLexerRoles()};
        case K::Bat:
            return Batch();
        case K::Cpp:
            return {new QsciLexerCPP, CppRoles()};
        case K::CS:
            return {new QsciLexerCSharp, CppRoles()};
        case K::Cobol:
            // The columns are passed by value once, at creation: changing AreaAStartPos,
            // AreaBStartPos or CodeEndPos later affects only lexers made after the change.
            return {NewCobolLexer(h.AreaAStartPos, h.AreaBStartPos, h.CodeEndPos),
                    LineLexerRoles()};
        case K::Css:
            return Css();
        case K::Eiffel:
            return Eiffel();
        case K::Fortran:
            return Fortran();
        case K::Foxpro:
            return Foxpro();
        case K::HTML:
        // HTML and PHP components get the same lexer and roles.
        case K::PHP:
            return Html();
        case K::Pas:
            return Pascal();
        case K::Perl:
            return Perl();
        case K::Python:
            return Python();
        case K::Java:
            return {new QsciLexerJava, CppRoles()};
        case K::JScript:
            return {new QsciLexerJavaScript, CppRoles()};
        case K::Ruby:
            return Ruby();
        case K::SQL:
            return Sql();
        case K::TclTk:
            return Tcl();
        case K::TeX:
            return {NewTeXLexer(), LineLexerRoles()};
        case K::VB:
            return VisualBasic(false);
        case K::VBScript:
            return VisualBasic(true);
        case K::UNIXShellScript:
            return Shell();
        case K::Vrml97:
            return {NewVrml97Lexer(), LineLexerRoles()};
        case K::XML:
            return {new QsciLexerXML, XmlRoles()};
    }
    // Reached only by a value outside the enumerators; the null lexer makes CreateLexer return
    // nullptr.
    return {nullptr, {}};
}

// Sets one foreground per listed style; an empty list changes nothing. A style listed in two roles
// ends with the colour of the later call in CreateLexer.
void Paint(QsciLexer* lexer, const TSynHighlighterAttributes& attributes, const TStyles& styles) {
    for (int style : styles) lexer->setColor(attributes.Foreground, style);
}

}  // namespace

// Each call makes a new lexer, so no two callers share lexer state. The colours are copied at this
// point, so later changes to the component's attributes do not reach a lexer already made.
QsciLexer* TSynHighlighter::CreateLexer() const {
    const auto [lexer, roles] = Make(*this);
    // A kind Make does not know gives no lexer, and no colours are painted.
    if (!lexer) return nullptr;
    Paint(lexer, CommentAttri, roles.Comment);
    Paint(lexer, StringAttri, roles.String);
    Paint(lexer, IdentifierAttri, roles.Identifier);
    Paint(lexer, KeyAttri, roles.Key);
    Paint(lexer, SymbolAttri, roles.Symbol);
    return lexer;
}
