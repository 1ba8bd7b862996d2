#pragma once
// The catalogue of highlighters, in menu order: the one place that says which exist, how the
// main window sets each up, which menu item picks it and which file extensions select it.

#include <QString>
#include <array>
#include <string_view>

#include "platform/editor/Highlighter.h"

// Foregrounds the window gives a component's attributes; Default keeps the component's.
enum class TFormColor { Default, Navy, Gray, Red, Black };

struct THighlighterEntry {
    const char* Component;
    const char* MenuItem;
    const char* Caption;
    THighlighterKind Kind;
    TFormColor Comment = TFormColor::Default;
    TFormColor String = TFormColor::Default;
    TFormColor Identifier = TFormColor::Default;
    TFormColor Key = TFormColor::Default;
    TFormColor Symbol = TFormColor::Default;
    const char* Filter = nullptr;  // set by the window in place of the component's own
};

namespace catalogue_detail {
using K = THighlighterKind;
constexpr TFormColor Navy = TFormColor::Navy, Gray = TFormColor::Gray, Red = TFormColor::Red,
                     Black = TFormColor::Black, Keep = TFormColor::Default;
}  // namespace catalogue_detail

inline constexpr std::array<THighlighterEntry, 26> HighlighterCatalogue = [] {
    using namespace catalogue_detail;
    return std::array<THighlighterEntry, 26>{{
        {"shAssembler", "Assembler1", "Assembler", K::Asm, Navy, Gray},
        {"shAWK", "awk1", "awk", K::AWK, Navy},
        {"shBatchScriptDOS", "BatchSkriptDOS1", "Batch Skript DOS", K::Bat},
        {"shCPlusPlus", "CC1", "C/C++", K::Cpp, Navy, Gray},
        {"shCSharp", "C1", "C#", K::CS, Navy, Gray},
        {"shCobol", "Cobol1", "Cobol", K::Cobol, Navy},
        {"shCSS", "CSS1", "CSS", K::Css, Navy, Gray},
        {"shEiffel", "Eiffel1", "Eiffel", K::Eiffel, Navy},
        {"shFortran", "Fortran1", "Fortran", K::Fortran, Navy, Gray},
        {"shFoxPro", "FoxPr1", "FoxPro", K::Foxpro, Navy, Gray},
        {"shHTML", "HTML1", "HTML", K::HTML, Navy, Keep, Keep, Keep, Keep,
         "HTML Documents (*.htm;*.html;*.shtml)|*.htm;*.html;*.shtml"},
        {"shPascal", "Pascal1", "Pascal", K::Pas, Navy, Gray},
        {"shPerl", "Perl1", "Perl", K::Perl, Navy, Gray},
        {"shPHP", "PHP1", "PHP", K::PHP, Navy, Navy, Red, Black, Red},
        {"shPython", "Python1", "Python", K::Python, Navy},
        {"shJava", "Java1", "Java", K::Java, Navy, Gray},
        {"shJavascript", "Javascript1", "Javascript", K::JScript, Navy, Gray},
        {"shRuby", "Ruby1", "Ruby", K::Ruby, Navy},
        {"shSQL", "SQL1", "SQL", K::SQL, Navy, Gray},
        {"shTcl", "tcl1", "Tcl", K::TclTk, Navy, Gray},
        {"shTEX", "eX1", "TeX", K::TeX, Navy},
        {"shVB", "VisualBasic1", "Visual Basic", K::VB, Navy, Gray},
        {"shVBScript", "VisualBasicScript1", "Visual Basic Script", K::VBScript, Navy, Gray},
        {"shUNIXShellScript", "UNIXShellSkript1", "UNIX Shell Skript", K::UNIXShellScript, Navy},
        {"shVRML97", "VRML971", "VRML 97", K::Vrml97},
        {"shXML", "XML1", "XML", K::XML, Navy},
    }};
}();

// The row of a component, resolved while compiling.
consteval int CatalogueRow(std::string_view component) {
    for (int row = 0; row < int(HighlighterCatalogue.size()); ++row)
        if (HighlighterCatalogue[row].Component == component) return row;
    throw "no such component in the catalogue";
}

// The filter text the row's component carries.
QString CatalogueFilter(const THighlighterEntry& entry);

// The first row whose filter lists "*" followed by the lower-cased extension; -1 when no
// row does, and always for an empty extension.
int CatalogueRowOf(const QString& extension);

// The extension of the file name in `path`: from the name's last dot on, dot included;
// empty when the name has no dot. A dot in a folder name does not count.
QString ExtractFileExt(const QString& path);

// The component's set-up in the window: the row's colours, filter and layout settings.
void ApplyFormSettings(TSynHighlighter& component, const THighlighterEntry& entry);
