// CPU cost of editing a large file in the whole app, beside a bare QScintilla window holding
// the same bytes. Each case runs in a child process of its own.
//
//   kp_typing_bench [megabytes...]        (default: 1 100)
//   KP_BENCH_SINGLE_LINE=10,300           single-line files to open and type into (MB)
//   KP_BENCH_ONLY=app|raw                 one of the two editors only
//
// Per file size and caret place (start, middle, end) it prints the CPU milliseconds per
// typed character, Backspace, Enter, paste and undo; once plain, once as an input method
// and a screen reader would see it (an input-method query and the accessible caret offset
// and caret line after every key). Then the CPU clock ticks the process uses in 5 idle
// seconds after Ctrl+End in a 1 MB file. Then, per single-line file, the seconds until
// the window has painted it and the CPU milliseconds of one keystroke at its end.

#include <Qsci/qsciscintilla.h>

#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QInputMethodQueryEvent>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <sys/times.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <memory>

#include "app/FormMain.h"
#include "documents/TabRegistry.h"
#include "platform/editor/SynEdit.h"
#include "settings/Settings.h"

namespace {

QByteArray SampleText(qsizetype size, bool singleLine) {
    const QByteArray line =
        "Grüße aus Köln: the quick brown fox jumps over the lazy dog 0123456789\n";
    QByteArray text;
    text.reserve(size + line.size());
    while (text.size() < size) text += line;
    text.truncate(size);
    if (singleLine) text.replace('\n', ' ');
    return text;
}

QString WriteSample(const QTemporaryDir& dir, const char* name, qsizetype size, bool single) {
    const QString path = dir.filePath(QString::fromLatin1(name));
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(SampleText(size, single));
    return path;
}

double CpuMs() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

void Settle(QsciScintilla& editor) {
    editor.repaint();
    QCoreApplication::processEvents();
}

// What an input method and a screen reader ask after a key: the caret and its surroundings.
void AskLikeAssistiveTools(QsciScintilla& editor) {
    QInputMethodQueryEvent query(Qt::ImQueryInput);
    QCoreApplication::sendEvent(&editor, &query);
    if (QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&editor)) {
        if (QAccessibleTextInterface* text = accessible->textInterface()) {
            int start = 0;
            int end = 0;
            text->textAtOffset(text->cursorPosition(), QAccessible::LineBoundary, &start, &end);
        }
    }
}

struct TKey {
    const char* name;
    int count;
    std::function<void(QsciScintilla&)> press;
};

const QList<TKey>& Keys() {
    static const QList<TKey> keys{
        {"char", 10, [](QsciScintilla& e) { QTest::keyClick(&e, Qt::Key_X); }},
        {"Backspace", 5, [](QsciScintilla& e) { QTest::keyClick(&e, Qt::Key_Backspace); }},
        {"Enter", 5, [](QsciScintilla& e) { QTest::keyClick(&e, Qt::Key_Return); }},
        {"paste", 3, [](QsciScintilla& e) { QTest::keyClick(&e, Qt::Key_V, Qt::ControlModifier); }},
        {"undo", 3, [](QsciScintilla& e) { QTest::keyClick(&e, Qt::Key_Z, Qt::ControlModifier); }},
    };
    return keys;
}

void TypeAt(QsciScintilla& editor, const char* where, long pos, bool assistive) {
    editor.SendScintilla(QsciScintillaBase::SCI_GOTOPOS, pos);
    Settle(editor);
    std::printf("  %-6s %-9s", where, assistive ? "assisted" : "plain");
    for (const TKey& key : Keys()) {
        const double before = CpuMs();
        for (int i = 0; i < key.count; ++i) {
            key.press(editor);
            if (assistive) AskLikeAssistiveTools(editor);
            Settle(editor);
        }
        std::printf("  %s %7.2f", key.name, (CpuMs() - before) / key.count);
    }
    std::printf("   ms CPU per key\n");
    std::fflush(stdout);
}

// With `assistive`, the process behaves as under a screen reader from its start.
void TypeEverywhere(QsciScintilla& editor, bool assistive) {
    editor.setFocus();
    QApplication::clipboard()->setText(QStringLiteral("eingefügt\n"));
    const long length = editor.SendScintilla(QsciScintillaBase::SCI_GETLENGTH);
    const long middleLine =
        editor.SendScintilla(QsciScintillaBase::SCI_LINEFROMPOSITION, length / 2);
    const long middle = editor.SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, middleLine);
    TypeAt(editor, "start", 0, assistive);
    TypeAt(editor, "middle", middle, assistive);
    TypeAt(editor, "end", editor.SendScintilla(QsciScintillaBase::SCI_GETLENGTH), assistive);
}

long IdleTicks(int seconds) {
    tms before{};
    times(&before);
    QEventLoop loop;
    QTimer::singleShot(seconds * 1000, &loop, &QEventLoop::quit);
    loop.exec();
    tms after{};
    times(&after);
    return long(after.tms_utime + after.tms_stime - before.tms_utime - before.tms_stime);
}

void IdleAfterCtrlEnd(QsciScintilla& editor) {
    editor.setFocus();
    QTest::keyClick(&editor, Qt::Key_End, Qt::ControlModifier);
    Settle(editor);
    std::printf("  idle after Ctrl+End: %ld of %ld clock ticks in 5 s\n", IdleTicks(5),
                5 * sysconf(_SC_CLK_TCK));
    std::fflush(stdout);
}

// One keystroke at the end of what was just opened.
void OneKeyAtEnd(QsciScintilla& editor) {
    editor.setFocus();
    editor.SendScintilla(QsciScintillaBase::SCI_DOCUMENTEND);
    Settle(editor);
    const double before = CpuMs();
    QTest::keyClick(&editor, Qt::Key_X);
    Settle(editor);
    std::printf("  one key at the end: %.1f ms CPU\n", CpuMs() - before);
    std::fflush(stdout);
}

using TEditorWork = std::function<void(QsciScintilla&)>;

void InRaw(const QString& path, const TEditorWork& work) {
    QsciScintilla editor;
    editor.setUtf8(true);
    editor.resize(800, 600);
    editor.show();
    QElapsedTimer timer;
    timer.start();
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    const QByteArray bytes = file.readAll();
    editor.SendScintilla(QsciScintillaBase::SCI_APPENDTEXT, (unsigned long)bytes.size(),
                         bytes.constData());
    Settle(editor);
    std::printf("  opened and painted in %.2f s\n", double(timer.nsecsElapsed()) / 1e9);
    work(editor);
}

void InApp(const QString& path, const QString& ini, const TEditorWork& work) {
    ResetSettingsForTests(ini);
    ResetTabRegistryForTests();
    TFormMain form;
    form.resize(800, 600);
    form.show();
    QCoreApplication::processEvents();
    QElapsedTimer timer;
    timer.start();
    form.OpenFile(path);
    TSynEdit* editor = form.ActiveEditor();
    Settle(*editor);
    std::printf("  opened and painted in %.2f s\n", double(timer.nsecsElapsed()) / 1e9);
    work(*editor);
}

void InChild(const char* title, bool assistive, const std::function<void()>& work) {
    std::printf("%s\n", title);
    std::fflush(stdout);
    const pid_t child = fork();
    if (child == 0) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        int argc = 1;
        char name[] = "kp_typing_bench";
        char* argv[] = {name, nullptr};
        QApplication app(argc, argv);
        if (assistive) QAccessible::setActive(true);
        work();
        _exit(0);
    }
    waitpid(child, nullptr, 0);
}

void BothEditors(const QString& what, const QString& path, const QString& ini,
                 const TEditorWork& work, bool assistive = false) {
    const QByteArray only = qgetenv("KP_BENCH_ONLY");
    if (only != "app")
        InChild(qPrintable(QStringLiteral("bare QScintilla, %1").arg(what)), assistive,
                [&] { InRaw(path, work); });
    if (only != "raw")
        InChild(qPrintable(QStringLiteral("Kestrapad, %1").arg(what)), assistive,
                [&] { InApp(path, ini, work); });
}

}  // namespace

int main(int argc, char** argv) {
    QList<qsizetype> sizes;
    for (int i = 1; i < argc; ++i) sizes << QByteArray(argv[i]).toLongLong();
    if (sizes.isEmpty()) sizes = {1, 100};
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("Kestrapad.ini"));
    for (const qsizetype megabytes : sizes) {
        const QString path = WriteSample(dir, "lines.txt", megabytes << 20, false);
        for (const bool assistive : {false, true}) {
            BothEditors(
                QStringLiteral("%1 MB in lines of 70 bytes").arg(megabytes), path, ini,
                [=](QsciScintilla& editor) { TypeEverywhere(editor, assistive); }, assistive);
        }
    }
    const QString oneMb = WriteSample(dir, "idle.txt", 1 << 20, false);
    BothEditors(QStringLiteral("1 MB, idle"), oneMb, ini, IdleAfterCtrlEnd);
    for (const QByteArray& mb : qgetenv("KP_BENCH_SINGLE_LINE").split(',')) {
        if (mb.isEmpty()) continue;
        const QString path = WriteSample(dir, "single.txt", mb.toLongLong() << 20, true);
        BothEditors(QStringLiteral("%1 MB in one line").arg(QString::fromLatin1(mb)), path, ini,
                    OneKeyAtEnd);
    }
    return 0;
}
