// The own lexers (AWK, COBOL, VRML 97, TeX) styling any text in a real editor control; an
// input that takes too long is a hang (libFuzzer's -timeout, the test's time limit). Input:
// a byte choosing the lexer and the COBOL areas, then the text.

#include <Qsci/qsciscintilla.h>

#include <QApplication>
#include <iterator>

#include "FuzzCheck.h"
#include "platform/editor/Lexers.h"

namespace {

QsciScintilla& Editor() {
    static QsciScintilla* const editor = new QsciScintilla;
    return *editor;
}

QsciLexer* Lexer(uint8_t choice) {
    static QsciLexer* const cobol[] = {NewCobolLexer(7, 12, 73), NewCobolLexer(1, 1, 1),
                                       NewCobolLexer(0, 0, 0), NewCobolLexer(3, 2, 1)};
    static QsciLexer* const others[] = {NewAwkLexer(), NewVrml97Lexer(), NewTeXLexer()};
    if (choice % 2 == 0) return others[(choice / 2) % std::size(others)];
    return cobol[(choice / 2) % std::size(cobol)];
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    new QApplication(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::TInput input(data, size);
    QsciScintilla& editor = Editor();
    editor.setLexer(Lexer(input.Byte()));
    const QByteArrayView text = input.Rest();
    editor.SendScintilla(QsciScintillaBase::SCI_CLEARALL);
    editor.SendScintilla(QsciScintillaBase::SCI_APPENDTEXT, uintptr_t(text.size()), text.data());
    editor.SendScintilla(QsciScintillaBase::SCI_COLOURISE, 0L, -1L);
    // An edit in the middle restyles from its line on, starting from the style the line
    // before it carried on.
    const long lines = editor.SendScintilla(QsciScintillaBase::SCI_GETLINECOUNT);
    const long middle = editor.SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, lines / 2);
    editor.SendScintilla(QsciScintillaBase::SCI_INSERTTEXT, uintptr_t(middle), "x\"*/");
    editor.SendScintilla(QsciScintillaBase::SCI_COLOURISE, 0L, -1L);
    return 0;
}
