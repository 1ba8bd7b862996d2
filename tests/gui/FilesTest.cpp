// Opening, saving, encodings and the recent-files list, checked on disk.

#include <QDir>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QTest>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "MainWindowFixture.h"
#include "platform/ui/Modal.h"

using ui::TFileDialogAnswer;
using ui::TMsgDlgType;

namespace {

// Message text expected whenever a path does not lead to a regular file, shared so the tests
// compare one wording.
const QString kMissing =
    QStringLiteral("Die zu öffnende Datei existiert nicht. Das Öffnen wird abgebrochen!");

// Reads a whole file; an unopenable path yields the text <missing>, so a failed expectation prints
// something readable instead of an empty array.
QByteArray Bytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// A byte string literal with every byte, NULs included.
template <size_t N>
QByteArray B(const char (&bytes)[N]) {
    // N counts the literal's closing NUL, so N - 1 keeps every byte including embedded NULs, which
    // a conversion from const char* would cut off: B("a\0b") yields three bytes.
    return QByteArray(bytes, N - 1);
}

QByteArray Buffer(TSynEdit* editor) {
    return QByteArray(editor->TextView().data(), editor->TextView().size());
}

}  // namespace

class FilesTest : public MainWindowTest {
  protected:
    // The open is checked with EXPECT because ASSERT only works in functions returning void; a
    // failed open still returns the path and later expectations fail instead.
    QString Make(const QString& name, const QByteArray& bytes) {
        const QString path = dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
};

TEST_F(FilesTest, FreshStartOpensIntoTheFirstTab) {
    TFormMain& w = Start();
    const QString path = Make(QStringLiteral("Notiz über Öl.txt"), "eins\nzwei\n");
    // An untouched first tab is reused: the file fills page 0, its path goes to TabInfos[0] and to
    // the head of LastFiles, and no page is added.
    w.OpenFile(path);
    EXPECT_EQ(w.pcMain->PageCount(), 1);
    EXPECT_EQ(w.pcMain->Caption(0), "Notiz über Öl.txt");
    EXPECT_EQ(TabInfos[0].FileName, path);
    EXPECT_EQ(TabInfos[0].DisplayName, "Notiz über Öl.txt");
    EXPECT_FALSE(TabInfos[0].Modified);
    EXPECT_FALSE(TabInfos[0].Unicode);
    EXPECT_EQ(LastFiles[0], path);
    EXPECT_EQ(Buffer(Editor(1)), "eins\nzwei\n");
    EXPECT_EQ(Editor(1)->Lines().LineBreakStyle(), TLineBreakStyle::LF);
    w.TimerMainTimer();
    EXPECT_EQ(w.windowTitle(), "Kestrapad v1.25 - [" + path + "]");
    EXPECT_TRUE(Item("ANSI1")->isChecked());
}

TEST_F(FilesTest, ChangedOrBoundTabsGetANewTabAndUnicodeIsDetected) {
    TFormMain& w = Start();
    QTest::keyClicks(Editor(1), "x");
    // Tab 1 holds a keystroke, so this file opens in a new page; the next file also gets a new
    // page because tab 2 is now bound to a.txt, though unchanged.
    w.OpenFile(Make(QStringLiteral("a.txt"), "a"));
    EXPECT_EQ(w.pcMain->PageCount(), 2);
    // The bytes start with FF FE; the test expects the tab flagged Unicode and the buffer holding
    // the two characters of Hi.
    w.OpenFile(Make(QStringLiteral("u.txt"), B("\xFF\xFEH\0i\0")));
    EXPECT_EQ(w.pcMain->PageCount(), 3);
    EXPECT_TRUE(TabInfos[CurrentTabInfoIndex].Unicode);
    w.GetParameters();
    EXPECT_TRUE(Item("Unicode1")->isChecked());
    EXPECT_EQ(Buffer(Editor(3)), "Hi");
}

TEST_F(FilesTest, WhatIsNoRegularFileGivesTheMissingFileMessage) {
    TFormMain& w = Start();
    const QString fifo = dir.filePath(QStringLiteral("fifo"));
    // A named pipe exists on disk but is no regular file, so it joins a missing path and a folder
    // in getting the same message and no page.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    for (const QString& path : {dir.filePath(QStringLiteral("fehlt.txt")), dir.path(), fifo})
        w.OpenFile(path);
    ASSERT_EQ(driver.messages.size(), 3u);
    for (const ui::TMessage& m : driver.messages) {
        EXPECT_EQ(m.text, kMissing);
        EXPECT_EQ(m.caption, "Informationen");
    }
    EXPECT_EQ(w.pcMain->PageCount(), 1);
    EXPECT_TRUE(LastFiles[0].isEmpty());
}

TEST_F(FilesTest, UnreadableFileEndsTheCommandAfterTabAndRecentList) {
    TFormMain& w = Start();
    // The keystroke makes tab 1 changed, so the failed open still leaves a new page Bearbeiten2
    // and the path in LastFiles: both happen before the read fails.
    QTest::keyClicks(Editor(1), "x");
    // A regular file even root cannot read.
    const QString path = QStringLiteral("/proc/self/mem");
    driver.openAnswers = {TFileDialogAnswer{path, 1}};
    Item("ffen1")->trigger();
    ASSERT_EQ(driver.messages.size(), 1u);
    EXPECT_TRUE(
        driver.messages[0].text.startsWith("Datei /proc/self/mem kann nicht geöffnet werden. "));
    EXPECT_EQ(driver.messages[0].type, TMsgDlgType::mtException);
    EXPECT_EQ(w.pcMain->PageCount(), 2);
    EXPECT_EQ(w.pcMain->Caption(1), "Bearbeiten2");
    EXPECT_EQ(LastFiles[0], path);
}

TEST_F(FilesTest, FileTooLargeForTheEditorIsRefusedWithoutReadingIt) {
    TFormMain& w = Start();
    const QString path = Make(QStringLiteral("riesig.log"), "");
    // 2^31 + 5 = 2147483653 bytes is five bytes past the limit the message names; with nothing
    // written, the refusal can only rest on the reported size.
    ASSERT_TRUE(QFile::resize(path, (qint64(1) << 31) + 5));  // sparse: nothing to read
    driver.openAnswers = {TFileDialogAnswer{path, 1}};
    Item("ffen1")->trigger();
    EXPECT_EQ(driver.Texts(), QStringList({"Datei " + path +
                                           " kann nicht geöffnet werden. Die Datei ist größer "
                                           "als 2 GB."}));
    EXPECT_EQ(Buffer(Editor(1)), "");
    EXPECT_EQ(w.pcMain->PageCount(), 1);
}

TEST_F(FilesTest, DroppedFilesOpenInOrderFirstIntoTheEmptyTab) {
    TFormMain& w = Start();
    QList<QUrl> urls;
    for (const char* name : {"1.txt", "2.txt", "3.txt"})
        urls << QUrl::fromLocalFile(Make(QString::fromLatin1(name), name));
    urls << QUrl::fromLocalFile(dir.path());  // a folder is no file to open
    QMimeData data;
    data.setUrls(urls);
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&w, &enter);
    // The window accepts the drag when it enters; only then is the drop sent, and processEvents
    // lets any queued opening run.
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&w, &drop);
    QCoreApplication::processEvents();
    // Three pages, not four: the first file fills the empty tab 1 and the folder only raises
    // kMissing once.
    ASSERT_EQ(w.pcMain->PageCount(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(w.pcMain->Caption(i), QStringLiteral("%1.txt").arg(i + 1));
    EXPECT_EQ(driver.Texts(), QStringList({kMissing}));
}

TEST_F(FilesTest, NewTabWithTextIsSavedThroughTheDialog) {
    TFormMain& w = Start();
    Type(Editor(1), QStringLiteral("Grüße"));
    QTest::keyClick(Editor(1), Qt::Key_Return);
    const QString path = dir.filePath(QStringLiteral("gruss.txt"));
    driver.saveAnswers = {TFileDialogAnswer{path, 1}};
    Item("Speichern1")->trigger();
    ASSERT_EQ(driver.saveRequests.size(), 1u);
    // The dialog is offered the caption as file name and filter index 1, the first of the two
    // filters, for a new tab.
    EXPECT_EQ(driver.saveRequests[0].fileName, "Bearbeiten1");
    EXPECT_EQ(driver.saveRequests[0].filterIndex, 1);
    EXPECT_EQ(driver.saveRequests[0].filters,
              QStringList({"Alle Dateien (ASCII) (*.*)", "Alle Dateien (Unicode) (*.*) "}));
    EXPECT_EQ(Bytes(path), "Grüße\r\n");  // a new tab writes CR LF; UTF-8 code page here
    EXPECT_EQ(w.pcMain->Caption(0), "gruss.txt");
    EXPECT_EQ(TabInfos[0].FileName, path);
    EXPECT_FALSE(TabInfos[0].Modified);
}

TEST_F(FilesTest, SaveAsChangesTheEncodingAndLaterSavesKeepIt) {
    TFormMain& w = Start();
    // The file holds a, CR and LF as two-byte units after the FF FE mark; the save dialog proposes
    // index 2 for it, and answering 1 rewrites it as the three bytes a, CR, LF with its line break
    // kept.
    const QString path = Make("u16.txt", B("\xFF\xFE"
                                           "a\0\r\0\n\0"));
    w.OpenFile(path);
    driver.saveAnswers = {TFileDialogAnswer{path, 1}};
    Item("Speichernunter1")->trigger();
    EXPECT_EQ(driver.saveRequests[0].filterIndex, 2);
    EXPECT_EQ(Bytes(path), "a\r\n");
    w.GetParameters();
    EXPECT_TRUE(Item("ANSI1")->isChecked());
    QTest::keyClicks(Editor(1), "b");
    Item("Speichern1")->trigger();
    EXPECT_EQ(Bytes(path), "ba\r\n");
}

TEST_F(FilesTest, UnicodeItemChangesOnlyTheNextSave) {
    TFormMain& w = Start();
    const QString path = Make("a.txt", "a");
    w.OpenFile(path);
    // Unicode1 only switches the tab's encoding: the file is untouched, the tab stays unmodified
    // and Speichern1 stays disabled.
    Item("Unicode1")->trigger();
    EXPECT_EQ(Bytes(path), "a");
    EXPECT_FALSE(TabInfos[0].Modified);
    EXPECT_TRUE(Item("Unicode1")->isChecked());
    w.TimerMainTimer();
    EXPECT_FALSE(Item("Speichern1")->isEnabled());
    // A nullopt answer gives the dialog no file, so nothing is written; the recorded request still
    // shows index 2, proving the switch took effect.
    driver.saveAnswers = {std::nullopt};
    Item("Speichernunter1")->trigger();
    EXPECT_EQ(driver.saveRequests[0].filterIndex, 2);
    QTest::keyClicks(Editor(1), "x");
    w.TimerMainTimer();
    Item("Speichern1")->trigger();
    // After one edit the plain save writes FF FE followed by x and a as two-byte units, six bytes
    // in all.
    EXPECT_EQ(Bytes(path), B("\xFF\xFEx\0a\0"));
}

TEST_F(FilesTest, SaveAllAsksOnlyForTheChangedNewTabAndKeepsItsEncoding) {
    TFormMain& w = Start();
    const QString bound = Make("bound.txt", "alt");
    w.OpenFile(bound);
    QTest::keyClicks(Editor(1), "neu ");
    w.CreateNewTab();
    QTest::keyClicks(Editor(2), "zwei");
    w.CreateNewTab();  // unchanged
    const QString second = dir.filePath(QStringLiteral("zwei.txt"));
    // Only tab 2, new and changed, reaches the dialog; tab 1 is saved to its own path without
    // asking, unchanged tab 3 is skipped and stays current.
    driver.saveAnswers = {TFileDialogAnswer{second, 2}};  // the Unicode entry
    Item("Allesspeichern1")->trigger();
    EXPECT_EQ(Bytes(bound), "neu alt");
    EXPECT_EQ(Bytes(second), "zwei");  // still ANSI
    EXPECT_EQ(driver.saveRequests.size(), 1u);
    EXPECT_EQ(driver.saveRequests[0].fileName, "Bearbeiten2");
    EXPECT_EQ(w.pcMain->Caption(1), "zwei.txt");
    EXPECT_EQ(CurrentTabNumber, 3);
}

TEST_F(FilesTest, FailedSaveReportsAndKeepsTheTabChanged) {
    Start();
    QTest::keyClicks(Editor(1), "x");
    // A regular file named blocker makes blocker/x.txt impossible to create, for root too.
    Make("blocker", "");
    const QString path = dir.filePath(QStringLiteral("blocker/x.txt"));
    driver.saveAnswers = {TFileDialogAnswer{path, 2}};
    Item("Speichernunter1")->trigger();
    ASSERT_EQ(driver.messages.size(), 1u);
    EXPECT_TRUE(
        driver.messages[0].text.startsWith("Datei \"" + path + "\" kann nicht erstellt werden. "));
    // After the failure the tab keeps its change flag and gets no file name.
    EXPECT_TRUE(TabInfos[0].Modified);
    EXPECT_TRUE(TabInfos[0].FileName.isEmpty());
    EXPECT_TRUE(TabInfos[0].Unicode);  // the chosen encoding stays in effect
    EXPECT_EQ(Editor(1)->Lines().SaveFormat(), TSaveFormat::sfUnicode);
}

TEST_F(FilesTest, FullDiskLeavesTheOldFileIntact) {
    TFormMain& w = Start();
    const QString path = Make("gross.txt", "alter Inhalt\n");
    w.OpenFile(path);
    Editor(1)->Lines().SetTextBytes(QByteArray(64 * 1024, 'x'), TLineBreakStyle::LF);
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    rlimit small = old;
    small.rlim_cur = 4096;
    // Limiting file size to 4096 bytes makes writing the 64 KiB buffer fail partway; the old limit
    // is restored right after the save so the test's own reads and later tests are unaffected.
    setrlimit(RLIMIT_FSIZE, &small);
    Item("Speichern1")->trigger();
    setrlimit(RLIMIT_FSIZE, &old);
    ASSERT_EQ(driver.messages.size(), 1u);
    EXPECT_EQ(driver.messages[0].text, "Stream-Schreibfehler");
    EXPECT_EQ(Bytes(path), "alter Inhalt\n");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);  // no leftovers
}

TEST_F(FilesTest, SaveKeepsModeHardLinksAndSymbolicLinks) {
    TFormMain& w = Start();
    const QString target = Make("ziel.txt", "a\n");
    ::chmod(QFile::encodeName(target).constData(), 0640);
    const QString hard = dir.filePath(QStringLiteral("hart.txt"));
    const QString soft = dir.filePath(QStringLiteral("weich.txt"));
    ASSERT_EQ(::link(QFile::encodeName(target).constData(), QFile::encodeName(hard).constData()),
              0);
    ASSERT_TRUE(QFile::link(target, soft));

    // Opening through the symbolic link and saving must leave the link in place, write through to
    // ziel.txt, show the change in the hard link and keep mode 0640.
    w.OpenFile(soft);
    QTest::keyClicks(Editor(1), "b");
    Item("Speichern1")->trigger();
    EXPECT_TRUE(QFileInfo(soft).isSymLink());
    EXPECT_EQ(Bytes(target), "ba\n");
    EXPECT_EQ(Bytes(hard), "ba\n");  // still one file
    struct stat info {};
    ::stat(QFile::encodeName(target).constData(), &info);
    EXPECT_EQ(info.st_mode & 0777, 0640u);
    EXPECT_TRUE(driver.messages.empty());
}

TEST_F(FilesTest, UneditedFilesAreWrittenBackByteForByte) {
    const QByteArray files[] = {
        "LF only\nzwei\n",
        "CR only\rzwei\r",
        "CRLF\r\nzwei",
        B("NUL\0 and \xFF\xFE invalid UTF-8 \xC3(\n"),
        B("\xFF\xFE"
          "a\0\r\0\n\0\x00\xD8z\0"),  // lone surrogate
        "\xEF\xBB\xBFwith UTF-8 mark\n",
    };
    TFormMain& w = Start();
    int n = 0;
    for (const QByteArray& bytes : files) {
        const QString path = Make(QStringLiteral("f%1.txt").arg(n++), bytes);
        w.OpenFile(path);
        Item("Speichern1")->trigger();
        // n was already incremented inside Make, so the failure message shows the 1-based number
        // of the file, f0.txt as 1.
        EXPECT_EQ(Bytes(path), bytes) << n;
    }
    EXPECT_TRUE(driver.messages.empty());
}

TEST_F(FilesTest, RecentFilesMoveUpAndAMissingEntryStays) {
    TFormMain& w = Start();
    QStringList paths;
    for (int i = 1; i <= 6; ++i) paths << Make(QStringLiteral("r %1.txt").arg(i), "x");
    for (const QString& path : paths) w.OpenFile(path);
    // Six opens into a five-entry list leave the newest first and drop paths[0].
    EXPECT_EQ(QStringList(LastFiles.begin(), LastFiles.end()),
              QStringList({paths[5], paths[4], paths[3], paths[2], paths[1]}));
    EXPECT_EQ(Item("M11")->text(), "&1 " + paths[5]);
    EXPECT_TRUE(Item("M51")->isVisible());

    Item("M31")->trigger();  // paths[3] moves up and stays in place 3 too
    EXPECT_EQ(QStringList(LastFiles.begin(), LastFiles.end()),
              QStringList({paths[3], paths[5], paths[4], paths[3], paths[2]}));
    EXPECT_EQ(w.pcMain->ActivePage()->Tag, CurrentTabInfoIndex);

    QFile::remove(paths[2]);
    Item("M51")->trigger();
    EXPECT_EQ(driver.Texts(), QStringList({kMissing}));
    EXPECT_EQ(LastFiles[4], paths[2]);
}

TEST_F(FilesTest, RecentFilesSurviveARestart) {
    // Entry m1 is empty and m2 set, so only M21 shows.
    WriteIni("[lastfiles]\r\nm1=\r\nm2=/tmp/zwei.txt\r\n");
    Start();
    EXPECT_FALSE(Item("M11")->isVisible());
    EXPECT_TRUE(Item("M21")->isVisible());
    EXPECT_EQ(Item("M21")->text(), "&2 /tmp/zwei.txt");
    LastFiles[0] = QStringLiteral("/tmp/eins.txt");
    Destroy();
    // Destroy writes the list back with CR LF line ends, empty entries included.
    EXPECT_TRUE(ReadIni().contains("m1=/tmp/eins.txt\r\nm2=/tmp/zwei.txt\r\nm3=\r\n"));
}
