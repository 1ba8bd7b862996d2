// Syntax highlighting: the menu, the check marks, one lexer per tab, fonts, and what each
// language's lexer makes of a real-looking file.

#include <QCoreApplication>
#include <QDir>
#include <QMenu>
#include <QTest>

#include "MainWindowFixture.h"
#include "highlighting/Catalogue.h"
#include "platform/editor/Highlighter.h"
#include "platform/editor/Lexers.h"

namespace {

// Reference colours: navy for comments, gray for strings in many samples, and red and black for
// the PHP check.
const QColor kNavy(0, 0, 0x80);
const QColor kGray(0x80, 0x80, 0x80);
const QColor kRed(0xFF, 0, 0);
const QColor kBlack(0, 0, 0);

void Load(TSynEdit* editor, const QByteArray& text) {
    editor->Lines().SetTextBytes(text, TLineBreakStyle::LF);
}

void Paint(TSynEdit* editor) {
    // PaintNow paints at once and processEvents delivers what is still pending, so the styles that
    // painting sets are in place when the test reads them.
    editor->PaintNow();
    QCoreApplication::processEvents();
}

int StyleAt(TSynEdit* editor, long position) {
    // Positions are byte offsets into the editor's text.
    return editor->StyleAt(position);
}

QColor ForeOf(TSynEdit* editor, int style) {
    return editor->StyleForeground(style);
}

// The style of the first character of `needle` in the editor's text.
int StyleOf(TSynEdit* editor, const char* needle) {
    const QByteArrayView text = editor->TextView();
    // Only the first occurrence counts, so each needle has to appear first where the test means
    // it, such as the comment word in each sample.
    const qsizetype at = QByteArray(text.data(), text.size()).indexOf(needle);
    EXPECT_GE(at, 0) << needle;
    // A missing needle fails the check above and yields -1. Every comparison that uses -1 then
    // fails, and no style is read at a bad offset.
    return at < 0 ? -1 : StyleAt(editor, at);
}

QString FontOf(TSynEdit* editor, int style) {
    return editor->StyleFontName(style);
}

int SizeOf(TSynEdit* editor, int style) {
    // Sizes come in hundredths of a point, so 13 points read as 1300.
    return editor->StyleFontSizeHundredths(style);
}

const TSynHighlighter* Component(TFormMain& w, const char* name) {
    return w.findChild<TSynHighlighter*>(QString::fromLatin1(name));
}

QStringList CheckedHighlighterItems(TFormMain& w) {
    QStringList checked;
    // Only checked items are collected, so a list holding one name shows that the items exclude
    // each other.
    for (QAction* item : w.findChild<QMenu*>(QStringLiteral("Syntaxhervorhebung1"))->actions())
        if (item->isChecked()) checked << item->objectName();
    return checked;
}

}  // namespace

TEST_F(MainWindowTest, EachMenuItemPutsItsComponentOnTheActiveTabAndChecksItself) {
    TFormMain& w = Start();
    EXPECT_EQ(CheckedHighlighterItems(w), QStringList{"keineHervorhebung1"});
    // Each catalogue entry's item must put the component named beside it on the active tab's
    // editor and be the only checked item.
    for (const THighlighterEntry& entry : HighlighterCatalogue) {
        Item(entry.MenuItem)->trigger();
        ASSERT_NE(Component(w, entry.Component), nullptr) << entry.Component;
        EXPECT_EQ(Editor(1)->Highlighter(), Component(w, entry.Component)) << entry.MenuItem;
        EXPECT_EQ(CheckedHighlighterItems(w), QStringList{entry.MenuItem});
    }
    Item("keineHervorhebung1")->trigger();
    EXPECT_EQ(Editor(1)->Highlighter(), nullptr);
    // Choosing no highlighting removes the editor's lexer as well as the component.
    EXPECT_FALSE(Editor(1)->HasLexer());
    EXPECT_EQ(CheckedHighlighterItems(w), QStringList{"keineHervorhebung1"});
}

TEST_F(MainWindowTest, TabsKeepTheirOwnHighlighterAndLexerWhileSwitching) {
    TFormMain& w = Start();
    Item("Pascal1")->trigger();
    w.CreateNewTab();
    // A new tab starts without a highlighter whatever the first tab uses, and the check mark
    // follows the newly active tab.
    EXPECT_EQ(Editor(2)->Highlighter(), nullptr);
    EXPECT_EQ(CheckedHighlighterItems(w), QStringList{"keineHervorhebung1"});
    Item("Pascal1")->trigger();
    // Both tabs use the one shPascal component, yet each editor gets a lexer of its own.
    EXPECT_NE(Editor(2)->Lexer(), Editor(1)->Lexer());  // same component, a lexer each

    Item("Python1")->trigger();
    // Switching tabs moves the check mark to whatever the now active tab uses.
    w.pcMain->setCurrentIndex(0);
    EXPECT_EQ(CheckedHighlighterItems(w), QStringList{"Pascal1"});
    EXPECT_EQ(Editor(1)->Highlighter(), Component(w, "shPascal"));
    Item("keineHervorhebung1")->trigger();
    w.pcMain->setCurrentIndex(1);
    EXPECT_EQ(CheckedHighlighterItems(w), QStringList{"Python1"});
    EXPECT_EQ(Editor(2)->Highlighter(), Component(w, "shPython"));
    EXPECT_EQ(Editor(1)->Highlighter(), nullptr);
}

TEST_F(MainWindowTest, OpeningFilesPicksTheirHighlighterOnlyWithAutoHighlighter) {
    TFormMain& w = Start();
    // The folder's name holds a dot, so the file inside it without an extension shows that the
    // folder's dot is not read as one.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("src.old")));
    const auto file = [this](const char* name) {
        QFile out(dir.filePath(QString::fromUtf8(name)));
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write("x\n");
        return out.fileName();
    };
    Item("Pascal1")->trigger();  // chosen on the empty first tab, which the file reuses
    // A .txt file maps to no highlighting and takes over the empty first tab. The Pascal choice
    // made there goes, and the page count stays at 1.
    w.OpenFile(file("notes.txt"));
    EXPECT_EQ(w.pcMain->PageCount(), 1);
    EXPECT_EQ(Editor(1)->Highlighter(), nullptr);
    // The upper-case .PAS extension still picks Pascal, so the match ignores case.
    w.OpenFile(file("Unit1.PAS"));
    EXPECT_EQ(Editor(2)->Highlighter(), Component(w, "shPascal"));
    EXPECT_EQ(CheckedHighlighterItems(w), QStringList{"Pascal1"});
    w.OpenFile(file("src.old/readme"));
    EXPECT_EQ(Editor(3)->Highlighter(), nullptr);
    EXPECT_EQ(CheckedHighlighterItems(w), QStringList{"keineHervorhebung1"});

    // With AutoHighlighter off, even a .pas file opens without highlighting.
    AutoHighlighter = false;
    w.OpenFile(file("Unit1.pas"));
    EXPECT_EQ(Editor(4)->Highlighter(), nullptr);
}

TEST_F(MainWindowTest, HighlightingKeepsTheTabsFontSizeAndZoom) {
    Start();
    TSynEdit* editor = Editor(1);
    editor->SetEditorFont(QFont(QStringLiteral("Liberation Mono"), 13));
    editor->SetMagnification(3);
    Load(editor, "/* note */\nint main() { return 0; }\n");
    Item("CC1")->trigger();
    editor->StyleAll();
    // Style 0 is the default, the next three are the comment, keyword and brace styles the C lexer
    // gave, and 200 is a high style number. All of them must carry the tab's font and size.
    const int styles[] = {0, StyleOf(editor, "note"), StyleOf(editor, "int"), StyleOf(editor, "{"),
                          200};
    for (int style : styles) {
        EXPECT_EQ(FontOf(editor, style), "Liberation Mono") << style;
        EXPECT_EQ(SizeOf(editor, style), 1300) << style;
    }
    EXPECT_EQ(editor->Magnification(), 3);

    // The larger-text command goes from 13 to 15 points for every style and leaves the
    // magnification of 3 as it was.
    Item("Schriftvergrern1")->trigger();
    for (int style : styles) EXPECT_EQ(SizeOf(editor, style), 1500) << style;

    Item("keineHervorhebung1")->trigger();
    EXPECT_EQ(StyleOf(editor, "note"), 0);  // no colour left behind
    // The default style keeps the font and the enlarged size after the highlighter is gone.
    EXPECT_EQ(FontOf(editor, 0), "Liberation Mono");
    EXPECT_EQ(SizeOf(editor, 0), 1500);
    EXPECT_EQ(editor->Magnification(), 3);
}

// Only the text on screen is styled, as it is painted; a large file stays unstyled below.
TEST_F(MainWindowTest, AHighlighterStylesWhatIsShownWhenPainted) {
    Start();
    TSynEdit* editor = Editor(1);
    // Over 200000 lines, far more than the window shows, so styling everything at once would show
    // in the last line.
    Load(editor, "// first\n" + QByteArray("int x = 1; /* more */\n").repeated(200000));
    Item("CC1")->trigger();
    QCoreApplication::processEvents();  // the window paints what it shows
    EXPECT_EQ(ForeOf(editor, StyleOf(editor, "first")), kNavy);
    const long end = long(editor->Length());
    EXPECT_EQ(StyleAt(editor, end - 5), 0);  // inside the last comment, far below the window
}

// One language's sample text with three needles; the first character of each must get a style of
// its own, apart from the default, after painting.
struct TSample {
    const char* MenuItem;
    const char* Text;
    const char* Comment;  // a word inside a comment, a string's start, a keyword
    const char* String;   // nullptr: the language has no strings
    const char* Keyword;
    // When true, the comment must be exactly navy; otherwise the test only checks that it differs
    // from the keyword and the string.
    bool CommentNavy;
    // When true, the string must be exactly gray; otherwise only its difference from the comment
    // and the keyword is checked.
    bool StringGray;
};

// The samples run in this order on one editor, each replacing the one before. BatchSkriptDOS1 and
// eX1 skip the string checks through their nullptr, and BatchSkriptDOS1 and VRML971 do not require
// navy comments.
const TSample kSamples[] = {
    {"Assembler1",
     "; print a greeting\nsection .data\nmsg db \"Hello\", 10\nsection .text\n    mov eax, 4\n",
     "print", "\"Hello", "mov", true, true},
    {"awk1", "# sum the second column\n{ total += $2 }\nEND { print \"total:\", total }\n", "sum",
     "\"total:", "print", true, false},
    {"BatchSkriptDOS1",
     "@echo off\nrem copy the logs\nset TARGET=C:\\logs\nif exist %TARGET% copy *.log %TARGET%\n",
     "the logs", nullptr, "if", false, false},
    {"CC1",
     "/* entry point */\n#include <stdio.h>\nint main(void) {\n    return printf(\"hi\\n\") > "
     "0;\n}\n",
     "entry", "\"hi", "return", true, true},
    {"C1",
     "// greets the user\nusing System;\nclass Program {\n    static void Main() { "
     "Console.WriteLine(\"Hallo\"); }\n}\n",
     "greets", "\"Hallo", "static", true, true},
    {"Cobol1",
     "000100 IDENTIFICATION DIVISION.\n000200*PRINTS A GREETING\n000300 PROCEDURE DIVISION.\n"
     "000400     DISPLAY 'HELLO WORLD'.\n000500     STOP RUN.\n",
     "PRINTS", "'HELLO", "DISPLAY", true, false},
    {"CSS1",
     "/* page layout */\nbody {\n    font-family: \"Liberation Mono\";\n    color: red;\n}\n",
     "page", "\"Liberation", "color", true, true},
    {"Eiffel1",
     "-- a greeting class\nclass GREETER\nfeature\n    greet do print (\"Hallo%N\") end\nend\n",
     "greeting", "\"Hallo", "feature", true, false},
    {"Fortran1", "C     COMPUTE THE SUM\n      PROGRAM SUM\n      WRITE (*,*) 'TOTAL'\n      END\n",
     "COMPUTE", "'TOTAL", "PROGRAM", true, true},
    {"FoxPr1",
     "* show a greeting\nLOCAL lcText\nlcText = \"Hallo\"\nIF NOT EMPTY(lcText)\n"
     "    WAIT WINDOW lcText\nENDIF\n",
     "show", "\"Hallo", "LOCAL", true, true},
    {"HTML1",
     "<!-- navigation -->\n<html>\n<body class=\"main\">\n<p>Hallo</p>\n</body>\n</html>\n",
     "navigation", "\"main", "html", true, false},
    {"Pascal1",
     "{ the main unit }\nunit Main;\ninterface\nconst Greeting = 'Hallo';\nimplementation\nend.\n",
     "the main", "'Hallo", "interface", true, true},
    {"Perl1", "# print a greeting\nuse strict;\nmy $name = \"Welt\";\nprint \"Hallo $name\\n\";\n",
     "greeting", "\"Welt", "use", true, true},
    {"Python1", "# greet the user\ndef greet(name):\n    return \"Hallo \" + name\n", "the user",
     "\"Hallo", "def", true, false},
    {"Java1",
     "/** Entry point. */\npublic class Main {\n    public static void main(String[] args) {\n"
     "        System.out.println(\"Hallo\");\n    }\n}\n",
     "Entry", "\"Hallo", "public", true, true},
    {"Javascript1", "// greet on load\nfunction greet(name) {\n    return 'Hallo ' + name;\n}\n",
     "on load", "'Hallo", "function", true, true},
    {"Ruby1", "# greets the user\ndef greet(name)\n  puts \"Hallo #{name}\"\nend\n", "greets",
     "\"Hallo", "def", true, false},
    {"SQL1", "-- all customers\nSELECT name FROM customers WHERE city = 'Berlin';\n", "all",
     "'Berlin", "SELECT", true, true},
    {"tcl1", "# greet the user\nproc greet {name} {\n    puts \"Hallo $name\"\n}\n", "the user",
     "\"Hallo", "proc", true, true},
    {"eX1", "% chapter one\n\\section{Intro}\nSome text with $x^2$.\n", "chapter", nullptr,
     "\\section", true, false},
    {"VisualBasic1",
     "' computes the total\nPublic Function Total(a As Integer) As Integer\n"
     "    MsgBox \"Fertig\"\n    Total = a + 1\nEnd Function\n",
     "computes", "\"Fertig", "Public", true, true},
    {"VisualBasicScript1",
     "' greet the user\nDim name\nname = \"Welt\"\nMsgBox \"Hallo \" & name\n", "greet", "\"Welt",
     "Dim", true, true},
    {"UNIXShellSkript1",
     "#!/bin/sh\n# deploy the site\nif [ -d \"$HOME/site\" ]; then\n    echo 'deployed'\nfi\n",
     "deploy", "'deployed", "if", true, false},
    {"VRML971",
     "#VRML V2.0 utf8\n# a red box\nDEF Box1 Transform {\n  children Shape { geometry Box { } "
     "}\n}\n"
     "WorldInfo { title \"Scene\" }\n",
     "a red", "\"Scene", "DEF", false, false},
    {"XML1",
     "<?xml version=\"1.0\"?>\n<!-- settings -->\n<config name=\"demo\">\n  <item>1</item>\n"
     "</config>\n",
     "settings", "\"demo", "config", true, false},
};

TEST_F(MainWindowTest, EveryLanguageShowsCommentsStringsAndKeywordsApart) {
    Start();
    TSynEdit* editor = Editor(1);
    for (const TSample& sample : kSamples) {
        SCOPED_TRACE(sample.MenuItem);
        Load(editor, sample.Text);
        Item(sample.MenuItem)->trigger();  // replacing the previous sample's highlighter
        Paint(editor);                     // styled as the screen shows it, nothing forced
        const int comment = StyleOf(editor, sample.Comment);
        const int keyword = StyleOf(editor, sample.Keyword);
        // Style 0 is plain text; the comment, keyword and string needles must each get a different
        // style.
        const int plain = 0;
        EXPECT_NE(comment, plain);
        EXPECT_NE(keyword, plain);
        // The keyword colour must differ from both the comment and plain text, so a lexer that
        // styles keywords but paints them like text still fails.
        EXPECT_NE(ForeOf(editor, keyword), ForeOf(editor, comment));
        EXPECT_NE(ForeOf(editor, keyword), ForeOf(editor, plain));
        if (sample.CommentNavy) {
            EXPECT_EQ(ForeOf(editor, comment), kNavy);
        }
        // Languages without strings stop here, after the comment and keyword checks.
        if (!sample.String) continue;
        const int string = StyleOf(editor, sample.String);
        EXPECT_NE(string, plain);
        EXPECT_NE(ForeOf(editor, string), ForeOf(editor, comment));
        EXPECT_NE(ForeOf(editor, string), ForeOf(editor, keyword));
        if (sample.StringGray) {
            EXPECT_EQ(ForeOf(editor, string), kGray);
        }
    }
}

TEST_F(MainWindowTest, PhpTakesTheWindowsColours) {
    Start();
    TSynEdit* editor = Editor(1);
    Load(editor,
         "<?php\n// greet the visitor\n$name = strtoupper('Welt');\nif ($name) { echo $name; "
         "}\n?>\n");
    Item("PHP1")->trigger();
    // StyleAll styles the whole text at once, so no painting is needed before the styles are read.
    editor->StyleAll();
    // In PHP the comment and the string share navy, the function name and the = operator are red,
    // and the if keyword is black.
    EXPECT_EQ(ForeOf(editor, StyleOf(editor, "greet")), kNavy);
    EXPECT_EQ(ForeOf(editor, StyleOf(editor, "'Welt")), kNavy);
    EXPECT_EQ(ForeOf(editor, StyleOf(editor, "strtoupper")), kRed);
    EXPECT_EQ(ForeOf(editor, StyleOf(editor, "if")), kBlack);
    EXPECT_EQ(ForeOf(editor, StyleOf(editor, "=")), kRed);
}

TEST_F(MainWindowTest, CobolColumnsFollowTheComponentsAreas) {
    Start();
    TSynEdit* editor = Editor(1);
    const QByteArray code = "000100 PROCEDURE DIVISION.";
    // The first line is padded with spaces to 72 bytes, so PAYROLL1 starts at offset 72, just past
    // the code area.
    Load(editor, code + QByteArray(72 - code.size(), ' ') + "PAYROLL1\n" +
                     "000200*A COMMENT LINE\n"
                     "000300 MAIN-PARA.\n"
                     "000400     MOVE 1 TO WS-COUNT.\n"
                     "000500D    DISPLAY WS-COUNT.\n");
    Item("Cobol1")->trigger();
    editor->StyleAll();
    using namespace LineStyle;
    // Offsets 0 to 5 hold the sequence number and offset 6 is the blank indicator column. Area A
    // starts at 7 with PROCEDURE, and offset 71, the last padding space, is still code.
    EXPECT_EQ(StyleAt(editor, 0), SequenceArea);
    EXPECT_EQ(StyleAt(editor, 5), SequenceArea);
    EXPECT_EQ(StyleAt(editor, 6), Default);
    EXPECT_EQ(StyleAt(editor, 7), Keyword);
    EXPECT_EQ(StyleAt(editor, 71), Default);
    EXPECT_EQ(StyleOf(editor, "PAYROLL1"), BeyondCode);
    // The star sits at offset 6, the indicator column, so the whole line is a comment. A D there
    // gets the indicator style, while DISPLAY on the same line is still a keyword.
    EXPECT_EQ(StyleOf(editor, "*A COMMENT"), Comment);
    EXPECT_EQ(StyleOf(editor, "MAIN-PARA"), AreaAName);
    EXPECT_EQ(StyleOf(editor, "WS-COUNT"), Identifier);
    EXPECT_EQ(StyleOf(editor, "D    DISPLAY"), Indicator);
    EXPECT_EQ(StyleOf(editor, "DISPLAY"), Keyword);

    // A component laid out otherwise moves the columns with it.
    TSynHighlighter shifted(THighlighterKind::Cobol, nullptr);
    shifted.AreaAStartPos = 1;
    shifted.AreaBStartPos = 5;
    shifted.CodeEndPos = 20;
    Load(editor, "*COMMENTED OUT\n MAIN.\n     MOVE 1 TO X.       BEYOND\n");
    editor->SetHighlighter(&shifted);
    editor->StyleAll();
    EXPECT_EQ(StyleOf(editor, "COMMENTED"), Comment);
    EXPECT_EQ(StyleOf(editor, "MAIN"), AreaAName);
    EXPECT_EQ(StyleOf(editor, "MOVE"), Keyword);
    EXPECT_EQ(StyleOf(editor, "BEYOND"), BeyondCode);
    // The editor is detached before the local component goes out of scope at the end of the test.
    editor->SetHighlighter(nullptr);
}

// Lines that once made a lexer of our own stop advancing: they must be styled and end.
TEST_F(MainWindowTest, OwnLexersGetThroughHostileLines) {
    Start();
    TSynEdit* editor = Editor(1);
    // Cut-off numbers, a trailing backslash, an unclosed quote, a lone exponent or hex prefix, raw
    // bytes whose NULs the explicit length keeps, an empty line and a run of dots.
    const QByteArray lines[] = {
        "x = ..5", "+..5 -.5 .", "a \\", "\"offen", "1e", "0x", QByteArray("\0\xFF\xC3(", 5),
        "",        "........5"};
    for (const char* item : {"awk1", "Cobol1", "eX1", "VRML971"}) {
        for (const QByteArray& line : lines) {
            SCOPED_TRACE(std::string(item) + ": " + line.toStdString());
            // Each line is written twice, so the lexer must carry its state over the line break
            // and still finish.
            Load(editor, line + "\n" + line);
            Item(item)->trigger();
            Paint(editor);
            editor->StyleAll();
            // The styled end must reach the whole text, which is the line twice plus the break: 1
            // for the empty line and 19 for the run of dots.
            EXPECT_EQ(editor->StyledEnd(), qsizetype(line.size() * 2 + 1));
            // Removing the highlighter after each run makes the next trigger install the lexer
            // afresh on the new text.
            Item("keineHervorhebung1")->trigger();
        }
    }
}
