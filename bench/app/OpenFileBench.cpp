// Whole-app cost of opening a large file, beside raw QScintilla loading the same bytes.
// Each case runs in a child process so its peak and steady memory are its own.
//
//   kp_open_bench [megabytes=100]
//
// Prints, per case: seconds from the start of the load until the window has painted the
// file, peak resident memory (VmHWM) and resident memory afterwards, both as multiples of
// the file size.

#include <Qsci/qsciscintilla.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <malloc.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <functional>

#include "app/FormMain.h"
#include "documents/TabRegistry.h"
#include "settings/Settings.h"

namespace {

// Repeats the line until the text holds at least size bytes, then truncates it to exactly size.
QByteArray SampleText(qsizetype size) {
    const QByteArray line =
        "Grüße aus Köln: the quick brown fox jumps over the lazy dog 0123456789\n";
    QByteArray text;
    text.reserve(size + line.size());
    while (text.size() < size) text += line;
    text.truncate(size);
    return text;
}

// Returns the first number after the field name, in kB as the file reports it, or -1 if the file
// cannot be opened or the field is absent. Example: "VmHWM:\t  123456 kB" → mid → trimmed "123456
// kB" → split → 123456.
long StatusKb(const char* field) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& row : status.readAll().split('\n'))
        if (row.startsWith(field)) return row.mid(qstrlen(field)).trimmed().split(' ')[0].toLong();
    return -1;
}

void Report(const char* name, double seconds, qsizetype fileSize) {
    // Freed heap memory is handed back first, so VmRSS shows what stays in use. VmHWM keeps its
    // peak.
    malloc_trim(0);
    // Converts the file size to kB so that it matches the status figures. A 307 200 kB peak for a
    // 100 MB file prints 3.00x.
    const double mb = double(fileSize) / 1024.0;
    std::printf("%-34s %8.3f s   peak %5.2fx   steady %5.2fx\n", name, seconds,
                double(StatusKb("VmHWM:")) / mb, double(StatusKb("VmRSS:")) / mb);
    std::fflush(stdout);
}

double Timed(QWidget& shown, const std::function<void()>& load) {
    QElapsedTimer timer;
    timer.start();
    load();
    // repaint paints synchronously, and processEvents then runs whatever is queued, so the time
    // covers loading and painting.
    shown.repaint();
    QCoreApplication::processEvents();
    return double(timer.nsecsElapsed()) / 1e9;
}

// A bare QScintilla editor filled by `fill` with the file's bytes.
void Raw(const char* name, const QString& path, qsizetype size,
         const std::function<void(QsciScintilla&, const QByteArray&)>& fill) {
    QsciScintilla editor;
    // The raw bytes are interpreted as UTF-8. The window is shown before the timer starts.
    editor.setUtf8(true);
    editor.show();
    const double seconds = Timed(editor, [&] {
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        fill(editor, file.readAll());
    });
    Report(name, seconds, size);
}

void RawAppend(const QString& path, qsizetype size) {
    Raw("raw QScintilla SCI_APPENDTEXT", path, size,
        [](QsciScintilla& editor, const QByteArray& bytes) {
            editor.SendScintilla(QsciScintillaBase::SCI_APPENDTEXT, (unsigned long)bytes.size(),
                                 bytes.constData());
        });
}

void RawSetText(const QString& path, qsizetype size) {
    Raw("raw QScintilla setText(QString)", path, size,
        [](QsciScintilla& editor, const QByteArray& bytes) {
            // The UTF-8 to QString conversion is inside the timing.
            editor.setText(QString::fromUtf8(bytes));
        });
}

void AppOpen(const QString& path, qsizetype size, const QString& ini) {
    ResetSettingsForTests(ini);
    ResetTabRegistryForTests();
    // Built after settings and the tab registry are reset, and shown with events processed before
    // timing, as in the raw cases.
    TFormMain form;
    form.show();
    QCoreApplication::processEvents();
    const double seconds = Timed(form, [&] { form.OpenFile(path); });
    Report("Kestrapad OpenFile", seconds, size);
}

void InChild(const std::function<void()>& work) {
    // The flush keeps buffered output from being printed again by the child.
    std::fflush(stdout);
    const pid_t child = fork();
    if (child == 0) {
        work();
        // _exit skips static destructors and exit handlers in the child. Report has already
        // flushed its line.
        _exit(0);
    }
    // Waiting makes the cases run one after another, so their printed lines keep their order.
    waitpid(child, nullptr, 0);
}

}  // namespace

int main(int argc, char** argv) {
    // A non-numeric argument converts to 0 and gives an empty file.
    const qsizetype megabytes = argc > 1 ? QByteArray(argv[1]).toLongLong() : 100;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("big.txt"));
    {
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(SampleText(megabytes * 1024 * 1024));
    }
    const qsizetype size = QFile(path).size();
    std::printf("file: %lld MB of UTF-8 text with LF breaks\n", (long long)(size >> 20));
    // The QApplication is created inside each child after the fork, so the parent never builds
    // one.
    const auto run = [&](const std::function<void()>& work) {
        InChild([&] {
            if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
                qputenv("QT_QPA_PLATFORM", "offscreen");
            int appArgc = 1;
            QApplication app(appArgc, argv);
            work();
        });
    };
    run([&] { RawAppend(path, size); });
    run([&] { RawSetText(path, size); });
    run([&] { AppOpen(path, size, dir.filePath(QStringLiteral("Kestrapad.ini"))); });
    return 0;
}
