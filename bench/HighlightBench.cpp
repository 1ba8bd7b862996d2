// Opening a 100 MB C file and jumping to its last line, with and without the C/C++
// highlighter, beside QScintilla used directly with the same lexer, in one run.
//
// Each iteration reads the file, puts it into a fresh editor window (offscreen), jumps to
// the last line and lets the window paint. Counters:
//   load_s      reading the file, filling the editor and choosing the lexer
//   jump_s      moving to the last line until the window has painted it
//   coloured_s  from the jump until the lines on screen carry their colours (Scintilla
//               styles in slices between events, so the window answers meanwhile)

#include <benchmark/benchmark.h>

#include <Qsci/qscilexercpp.h>
#include <Qsci/qsciscintilla.h>

#include <QApplication>

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <memory>
#include "BenchApplication.h"

#include "highlighting/Catalogue.h"
#include "platform/editor/Highlighter.h"
#include "platform/editor/SynEdit.h"

namespace {

constexpr qsizetype kFileSize = 100 * 1024 * 1024;

// A C source of realistic texture: comments, strings, keywords, numbers, operators.
QString CFilePath() {
    static QTemporaryDir dir;
    static const QString path = [] {
        const QString file = dir.filePath(QStringLiteral("large.c"));
        QByteArray text;
        text.reserve(kFileSize + 1024);
        text += "#include <stdio.h>\n#include <stddef.h>\n\n";
        for (int n = 0; text.size() < kFileSize; ++n) {
            text +=
                QStringLiteral(
                    "/* Computes the checksum of block %1. */\n"
                    "static unsigned int checksum_%1(const unsigned char *data, size_t length)\n"
                    "{\n"
                    "    unsigned int sum = %1u; // running total\n"
                    "    for (size_t i = 0; i < length; ++i) {\n"
                    "        sum = (sum << 5) + sum + data[i];\n"
                    "    }\n"
                    "    if (sum == 0)\n"
                    "        printf(\"checksum %%u of block %1 is zero\\n\", sum);\n"
                    "    return sum;\n"
                    "}\n\n")
                    .arg(n)
                    .toLatin1();
        }
        QFile out(file);
        if (!out.open(QIODevice::WriteOnly) || out.write(text) != text.size()) std::abort();
        return file;
    }();
    return path;
}

QByteArray ReadFile() {
    QFile file(CFilePath());
    if (!file.open(QIODevice::ReadOnly)) std::abort();
    return file.readAll();
}

long Send(QsciScintilla& editor, unsigned message, unsigned long w = 0, long l = 0) {
    return editor.SendScintilla(message, w, l);
}

void ShowWindow(QsciScintilla& editor) {
    editor.resize(900, 700);
    editor.show();
    QCoreApplication::processEvents();
}

void JumpToLastLine(QsciScintilla& editor) {
    Send(editor, QsciScintillaBase::SCI_GOTOLINE,
         Send(editor, QsciScintillaBase::SCI_GETLINECOUNT) - 1);
    QCoreApplication::processEvents();
}

void WaitUntilScreenColoured(QsciScintilla& editor) {
    const long lines = Send(editor, QsciScintillaBase::SCI_GETLINECOUNT);
    const long lastShown =
        std::min(lines - 1, Send(editor, QsciScintillaBase::SCI_GETFIRSTVISIBLELINE) +
                                Send(editor, QsciScintillaBase::SCI_LINESONSCREEN));
    const long goal = Send(editor, QsciScintillaBase::SCI_GETLINEENDPOSITION, lastShown);
    QElapsedTimer limit;
    limit.start();
    while (Send(editor, QsciScintillaBase::SCI_GETENDSTYLED) < goal && limit.elapsed() < 300000)
        QCoreApplication::processEvents();
}

enum class TSetup { Plain, Highlighted, RawPlain, RawLexerFirst, RawLexerAfterLoad };

struct TTimes {
    double load = 0, jump = 0, coloured = 0;
};

// The program's editor: the file goes in through the editor's own loading, the highlighter
// follows, as opening a file does.
TTimes OpenInTSynEdit(bool highlighted, const TSynHighlighter& cpp) {
    TSynEdit editor;
    ShowWindow(editor);
    QElapsedTimer clock;
    clock.start();
    editor.Lines().LoadFromFile(CFilePath());
    if (highlighted) editor.SetHighlighter(&cpp);
    TTimes times;
    times.load = clock.nsecsElapsed() * 1e-9;
    clock.restart();
    JumpToLastLine(editor);
    times.jump = clock.nsecsElapsed() * 1e-9;
    clock.restart();
    if (highlighted) WaitUntilScreenColoured(editor);
    times.coloured = clock.nsecsElapsed() * 1e-9;
    return times;
}

TTimes OpenInQScintilla(TSetup setup) {
    QsciScintilla editor;
    editor.SendScintilla(QsciScintillaBase::SCI_SETCODEPAGE, QsciScintillaBase::SC_CP_UTF8);
    ShowWindow(editor);
    QsciLexerCPP lexer;
    QElapsedTimer clock;
    clock.start();
    if (setup == TSetup::RawLexerFirst) editor.setLexer(&lexer);
    const QByteArray text = ReadFile();
    editor.SendScintilla(QsciScintillaBase::SCI_APPENDTEXT, static_cast<unsigned long>(text.size()),
                         text.constData());
    if (setup == TSetup::RawLexerAfterLoad) editor.setLexer(&lexer);
    TTimes times;
    times.load = clock.nsecsElapsed() * 1e-9;
    clock.restart();
    JumpToLastLine(editor);
    times.jump = clock.nsecsElapsed() * 1e-9;
    clock.restart();
    if (setup != TSetup::RawPlain) WaitUntilScreenColoured(editor);
    times.coloured = clock.nsecsElapsed() * 1e-9;
    editor.setLexer(nullptr);
    return times;
}

void BM_OpenLargeCFile(benchmark::State& state) {
    EnsureApplication();
    const auto setup = static_cast<TSetup>(state.range(0));
    QObject owner;
    TSynHighlighter cpp(THighlighterKind::Cpp, &owner);
    ApplyFormSettings(cpp, HighlighterCatalogue[CatalogueRow("shCPlusPlus")]);
    CFilePath();  // written once, outside the timing
    TTimes sum;
    for (auto _ : state) {
        const TTimes t = setup == TSetup::Plain || setup == TSetup::Highlighted
                             ? OpenInTSynEdit(setup == TSetup::Highlighted, cpp)
                             : OpenInQScintilla(setup);
        state.SetIterationTime(t.load + t.jump + t.coloured);
        sum.load += t.load;
        sum.jump += t.jump;
        sum.coloured += t.coloured;
    }
    const double n = double(state.iterations());
    state.counters["load_s"] = sum.load / n;
    state.counters["jump_s"] = sum.jump / n;
    state.counters["coloured_s"] = sum.coloured / n;
    state.SetBytesProcessed(int64_t(state.iterations()) * kFileSize);
    static const char* const labels[] = {
        "Kestrapad, no highlighter", "Kestrapad, C/C++ highlighter", "QScintilla, no lexer",
        "QScintilla, lexer set before load", "QScintilla, lexer set after load"};
    state.SetLabel(labels[state.range(0)]);
}

}  // namespace

BENCHMARK(BM_OpenLargeCFile)
    ->DenseRange(0, 4)
    ->Iterations(2)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
