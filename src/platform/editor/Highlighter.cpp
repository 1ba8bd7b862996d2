/*
 * Gives each highlighter kind its file-dialog filter and each new component its default token
 * colours. The constructor stores DefaultFilterOf's text in DefaultFilter and then sets the five
 * attribute colours. CreateLexer later copies those colours onto the styles its roles name, so
 * they reach only lexers made after they are set.
 */
#include "platform/editor/Highlighter.h"

// There is one case per enumerator, each returning a constant. The text before the "|" is the
// description a dialog shows, and the text after it is the patterns. The pattern *.inc appears in
// both the Pascal and the PHP filter.
QString DefaultFilterOf(THighlighterKind kind) {
    using K = THighlighterKind;
    switch (kind) {
        case K::Asm:
            return QStringLiteral("x86 Assembly Files (*.asm)|*.asm");
        case K::AWK:
            return QStringLiteral("AWK Scripts (*.awk)|*.awk");
        case K::Bat:
            return QStringLiteral("MS-DOS Batch Files (*.bat;*.cmd)|*.bat;*.cmd");
        case K::Cpp:
            return QStringLiteral(
                "C/C++ Files (*.c;*.cpp;*.cc;*.h;*.hpp;*.hh;*.cxx;*.hxx)"
                "|*.c;*.cpp;*.cc;*.h;*.hpp;*.hh;*.cxx;*.hxx");
        case K::CS:
            return QStringLiteral("C# Files (*.cs)|*.cs");
        case K::Cobol:
            return QStringLiteral("COBOL Files (*.cbl;*.cob)|*.cbl;*.cob");
        case K::Css:
            return QStringLiteral("Cascading Stylesheets (*.css)|*.css");
        case K::Eiffel:
            return QStringLiteral("Eiffel (*.e;*.ace)|*.e;*.ace");
        case K::Fortran:
            return QStringLiteral("Fortran Files (*.for)|*.for");
        case K::Foxpro:
            return QStringLiteral("Foxpro Files (*.prg)|*.prg");
        case K::HTML:
            return QStringLiteral("HTML Documents (*.htm;*.html)|*.htm;*.html");
        case K::Pas:
            return QStringLiteral(
                "Pascal Files (*.pas;*.pp;*.dpr;*.dpk;*.inc)|*.pas;*.pp;*.dpr;*.dpk;*.inc");
        case K::Perl:
            return QStringLiteral("Perl Files (*.pl;*.pm;*.cgi)|*.pl;*.pm;*.cgi");
        case K::PHP:
            return QStringLiteral(
                "PHP Files (*.php;*.php3;*.phtml;*.inc)|*.php;*.php3;*.phtml;*.inc");
        case K::Python:
            return QStringLiteral("Python Files (*.py)|*.py");
        case K::Java:
            return QStringLiteral("Java Files (*.java)|*.java");
        case K::JScript:
            return QStringLiteral("Javascript Files (*.js)|*.js");
        case K::Ruby:
            return QStringLiteral("Ruby Files (*.rb;*.rbw)|*.rb;*.rbw");
        case K::SQL:
            return QStringLiteral("SQL Files (*.sql)|*.sql");
        case K::TclTk:
            return QStringLiteral("Tcl/Tk Files (*.tcl)|*.tcl");
        case K::TeX:
            return QStringLiteral("TeX Files (*.tex)|*.tex");
        case K::VB:
            return QStringLiteral("Visual Basic Files (*.bas)|*.bas");
        case K::VBScript:
            return QStringLiteral("VBScript Files (*.vbs)|*.vbs");
        case K::UNIXShellScript:
            return QStringLiteral("UNIX Shell Scripts (*.sh)|*.sh");
        case K::Vrml97:
            return QStringLiteral(
                "Vrml97/X3D World (*.wrl;*.wrml;*.vrl;*.vrml;*.x3d)"
                "|*.wrl;*.wrml;*.vrl;*.vrml;*.x3d");
        case K::XML:
            return QStringLiteral(
                "XML Files (*.xml;*.xsd;*.xsl;*.xslt;*.dtd)|*.xml;*.xsd;*.xsl;*.xslt;*.dtd");
    }
    // Reached only by a value outside the enumerators, such as an integer cast to the enum; such a
    // component gets an empty filter.
    return {};
}

// Defaults shared by all languages. Keywords are blue rather than the dark blue many
// lexers use, so that they stay apart from comments a window may colour navy.
TSynHighlighter::TSynHighlighter(THighlighterKind kind, QObject* owner)
    : QObject(owner), DefaultFilter(DefaultFilterOf(kind)), kind_(kind) {
    // These colours are opaque RGB values. When CreateLexer maps a role to no styles for a kind,
    // such as strings for Batch, the component keeps that colour but no lexer ever shows it.
    CommentAttri.Foreground = QColor(0, 128, 0);
    StringAttri.Foreground = QColor(128, 0, 128);
    IdentifierAttri.Foreground = QColor(0, 0, 0);
    KeyAttri.Foreground = QColor(0, 0, 255);
    SymbolAttri.Foreground = QColor(0, 0, 0);
}
