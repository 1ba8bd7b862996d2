// The 250 ms tick where nothing changed: its cost must not depend on the size of the text.

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include "BenchApplication.h"
#include "app/FormMain.h"
#include "documents/TabRegistry.h"
#include "platform/editor/SynEdit.h"
#include "settings/Settings.h"

namespace {

// A window whose active tab holds `bytes` of text, caret on the last line.
std::unique_ptr<TFormMain> WindowWith(qsizetype bytes, const QString& ini) {
    EnsureApplication();
    ResetSettingsForTests(ini);
    ResetTabRegistryForTests();
    auto form = std::make_unique<TFormMain>();
    QByteArray text;
    const QByteArray line = "Zeile mit etwas Text, Umlauten äöü und Zahlen 0123456789\n";
    text.reserve(bytes + line.size());
    while (text.size() < bytes) text += line;
    text.truncate(bytes);
    TSynEdit* editor = form->ActiveEditor();
    editor->Lines().SetTextBytes(text, TLineBreakStyle::LF);
    editor->SendScintilla(TSynEdit::SCI_DOCUMENTEND);
    form->TimerMainTimer();
    return form;
}

void TimerTick(benchmark::State& state) {
    QTemporaryDir dir;
    auto form = WindowWith(state.range(0), dir.filePath(QStringLiteral("Kestrapad.ini")));
    for (auto _ : state) form->TimerMainTimer();
    state.SetLabel(QStringLiteral("%1 MB tab").arg(state.range(0) >> 20).toStdString());
}

}  // namespace

BENCHMARK(TimerTick)->Arg(0)->Arg(100 << 20)->Unit(benchmark::kMicrosecond);
