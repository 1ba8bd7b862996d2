#pragma once
// The catalogue of highlighters, in menu order: the one place that says which exist.

#include <array>

struct THighlighterEntry {
    const char* Component;
    const char* MenuItem;
    const char* Caption;
};

inline constexpr std::array<THighlighterEntry, 26> HighlighterCatalogue{{
    {"shAssembler", "Assembler1", "Assembler"},
    {"shAWK", "awk1", "awk"},
    {"shBatchScriptDOS", "BatchSkriptDOS1", "Batch Skript DOS"},
    {"shCPlusPlus", "CC1", "C/C++"},
    {"shCSharp", "C1", "C#"},
    {"shCobol", "Cobol1", "Cobol"},
    {"shCSS", "CSS1", "CSS"},
    {"shEiffel", "Eiffel1", "Eiffel"},
    {"shFortran", "Fortran1", "Fortran"},
    {"shFoxPro", "FoxPr1", "FoxPro"},
    {"shHTML", "HTML1", "HTML"},
    {"shPascal", "Pascal1", "Pascal"},
    {"shPerl", "Perl1", "Perl"},
    {"shPHP", "PHP1", "PHP"},
    {"shPython", "Python1", "Python"},
    {"shJava", "Java1", "Java"},
    {"shJavascript", "Javascript1", "Javascript"},
    {"shRuby", "Ruby1", "Ruby"},
    {"shSQL", "SQL1", "SQL"},
    {"shTcl", "tcl1", "Tcl"},
    {"shTEX", "eX1", "TeX"},
    {"shVB", "VisualBasic1", "Visual Basic"},
    {"shVBScript", "VisualBasicScript1", "Visual Basic Script"},
    {"shUNIXShellScript", "UNIXShellSkript1", "UNIX Shell Skript"},
    {"shVRML97", "VRML971", "VRML 97"},
    {"shXML", "XML1", "XML"},
}};
