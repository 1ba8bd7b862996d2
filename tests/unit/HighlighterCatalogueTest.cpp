/*
 * Tests how a file name picks its syntax highlighter. ExtractFileExt takes the extension from the
 * last path part, CatalogueRowOf finds the row that lists it, and that row's Component names the
 * highlighter. A negative row means no highlighter.
 */
#include <gtest/gtest.h>

#include "highlighting/Catalogue.h"

namespace {
// The component a file of this path gets, "" for none.
std::string ComponentFor(const char* path) {
    const int row = CatalogueRowOf(ExtractFileExt(QString::fromUtf8(path)));
    return row < 0 ? std::string() : HighlighterCatalogue[row].Component;
}
}  // namespace

TEST(HighlighterSelection, FileNamesSelectTheFirstRowListingTheirExtension) {
    // Matching ignores case (.PAS, .C, .COB). When two rows list an extension, as with .inc, the
    // first row wins. Only the file name's last dot counts, so a dot in a folder is ignored. A
    // bare trailing dot matches nothing, and .jss does not match .js.
    const std::pair<const char*, const char*> cases[] = {
        {"/home/anna/Unit1.PAS", "shPascal"},
        {"main.c", "shCPlusPlus"},
        {"MAIN.C", "shCPlusPlus"},
        {"run.cmd", "shBatchScriptDOS"},
        {"index.shtml", "shHTML"},  // added by the window to the component's own list
        {"page.htm", "shHTML"},
        {"deploy.sh", "shUNIXShellScript"},
        {"config.inc", "shPascal"},  // PHP lists it too, further down
        {"scene.x3d", "shVRML97"},
        {"archive.tar.sql", "shSQL"},
        {"README", ""},
        {"notes.txt", ""},
        {"/work/src.old/readme", ""},
        {"/work/src.old/main.c", "shCPlusPlus"},
        {"trailing.", ""},
        {"app.jss", ""},  // patterns match whole extensions
        {"boot.asm", "shAssembler"},
        {"sum.awk", "shAWK"},
        {"setup.BAT", "shBatchScriptDOS"},
        {"list.hxx", "shCPlusPlus"},
        {"Program.cs", "shCSharp"},
        {"PAYROLL.COB", "shCobol"},
        {"report.cbl", "shCobol"},
        {"site.css", "shCSS"},
        {"stack.e", "shEiffel"},
        {"system.ace", "shEiffel"},
        {"orbit.for", "shFortran"},
        {"menu.prg", "shFoxPro"},
        {"Package.dpk", "shPascal"},
        {"Util.pm", "shPerl"},
        {"form.cgi", "shPerl"},
        {"old.php3", "shPHP"},
        {"view.phtml", "shPHP"},
        {"tool.py", "shPython"},
        {"Main.java", "shJava"},
        {"app.js", "shJavascript"},
        {"gui.rbw", "shRuby"},
        {"wish.tcl", "shTcl"},
        {"thesis.tex", "shTEX"},
        {"Module1.bas", "shVB"},
        {"logon.vbs", "shVBScript"},
        {"world.wrl", "shVRML97"},
        {"style.xslt", "shXML"},
        {"doc.dtd", "shXML"},
    };
    for (const auto& [path, component] : cases) EXPECT_EQ(ComponentFor(path), component) << path;
}

TEST(HighlighterSelection, ExtensionIsTakenFromTheFileNameOnly) {
    // The extension keeps its dot and its case. A name that starts with a dot is all extension, a
    // trailing dot gives ".", and no dot in the last part gives "".
    const std::pair<const char*, const char*> cases[] = {
        {"/a/b/Unit1.PAS", ".PAS"},
        {"archive.tar.sql", ".sql"},
        {"/src.old/readme", ""},
        {"README", ""},
        {"trailing.", "."},
        {"/home/x/.profile", ".profile"},
        {"", ""},
    };
    for (const auto& [path, extension] : cases)
        EXPECT_EQ(ExtractFileExt(QString::fromUtf8(path)), QString::fromUtf8(extension)) << path;
}
