// Search and replace in the editor, each workload beside sed and perl -pe on the same
// bytes: a 5.8 MB XML file with 100 000 plain replacements and a regular-expression
// replace-all ("100|200" -> "EXACT"), a 100 MB text with 1 000 000 replacements, and find
// next through 100 MB.

#include <benchmark/benchmark.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "BenchApplication.h"
#include "platform/editor/SynEdit.h"

namespace {

// Replaces every match over the whole text in one call. ReplaceAll adds ssoMatchCase to this, and
// BM_BigReplaceSameTextSkipsAll adds ssoPrompt.
constexpr TSynSearchOptions kReplaceAll = ssoReplace | ssoReplaceAll | ssoEntireScope;

// 100 000 records of about 58 bytes; each holds "Müller" once, every 4th 100 or 200.
QByteArray XmlText() {
    QByteArray text;
    for (int i = 0; i < 100'000; ++i) {
        // Worked values: i = 0 gives 100, i = 4 gives 200 (i / 4 = 1 is odd), i = 8 gives 100
        // again, and every i not divisible by 4 gives 150. That makes 25 000 rows with 100 and 25
        // 000 with 200.
        const QByteArray number = QByteArray::number(i % 4 == 0 ? 100 + 100 * (i / 4 % 2) : 150);
        text += "  <row n=\"" + number + "\"><name>Müller</name><city>Köln</city></row>\n";
    }
    return text;
}

// 100 MB of lines with one "quick" in each 100 bytes: 1 000 000 occurrences.
QByteArray BigText() {
    const QByteArray line =
        "Grüße aus Köln: the quick (brown) fox jumps over the lazy dog, twice and again.....\n";
    QByteArray text;
    text.reserve(100'000'000);
    while (text.size() + line.size() <= 100'000'000) text += line;
    return text;
}

struct TWorkload {
    QTemporaryDir dir;
    QString path;
    QByteArray text;

    // The same bytes are kept in memory for the editor and written to a file in the temporary
    // directory for the external tools.
    explicit TWorkload(QByteArray bytes) : text(std::move(bytes)) {
        path = dir.filePath(QStringLiteral("text"));
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(text);
    }
};

// Each workload is built and written on first use and then kept for the rest of the process. Every
// Big benchmark shares the one 100 MB text.
TWorkload& Xml() {
    static TWorkload workload(XmlText());
    return workload;
}
TWorkload& Big() {
    static TWorkload workload(BigText());
    return workload;
}

// One editor serves every benchmark in this file, so each benchmark sets the text, engine and
// handlers it relies on. EnsureApplication must run before the widget is constructed.
TSynEdit& Editor() {
    EnsureApplication();
    static TSynEdit editor;
    return editor;
}

void ReplaceAll(benchmark::State& state, TWorkload& workload, const char* search,
                const char* replace, TSynSearchEngine engine) {
    TSynEdit& editor = Editor();
    editor.SetSearchEngine(engine);
    int count = 0;
    // Reloading the text is kept out of the timing. It is still needed, because the previous
    // iteration has already replaced every match. count ends as the last call's return value.
    for (auto _ : state) {
        state.PauseTiming();
        editor.Lines().SetTextBytes(workload.text, TLineBreakStyle::LF);
        state.ResumeTiming();
        count = editor.SearchReplace(search, replace, kReplaceAll | ssoMatchCase);
    }
    state.counters["replaced"] = count;
    state.SetBytesProcessed(state.iterations() * workload.text.size());
}

// Output goes to /dev/null through sh -c. The time is that of sh and the tool starting, reading
// and processing the file.
void Shell(benchmark::State& state, TWorkload& workload, const QString& command) {
    for (auto _ : state) {
        QProcess process;
        process.start(QStringLiteral("sh"),
                      {QStringLiteral("-c"),
                       command + QStringLiteral(" '%1' >/dev/null").arg(workload.path)});
        process.waitForFinished(-1);
    }
    state.SetBytesProcessed(state.iterations() * workload.text.size());
}

void BM_XmlPlainReplaceAll(benchmark::State& state) {
    ReplaceAll(state, Xml(), "Müller", "Meier", TSynSearchEngine::Plain);
}
void BM_XmlPlainSed(benchmark::State& state) {
    Shell(state, Xml(), QStringLiteral("sed 's/Müller/Meier/g'"));
}
void BM_XmlPlainPerl(benchmark::State& state) {
    Shell(state, Xml(), QStringLiteral("perl -pe 's/Müller/Meier/g'"));
}
void BM_XmlRegexReplaceAll(benchmark::State& state) {
    ReplaceAll(state, Xml(), "100|200", "EXACT", TSynSearchEngine::RegularExpression);
}
void BM_XmlRegexSed(benchmark::State& state) {
    // -E makes | an alternation for sed. Perl's s/// treats it as one without a flag.
    Shell(state, Xml(), QStringLiteral("sed -E 's/100|200/EXACT/g'"));
}
void BM_XmlRegexPerl(benchmark::State& state) {
    Shell(state, Xml(), QStringLiteral("perl -pe 's/100|200/EXACT/g'"));
}
void BM_BigPlainReplaceAll(benchmark::State& state) {
    ReplaceAll(state, Big(), "quick", "slow", TSynSearchEngine::Plain);
}
void BM_BigRegexReplaceAll(benchmark::State& state) {
    // The literal pattern is the same as in BM_BigPlainReplaceAll, so the gap between the two
    // shows the regular-expression engine's own cost.
    ReplaceAll(state, Big(), "quick", "slow", TSynSearchEngine::RegularExpression);
}
void BM_BigSed(benchmark::State& state) {
    Shell(state, Big(), QStringLiteral("sed 's/quick/slow/g'"));
}
void BM_BigPerl(benchmark::State& state) {
    Shell(state, Big(), QStringLiteral("perl -pe 's/quick/slow/g'"));
}

// Search and replacement text equal: every occurrence is visited, selected and skipped.
void BM_BigReplaceSameTextSkipsAll(benchmark::State& state) {
    TSynEdit& editor = Editor();
    // The text is loaded only once. Every occurrence is skipped, so the text is unchanged after
    // each call.
    editor.Lines().SetTextBytes(Big().text, TLineBreakStyle::LF);
    editor.OnReplaceText = [](TSynEdit*, const QString&, const QString&, int, int,
                              TSynReplaceAction& action) { action = raSkip; };
    int count = 0;
    for (auto _ : state) count = editor.SearchReplace("quick", "quick", kReplaceAll | ssoPrompt);
    // The handler is cleared because the editor is shared, and later benchmarks would otherwise
    // inherit the skipping.
    editor.OnReplaceText = nullptr;
    state.counters["visited"] = count;
    state.SetBytesProcessed(state.iterations() * Big().text.size());
}

// Find next from the start to the one occurrence at the end of 100 MB.
void FindNext(benchmark::State& state, TSynSearchEngine engine) {
    TSynEdit& editor = Editor();
    // The big text ends with a line break and contains no "needle", so the one match sits alone on
    // an extra last line.
    editor.Lines().SetTextBytes(Big().text + "needle", TLineBreakStyle::LF);
    editor.SetSearchEngine(engine);
    for (auto _ : state) {
        // Moves back to the start each iteration, so every search scans the full 100 MB.
        editor.Select(0, 0);
        benchmark::DoNotOptimize(editor.SearchReplace("needle", "", ssoMatchCase));
    }
    state.SetBytesProcessed(state.iterations() * Big().text.size());
}
void BM_BigFindNextPlain(benchmark::State& state) {
    FindNext(state, TSynSearchEngine::Plain);
}
void BM_BigFindNextPlainIgnoringCase(benchmark::State& state) {
    TSynEdit& editor = Editor();
    editor.Lines().SetTextBytes(Big().text + "needle", TLineBreakStyle::LF);
    editor.SetSearchEngine(TSynSearchEngine::Plain);
    for (auto _ : state) {
        editor.Select(0, 0);
        // Options {} leave out ssoMatchCase, so the upper-case pattern finds "needle" only by
        // ignoring case.
        benchmark::DoNotOptimize(editor.SearchReplace("NEEDLE", "", {}));
    }
    state.SetBytesProcessed(state.iterations() * Big().text.size());
}
void BM_BigFindNextRegex(benchmark::State& state) {
    FindNext(state, TSynSearchEngine::RegularExpression);
}
void BM_BigGrepBaseline(benchmark::State& state) {
    // grep -c reads the whole file and prints the count of matching lines, a baseline for one
    // search through 100 MB.
    Shell(state, Big(), QStringLiteral("grep -c needle"));
}

}  // namespace

BENCHMARK(BM_XmlPlainReplaceAll)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_XmlPlainSed)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_XmlPlainPerl)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_XmlRegexReplaceAll)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_XmlRegexSed)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_XmlRegexPerl)->Unit(benchmark::kMillisecond)->UseRealTime();
// The 100 MB cases run a fixed two iterations.
BENCHMARK(BM_BigPlainReplaceAll)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);
BENCHMARK(BM_BigRegexReplaceAll)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);
BENCHMARK(BM_BigSed)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);
BENCHMARK(BM_BigPerl)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);
BENCHMARK(BM_BigReplaceSameTextSkipsAll)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);
BENCHMARK(BM_BigFindNextPlain)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BigFindNextPlainIgnoringCase)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BigFindNextRegex)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BigGrepBaseline)->Unit(benchmark::kMillisecond)->UseRealTime();
