// Throughput of the text transforms on a 100 MB UTF-16 text, beside memcpy of the same size.

#include <benchmark/benchmark.h>

#include <QString>
#include <QStringList>

#include <cstring>
#include <random>

#include "kpcl/kpcl_WideStrings.h"

namespace {

constexpr qsizetype kTextBytes = 100 * 1000 * 1000;

// Program-like text: indented lines of words in mixed case with punctuation, runs of spaces,
// tabs and some characters outside ASCII.
const QString& Text() {
    static const QString text = [] {
        static const char16_t* const pieces[] = {u"Straße",  u"value",      u"Ärger",    u"DEFINE",
                                                 u"x",       u"(a, b);",    u"Ωμέγα",    u"i18n",
                                                 u"foo.bar", u"/* note */", u"\t",       u"  ",
                                                 u"      ",  u"return",     u"'quoted'", u"😀"};
        std::mt19937 random(7);
        QString result;
        result.reserve(kTextBytes / 2 + 64);
        while (result.size() < kTextBytes / 2) {
            result += QString(int(random() % 13), u' ');
            for (int words = 1 + int(random() % 10); words > 0; --words) {
                result += QStringView(pieces[random() % std::size(pieces)]);
                result += u' ';
            }
            result += u"\r\n";
        }
        result.truncate(kTextBytes / 2);
        return result;
    }();
    return text;
}

void Report(benchmark::State& state) {
    state.SetBytesProcessed(state.iterations() * Text().size() * qsizetype(sizeof(char16_t)));
}

// The baseline: copying the text into a buffer that exists already, and into a new one (the
// cost of a fresh 100 MB buffer, which a transform of a shared text pays as well).
void BM_Memcpy(benchmark::State& state) {
    const QString& text = Text();
    QString copy(text.size(), Qt::Uninitialized);
    for (auto _ : state) {
        std::memcpy(copy.data(), text.constData(), text.size() * sizeof(char16_t));
        benchmark::DoNotOptimize(copy.data());
        benchmark::ClobberMemory();
    }
    Report(state);
}

void BM_MemcpyIntoNewBuffer(benchmark::State& state) {
    const QString& text = Text();
    for (auto _ : state) {
        QString copy(text.size(), Qt::Uninitialized);
        std::memcpy(copy.data(), text.constData(), text.size() * sizeof(char16_t));
        benchmark::DoNotOptimize(copy.data());
    }
    Report(state);
}

// state.range(0): 1 hands the transform a text of its own (the commands do, it is rewritten
// in place), 0 a text that stays shared (the result needs a new buffer).
template <typename Transform>
void RunTransform(benchmark::State& state, Transform transform) {
    const bool handedOver = state.range(0) == 1;
    for (auto _ : state) {
        state.PauseTiming();
        QString input = handedOver ? QString(Text().constData(), Text().size()) : Text();
        QString result;
        state.ResumeTiming();
        result = transform(std::move(input));
        benchmark::DoNotOptimize(result.constData());
        state.PauseTiming();
        result.clear();
        state.ResumeTiming();
    }
    Report(state);
}

template <QString (*Transform)(QString)>
void BM_Transform(benchmark::State& state) {
    RunTransform(state, Transform);
}

template <QString (*Transform)(QString, quint8)>
void BM_TabTransform(benchmark::State& state) {
    RunTransform(state, [](QString text) { return Transform(std::move(text), 4); });
}

void BM_CountWords(benchmark::State& state) {
    const QString& text = Text();
    for (auto _ : state) benchmark::DoNotOptimize(kpWideStrings::CountWords(text));
    Report(state);
}

void BM_LeadingSpacesToTabs(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        QStringList lines = Text().split(QStringLiteral("\r\n"));  // lines of their own
        state.ResumeTiming();
        kpWideStrings::LeadingSpacesToTabs(4, lines);
        benchmark::DoNotOptimize(lines.data());
        state.PauseTiming();
        lines.clear();
        state.ResumeTiming();
    }
    Report(state);
}

}  // namespace

BENCHMARK(BM_Memcpy)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MemcpyIntoNewBuffer)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Transform<kpWideStrings::UpperCase>)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Transform<kpWideStrings::LowerCase>)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Transform<kpWideStrings::SwapCase>)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Transform<kpWideStrings::Capitalize>)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TabTransform<kpWideStrings::TabsToSpaces>)
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TabTransform<kpWideStrings::SpacesToTabs>)
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CountWords)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LeadingSpacesToTabs)->Unit(benchmark::kMillisecond);
