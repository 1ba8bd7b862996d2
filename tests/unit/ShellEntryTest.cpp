// The desktop entry that offers the program for every file: whatever bytes the program's
// path holds, a launcher that reads the entry starts that very program with the file.

#include "platform/os/ShellEntry.h"

#include <gtest/gtest.h>
#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "core/Error.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

extern char** environ;

namespace {

// Returns the text after "Exec=" on the first line that starts with it, or an empty value when no
// line does. The entry is split only at raw newlines, so a newline in the program path must reach
// the entry escaped for the Exec line to stay whole.
QByteArray ExecValue(const QByteArray& entry) {
    for (const QByteArray& line : entry.split('\n'))
        if (line.startsWith("Exec=")) return line.mid(5);
    return {};
}

// Exec as a launcher reads it: the value's escapes first, then the quoting of arguments,
// then the field codes, with file in place of %f.
std::vector<QByteArray> ExecArguments(const QByteArray& value, const QByteArray& file) {
    // First pass, the value's escapes: \s, \n, \t and \r become space, newline, tab and carriage
    // return, and any other escaped character stands for itself. For example, two backslashes
    // become one. A lone backslash at the very end is kept as it is.
    QByteArray unescaped;
    for (qsizetype i = 0; i < value.size(); ++i) {
        if (value[i] != '\\' || i + 1 == value.size()) {
            unescaped += value[i];
            continue;
        }
        const char next = value[++i];
        unescaped += next == 's'   ? ' '
                     : next == 'n' ? '\n'
                     : next == 't' ? '\t'
                     : next == 'r' ? '\r'
                                   : next;
    }
    // Second pass, splitting at unquoted spaces. inArgument lets an empty quoted "" still count as
    // an argument, while a run of spaces yields none.
    std::vector<QByteArray> arguments;
    QByteArray current;
    bool inArgument = false, quoted = false;
    for (qsizetype i = 0; i < unescaped.size(); ++i) {
        const char c = unescaped[i];
        if (quoted && c == '\\' && i + 1 < unescaped.size() &&
            QByteArray("\"`$\\").contains(unescaped[i + 1])) {
            current += unescaped[++i];
        } else if (c == '"') {
            quoted = !quoted;
            inArgument = true;
        } else if (c == ' ' && !quoted) {
            if (inArgument) arguments.push_back(current);
            current.clear();
            inArgument = false;
        } else {
            current += c;
            inArgument = true;
        }
    }
    if (inArgument) arguments.push_back(current);
    // Third pass, field codes. Only an argument that is exactly %f is replaced, so the file's own
    // spaces, quotes, %f and $ are never read again. In any other argument each %% becomes %, so
    // 100%% gives 100%, and a lone % stays.
    for (QByteArray& argument : arguments) {
        if (argument == "%f") {
            argument = file;
            continue;
        }
        QByteArray expanded;
        for (qsizetype i = 0; i < argument.size(); ++i) {
            expanded += argument[i];
            if (argument[i] == '%' && i + 1 < argument.size() && argument[i + 1] == '%') ++i;
        }
        argument = expanded;
    }
    return arguments;
}

// Starts arguments[0] by its path, with no search of PATH, and waits for it to end. The result is
// the program's exit code, or -1 when the spawn fails or the program does not exit normally. OUT
// is set in this process first so the child inherits it, and it stays set afterwards.
int RunProgram(const std::vector<QByteArray>& arguments, const QByteArray& out) {
    std::vector<char*> argv;
    // argv points into the QByteArrays of arguments, which outlive the spawn. The const_cast is
    // there only because posix_spawn takes char*.
    for (const QByteArray& argument : arguments) argv.push_back(const_cast<char*>(argument.data()));
    argv.push_back(nullptr);
    setenv("OUT", out.constData(), 1);
    pid_t child = 0;
    if (::posix_spawn(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// An output file that cannot be opened reads as "<missing>", so a program that never wrote fails
// the comparison with a readable value.
QByteArray ReadAll(const QByteArray& path) {
    QFile file(QString::fromLocal8Bit(path));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

}  // namespace

// Each program name is made a real program that writes the argument it got; the entry
// written for it, read as a launcher reads it, must start that program with the file.
TEST(ShellEntryText, ALauncherStartsTheProgramAtAnyPathWithTheFile) {
    // Each name gets its own numbered subfolder, so a name only has to be a single path component.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // From here paths are built as bytes, so names whose bytes are not valid text still reach the
    // file system unchanged.
    const QByteArray root = QFile::encodeName(dir.path());
    // The validation step runs only where the validator is installed and executable; elsewhere the
    // test checks only the launch.
    const bool validatorAvailable = ::access("/usr/bin/desktop-file-validate", X_OK) == 0;
    const QByteArray names[] = {"kestrapad",
                                "mit Leerzeichen",
                                "\"doppelt\" und 'einfach'",
                                "100% %f %% %",
                                "back\\slash\\\\s\\n",
                                "$HOME `id` $(id) ;|&<>*?#~=[]{}",
                                "Umlaute \xc3\xa4\xc3\xb6\xc3\xbc \xe2\x82\xac",
                                "latin1 \xe4\xf6\xfc \xff\xfe",
                                "Zeilen\numbruch",
                                "endet mit Umbruch\n",
                                "Tab\tund\rWagenr\xc3\xbc"
                                "cklauf",
                                "\x01steuer\x7f"};
    // The file holds a space, quotes, %f and $x. The program must still get it as one unchanged
    // argument, which shows that %f is replaced after quoting and is not expanded again.
    const QByteArray file = "/tmp/eine Datei mit \"%f\" und $x.txt";
    int index = 0;
    for (const QByteArray& name : names) {
        SCOPED_TRACE(name.toStdString());
        const QByteArray folder = root + "/" + QByteArray::number(index++);
        ASSERT_EQ(::mkdir(folder.constData(), 0700), 0);
        const QByteArray program = folder + "/" + name;
        // The script writes its argument count and first argument to $OUT. When it is started with
        // just the file, the output is "1|" followed by the file.
        const QByteArray script = "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > \"$OUT\"\n";
        // Created with open on the byte path rather than through Qt, and with mode 0700 so that
        // posix_spawn can run it.
        const int fd = ::open(program.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0700);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::write(fd, script.constData(), size_t(script.size())), script.size());
        ::close(fd);

        // The entry's Exec line must quote and escape the program's bytes so that the three passes
        // of ExecArguments give them back exactly.
        const QByteArray entry = os::ShellEntryText(program);
        EXPECT_TRUE(entry.startsWith("[Desktop Entry]\n"));
        EXPECT_TRUE(entry.contains("\nName=Kestrapad\n"));
        EXPECT_TRUE(entry.contains("\nMimeType=application/octet-stream;text/plain;\n"));
        const QByteArray out = folder + "/out";
        // Exit code 0 means the script ran to its end. The next check shows it got exactly one
        // argument, equal to file.
        EXPECT_EQ(RunProgram(ExecArguments(ExecValue(entry), file), out), 0);
        EXPECT_EQ(ReadAll(out), "1|" + file);

        if (validatorAvailable) {
            // The entry is written into the same folder for the validator. The validator's run
            // points OUT at a file it does not use, which the cleanup removes anyway.
            const QByteArray entryFile = folder + "/kestrapad-shell.desktop";
            QFile written(QString::fromLocal8Bit(entryFile));
            ASSERT_TRUE(written.open(QIODevice::WriteOnly));
            written.write(entry);
            written.close();
            EXPECT_EQ(
                RunProgram({"/usr/bin/desktop-file-validate", entryFile}, folder + "/ignored"), 0);
        }
        // Qt cannot name every one of these files: they go by their bytes.
        for (const char* leaf : {"/out", "/ignored", "/kestrapad-shell.desktop"})
            ::unlink((folder + leaf).constData());
        ::unlink(program.constData());
        ::rmdir(folder.constData());
    }
}

// Points XDG_DATA_HOME at a "data" path inside a fresh temporary directory for each test. That
// path is not created here. TearDown puts back the earlier value, or unsets the variable when it
// was unset before.
class ShellEntryTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        // saved and hadValue together tell an unset variable apart from a set one, so TearDown can
        // restore the exact earlier state.
        const char* old = std::getenv("XDG_DATA_HOME");
        if (old) saved = old;
        hadValue = old != nullptr;
        setenv("XDG_DATA_HOME", QFile::encodeName(dir.filePath("data")).constData(), 1);
    }
    void TearDown() override {
        hadValue ? setenv("XDG_DATA_HOME", saved.constData(), 1) : unsetenv("XDG_DATA_HOME");
    }
    QTemporaryDir dir;
    QByteArray saved;
    bool hadValue = false;
};

TEST_F(ShellEntryTest, WrittenEntryIsTheStateAndRemovingKeepsTheFolder) {
    // The path is derived from XDG_DATA_HOME at call time, so it lands under the fixture's
    // directory.
    EXPECT_EQ(os::ShellEntryPath(), dir.filePath("data/applications/kestrapad-shell.desktop"));
    EXPECT_FALSE(os::ShellEntryExists());
    os::WriteShellEntry(QStringLiteral("/opt/alt/kestrapad"));
    EXPECT_TRUE(os::ShellEntryExists());
    // A second write replaces the existing entry, so its Exec line must then name the new path.
    os::WriteShellEntry(QStringLiteral("/opt/neu/kestrapad"));  // follows a moved program
    QFile entry(os::ShellEntryPath());
    ASSERT_TRUE(entry.open(QIODevice::ReadOnly));
    // Exec holds the quoted program path followed by the %f field code.
    EXPECT_EQ(ExecValue(entry.readAll()), "\"/opt/neu/kestrapad\" %f");
    // Removal deletes the entry file but keeps its folder. A second removal, with no entry left,
    // must not throw.
    os::RemoveShellEntry();
    EXPECT_FALSE(os::ShellEntryExists());
    EXPECT_TRUE(QFileInfo(dir.filePath("data/applications")).isDir());
    os::RemoveShellEntry();  // nothing there: no error
}

// Removal makes data/applications even when the folder did not exist before.
TEST_F(ShellEntryTest, RemovingCreatesAMissingFolder) {
    os::RemoveShellEntry();
    EXPECT_TRUE(QFileInfo(dir.filePath("data/applications")).isDir());
}

// With a plain file where "data" should be, the folder cannot be made. WriteShellEntry must then
// throw EPlatformError with exactly this message and leave no entry, and a later removal must not
// throw.
TEST_F(ShellEntryTest, AFolderThatCannotBeMadeGivesTheMessage) {
    QFile blocker(dir.filePath("data"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));  // a file where the folder should be
    blocker.close();
    try {
        os::WriteShellEntry(QStringLiteral("/opt/kestrapad"));
        // Reached only when WriteShellEntry returns without throwing.
        ADD_FAILURE() << "no error";
    } catch (const EPlatformError& error) {
        EXPECT_EQ(error.Message(), QStringLiteral("Fehler beim Setzen der Daten für ''"));
    }
    EXPECT_FALSE(os::ShellEntryExists());
    os::RemoveShellEntry();  // ignored
}
