// "Wörter zählen..." on a 100 MB tab, beside `wc -w` on the same file.

#include <benchmark/benchmark.h>

#include <QApplication>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include "BenchApplication.h"

#include <memory>

#include "app/FormMain.h"
#include "documents/TabRegistry.h"
#include "platform/editor/SynEdit.h"
#include "platform/ui/Modal.h"
#include "settings/Settings.h"

namespace {

// Decimal 100 000 000 bytes, not 100 MiB. Both BM_WordCountCommand and BM_WcW report this figure
// as bytes processed per iteration, so their throughputs compare directly.
constexpr qsizetype kTextBytes = 100 * 1000 * 1000;

// Answers the information box at once.
class TSilentDriver : public ui::TModalDriver {
  public:
    // Every request is answered without showing anything: messages with mrOk, file and font
    // dialogs with an empty optional, and other modal dialogs with 0. A command that ends in a box
    // therefore returns straight to the benchmark loop.
    ui::TModalResult Message(const ui::TMessage&) override { return ui::TModalResult::mrOk; }
    std::optional<ui::TFileDialogAnswer> OpenFile(const ui::TFileDialogRequest&) override {
        return {};
    }
    std::optional<ui::TFileDialogAnswer> SaveFile(const ui::TFileDialogRequest&) override {
        return {};
    }
    int ShowModal(QDialog&) override { return 0; }
    std::optional<QFont> ChooseFont(const QFont&) override { return {}; }
};

// One main window whose first tab holds the 100 MB file, for the whole run.
struct TBenchWindow {
    // The order is needed: the application exists before any widget, and the driver is installed
    // before the form can raise a box. Settings (kept in an ini inside the temporary directory)
    // and the tab registry are reset before TFormMain is built.
    TBenchWindow() {
        EnsureApplication();
        ui::SetModalDriver(&driver);
        ResetSettingsForTests(dir.filePath(QStringLiteral("Kestrapad.ini")));
        ResetTabRegistryForTests();
        form = std::make_unique<TFormMain>();

        // The line is repeated until the buffer holds at least kTextBytes and is then cut to
        // exactly that size, so the last line may stop mid-line. The reserve covers the final
        // append.
        const QByteArray line = "Grüße aus Köln: the quick (brown) fox, jumps over the lazy dog.\n";
        QByteArray text;
        text.reserve(kTextBytes + line.size());
        while (text.size() < kTextBytes) text += line;
        text.truncate(kTextBytes);
        path = dir.filePath(QStringLiteral("big.txt"));
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(text);
        file.close();
        form->OpenFile(path);
    }

    // Members are destroyed in reverse order, so form goes first and the temporary directory with
    // big.txt outlives it.
    TSilentDriver driver;
    QTemporaryDir dir;
    QString path;
    std::unique_ptr<TFormMain> form;
};

// A function-local static, so the application, file and window are built once, inside whichever
// benchmark first calls Window(), and are shared by all four.
TBenchWindow& Window() {
    static TBenchWindow window;
    return window;
}

void BM_WordCountCommand(benchmark::State& state) {
    TFormMain& form = *Window().form;
    // Each iteration runs the whole command on the tab opened in the constructor.
    for (auto _ : state) form.Wrterzhlen1Click();
    state.SetBytesProcessed(state.iterations() * kTextBytes);
}

// Each iteration starts a fresh wc process, so process start-up is part of the time.
// waitForFinished(-1) waits without a limit.
void BM_WcW(benchmark::State& state) {
    const QString path = Window().path;
    for (auto _ : state) {
        QProcess wc;
        wc.start(QStringLiteral("wc"), {QStringLiteral("-w"), path});
        wc.waitForFinished(-1);
        benchmark::DoNotOptimize(wc.readAllStandardOutput());
    }
    state.SetBytesProcessed(state.iterations() * kTextBytes);
}

// A bookmark set on the last line of the 100 MB file and jumped to from the first line,
// beside the same two caret moves without the bookmark.
void BM_BookmarkOnLastLineJumpedToFromFirst(benchmark::State& state) {
    TFormMain& form = *Window().form;
    TSynEdit* editor = form.ActiveEditor();
    const int last = editor->Lines().Count();
    for (auto _ : state) {
        editor->SetCaretXY(last, 1);
        // The caret moves match BM_CaretToLastLineAndBack, so the difference between the two
        // timings is the cost of the two form calls.
        form.Lesezeichen05Click();
        editor->SetCaretXY(1, 1);
        form.Lesezeichen01Click();
    }
}

void BM_CaretToLastLineAndBack(benchmark::State& state) {
    TSynEdit* editor = Window().form->ActiveEditor();
    const int last = editor->Lines().Count();
    for (auto _ : state) {
        editor->SetCaretXY(last, 1);
        editor->SetCaretXY(1, 1);
    }
}

}  // namespace

// UseRealTime is needed because wc runs in another process, and its work would not show as CPU
// time of this thread.
BENCHMARK(BM_BookmarkOnLastLineJumpedToFromFirst)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_CaretToLastLineAndBack)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_WordCountCommand)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);
BENCHMARK(BM_WcW)->Unit(benchmark::kMillisecond)->UseRealTime();
