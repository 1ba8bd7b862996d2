// The running copy's side of the handoff: a later copy, run on a thread beside the event
// loop, hands its argument over through the real lock, slots and socket.

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QPrinter>
#include <QPushButton>
#include <QSet>
#include <QSystemTrayIcon>
#include <QTest>
#include <QUrl>

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "MainWindowFixture.h"
#include "app/Instance.h"
#include "platform/editor/SynEditPrint.h"
#include "platform/os/CodePage.h"
#include "platform/os/InstanceMessages.h"
#include "platform/os/NamedLock.h"
#include "platform/os/SharedSlots.h"
#include "platform/ui/SpinEdit.h"
#include "search/SearchState.h"

using namespace std::chrono_literals;
using ui::TModalResult;

namespace {

// Message text the running copy shows when a handed-over file does not exist; tests compare the
// driver's recorded prompt texts against it.
const QString kMissing =
    QStringLiteral("Die zu öffnende Datei existiert nicht. Das Öffnen wird abgebrochen!");

// Runs work on a thread while the event loop takes in what it sends.
template <typename Work>
auto BesideTheEventLoop(Work work) {
    // The result starts default-constructed so the worker can assign it; the result and flag are
    // captured by reference, so the worker must finish before this function returns.
    decltype(work()) result{};
    // Atomic so the main thread's loop sees the worker's store; the worker sets it only after the
    // result is written.
    std::atomic<bool> done = false;
    // The work runs off the main thread because the running copy answers on the event loop, so
    // blocking the main thread would leave the work waiting on its own timeouts.
    std::thread worker([&] {
        result = work();
        done = true;
    });
    while (!done) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    // Joining before the return keeps the captured locals alive for the whole of the worker's run.
    worker.join();
    return result;
}

}  // namespace

// Sets up the running copy's side before any window exists: a private runtime folder, the instance
// lock held, the message registered and the endpoint open; later copies then come in through
// StartLaterCopy.
class InstanceTest : public MainWindowTest {
  protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        // A fresh "run" folder under the test's temporary folder becomes the runtime folder, so
        // slot files and the socket never touch the user's own.
        ASSERT_TRUE(QDir(dir.path()).mkdir("run"));
        runtime = dir.filePath("run");
        ::chmod(QFile::encodeName(runtime).constData(), 0700);
        // Points the runtime folder variable at the test folder; the old value is recorded so
        // TearDown can restore it.
        Remember("XDG_RUNTIME_DIR", QFile::encodeName(runtime).constData());
        // The display value is what SlotPath appends to each slot name, giving names ending in
        // ".:gui".
        Remember("DISPLAY", ":gui");
        // A null value unsets the variable for the test and remembers any previous value.
        Remember("WAYLAND_DISPLAY", nullptr);
        // The lock is taken before Start, so every later copy started by a test finds a running
        // copy instead of becoming one.
        ASSERT_EQ(runningCopy.TryAcquire(), os::TLockState::Acquired);
        InstanceMessage = os::RegisterMessage(InstanceIdentifier);
        InstanceEndpoint = std::make_unique<os::TMessageEndpoint>();
        // Opening the endpoint here lets later copies reach this process; a failure stops the test
        // before the window starts.
        ASSERT_TRUE(InstanceEndpoint->Open(InstanceIdentifier));
    }

    // The window goes first, then the endpoint, so nothing still running can reach a closed
    // endpoint; the environment is restored before the base teardown.
    void TearDown() override {
        Destroy();
        InstanceEndpoint.reset();
        for (const auto& [name, value] : saved)
            value ? setenv(name, value->c_str(), 1) : unsetenv(name);
        MainWindowTest::TearDown();
    }

    // Records the previous value, or nullopt when unset, before changing it; a null value unsets.
    // Names are kept as raw pointers, so they must outlive the fixture, as string literals do.
    void Remember(const char* name, const char* value) {
        const char* old = std::getenv(name);
        saved.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
        value ? setenv(name, value, 1) : unsetenv(name);
    }

    // Writes "text\n" to a file in the test folder and returns its path; a failed open is only
    // reported, so the path is still returned.
    QString Make(const QString& name) {
        const QString path = dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("text\n");
        return path;
    }

    // For example, a name "x" gives "<runtime>/x.:gui".
    QString SlotPath(const QString& name) const { return runtime + "/" + name + ".:gui"; }

    // Runs DecideInstance as a later copy would, with the argument turned into file-name bytes and
    // the four durations passed as given; the tests expect 0 back.
    static std::optional<int> StartLaterCopy(const QString& argument) {
        return BesideTheEventLoop([argument] {
            return DecideInstance(QFile::encodeName(argument), {1s, 2s, 2s, 10ms});
        });
    }

    // Tab captions in page order, the main thing most tests compare.
    QStringList Captions() const {
        QStringList captions;
        for (int i = 0; i < form->pcMain->PageCount(); ++i) captions << form->pcMain->Caption(i);
        return captions;
    }

    QString runtime;
    // Held for the whole fixture's life under the same identifier a later copy checks.
    os::TNamedLock runningCopy{InstanceIdentifier};
    std::vector<std::pair<const char*, std::optional<std::string>>> saved;
};

TEST_F(InstanceTest, HandedOverFilesOpenInTabsTheFirstReusingTheEmptyOne) {
    Start();
    // The handle slot holds this process's id as decimal text, written when the window starts.
    EXPECT_EQ(os::ReadSlotFile(SlotPath(HandleSlotName())), QByteArray::number(::getpid()));
    const QString a = Make("a.txt");
    const QString b = Make("b c ä.txt");

    // The first handed-over file takes over the untouched starting tab, so only one caption
    // remains.
    EXPECT_EQ(StartLaterCopy(a), 0);
    EXPECT_EQ(Captions(), QStringList{"a.txt"});
    // The second file gets a tab of its own, since the first tab now holds a file.
    EXPECT_EQ(StartLaterCopy(b), 0);
    EXPECT_EQ(Captions(), (QStringList{"a.txt", "b c ä.txt"}));
    form->GetValues();
    // The current tab's file name is the second file, so the last handoff also activated its tab.
    EXPECT_EQ(TabInfos[CurrentTabInfoIndex].FileName, b);
    EXPECT_TRUE(driver.messages.empty());
}

TEST_F(InstanceTest, MissingFileIsReportedAndTheWindowRestored) {
    Start().showMinimized();
    // The later copy still gets 0 for a missing file; the running copy shows the message itself.
    EXPECT_EQ(StartLaterCopy(dir.filePath("nix.txt")), 0);
    EXPECT_EQ(driver.Texts(), QStringList{kMissing});
    EXPECT_FALSE(form->isMinimized());
    // The empty starting tab stays; nothing opened.
    EXPECT_EQ(Captions(), QStringList{"Bearbeiten1"});
}

TEST_F(InstanceTest, WithoutArgumentTheWindowComesBackAndNothingOpens) {
    TFormMain& w = Start();
    // Maximizing before minimizing checks that the restore goes back to maximized, not to a normal
    // window.
    w.showMaximized();
    w.showMinimized();
    EXPECT_EQ(StartLaterCopy(QString()), 0);
    EXPECT_EQ(w.windowState(), Qt::WindowMaximized);  // restored to what it was
    EXPECT_EQ(QApplication::activeWindow(), &w);

    InTrayMinimize = true;
    w.TrayIcon->show();
    // With tray minimizing on, a hidden window plus a visible tray icon is the tray state.
    w.hide();  // as in the tray
    EXPECT_EQ(StartLaterCopy(QString()), 0);
    EXPECT_TRUE(w.isVisible());
    // Coming back from the tray hides the tray icon again.
    EXPECT_FALSE(w.TrayIcon->isVisible());
    EXPECT_EQ(Captions(), QStringList{"Bearbeiten1"});
    EXPECT_TRUE(driver.messages.empty());
}

// Only a writer of this program fills the slot; one whose length field runs past its end is
// read as far as it goes.
TEST_F(InstanceTest, SlotWithAHugeLengthFieldIsReadUpToItsEnd) {
    Start();
    const QString a = Make("a.txt");
    QFile slot(SlotPath(PathSlotName()));
    ASSERT_TRUE(slot.open(QIODevice::WriteOnly));
    // The length field claims far more bytes than follow it; the path bytes come right after.
    slot.write(QByteArray("\xff\xff\xff\x7f", 4) + QFile::encodeName(a));
    slot.close();
    const auto posted = BesideTheEventLoop([] {
        // Posts the message directly, with this process's id as the sender, instead of running a
        // whole later copy.
        return os::PostInstanceMessage(InstanceIdentifier, quint64(::getpid()), InstanceMessage,
                                       2s);
    });
    EXPECT_EQ(posted, os::TPostResult::Acknowledged);
    // The file still opened, so the reader stopped at the slot's end.
    EXPECT_EQ(Captions(), QStringList{"a.txt"});
}

// The socket is opened to everyone here so that only the endpoint's own check stands
// between another user and the running copy.
TEST_F(InstanceTest, AnotherUsersMessageIsTurnedAway) {
    // Acting as another user needs setuid, which only root has.
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to act as another user";
    Start();
    const QString socketPath = SlotPath(InstanceIdentifier) + ".sock";
    // Folders get 0711 so another user can pass through them without listing them, and the socket
    // 0666 so connecting is allowed.
    for (const QString& path : {dir.path(), runtime})
        ::chmod(QFile::encodeName(path).constData(), 0711);
    ::chmod(QFile::encodeName(socketPath).constData(), 0666);
    // A real file in the path slot means an accepted message would visibly open a tab.
    ASSERT_TRUE(os::WriteSlotFile(SlotPath(PathSlotName()), QFile::encodeName(Make("a.txt"))));

    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strcpy(address.sun_path, QFile::encodeName(socketPath).constData());
    const quint32 message = InstanceMessage;
    // The child drops to user and group 65534 and reports by exit code; 77 to 79 mark setup
    // failures, kept apart from the answers 0 to 2.
    const pid_t child = ::fork();
    if (child == 0) {
        // 0: turned away (closed or reset); 1: acknowledged; 2: no answer at all.
        if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(77);
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) ::_exit(78);
        if (::send(fd, &message, sizeof message, MSG_NOSIGNAL) != sizeof message) ::_exit(79);
        pollfd wait{fd, POLLIN, 0};
        // Waits up to 3000 ms for the socket to become readable; no event at all counts as no
        // answer.
        if (::poll(&wait, 1, 3000) != 1) ::_exit(2);
        char answer = 0;
        ::_exit(::recv(fd, &answer, 1, 0) == 1 ? 1 : 0);
    }
    int status = 0;
    // WNOHANG keeps the event loop running, so the endpoint can take the child's connection while
    // the parent waits.
    while (::waitpid(child, &status, WNOHANG) == 0)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // No tab opened for the rejected message.
    EXPECT_EQ(Captions(), QStringList{"Bearbeiten1"});
}

// One command at a time: what arrives while a prompt is open (a handoff, a drop) waits
// until the command that opened the prompt has ended, and then runs in arrival order.
class WhilePromptOpenTest : public InstanceTest {
  protected:
    // Installs a hook the driver runs while its next prompt is open: the later copy returns 0 at
    // once, but the page count must stay unchanged until the prompt's command ends.
    void HandOverWhileNextPromptIsOpen(const QString& path) {
        driver.whileNextPromptIsOpen = [this, path] {
            const int pages = form->pcMain->PageCount();
            EXPECT_EQ(StartLaterCopy(path), 0);  // taken in at once
            EXPECT_EQ(form->pcMain->PageCount(), pages) << "opened behind the prompt";
        };
    }

    void Drop(const QString& path) { Drop(QUrl::fromLocalFile(path)); }

    void Drop(const QUrl& url) {
        QMimeData data;
        data.setUrls({url});
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton,
                              Qt::NoModifier);
        QCoreApplication::sendEvent(form.get(), &enter);
        QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(form.get(), &drop);
        // Lets work queued by the drop run before the caller checks tabs.
        QCoreApplication::processEvents();
    }

    QString Text(int tabNumber) const { return QString::fromUtf8(Editor(tabNumber)->TextView()); }

    // Every page has a record of its own that is in use and names it.
    void ExpectEveryPageHasItsRecord() const {
        QSet<int> tags;
        for (int i = 0; i < form->pcMain->PageCount(); ++i) {
            const TTabSheet* page = form->pcMain->Page(i);
            EXPECT_TRUE(TabInfos[page->Tag].InUse) << page->objectName().toStdString();
            EXPECT_FALSE(TabInfos[page->Tag].DisplayName.isEmpty());
            tags.insert(page->Tag);
        }
        EXPECT_EQ(tags.size(), form->pcMain->PageCount());
    }
};

TEST_F(WhilePromptOpenTest, SaveQuestionClosesTheQuestionedTabAndTheHandedOverFileOpensAfter) {
    Start();
    const QString b = Make("b.txt");
    Type(Editor(1), "abc");
    driver.answers = {TModalResult::mrNo};
    HandOverWhileNextPromptIsOpen(b);
    Item("Schlien1")->trigger();
    EXPECT_EQ(Captions(), QStringList{"b.txt"});
    // Exactly one prompt, the save question for the starting tab.
    EXPECT_EQ(driver.Texts(), QStringList{"Änderungen in Bearbeiten1 speichern?"});
    ExpectEveryPageHasItsRecord();
}

TEST_F(WhilePromptOpenTest, SaveDialogAfterYesWritesTheQuestionedTab) {
    Start();
    const QString b = Make("b.txt");
    const QString savedFile = dir.filePath("saved.txt");
    Type(Editor(1), "abc");
    driver.answers = {TModalResult::mrYes};
    driver.saveAnswers = {ui::TFileDialogAnswer{savedFile, 1}};
    // The outer hook runs at the save question and installs the inner one, so the handoff happens
    // while the save dialog is open.
    driver.whileNextPromptIsOpen = [this, b] {  // the question: the save dialog comes next
        driver.whileNextPromptIsOpen = [this, b] { EXPECT_EQ(StartLaterCopy(b), 0); };
    };
    Item("Schlien1")->trigger();
    QFile file(savedFile);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The tab's typed text reached the chosen file after the Yes answer.
    EXPECT_EQ(file.readAll(), "abc");
    EXPECT_EQ(Captions(), QStringList{"b.txt"});
    ExpectEveryPageHasItsRecord();
}

TEST_F(WhilePromptOpenTest, HandedOverFileOpensAfterTheAboutBoxCloses) {
    Start();
    const QString b = Make("b.txt");
    HandOverWhileNextPromptIsOpen(b);
    // Answers the about box, checking by object name that it is the dialog opened.
    driver.forms.push_back([](QDialog& box) {
        EXPECT_EQ(box.objectName(), "aboutform");
        return int(QDialog::Accepted);
    });
    Item("ber1")->trigger();
    EXPECT_EQ(Captions(), QStringList{"b.txt"});
    ExpectEveryPageHasItsRecord();
}

TEST_F(WhilePromptOpenTest, SaveAsNamesTheTabItWasAskedFor) {
    Start();
    const QString b = Make("b.txt");
    Type(Editor(1), "abc");
    driver.saveAnswers = {ui::TFileDialogAnswer{dir.filePath("named.txt"), 1}};
    HandOverWhileNextPromptIsOpen(b);
    Item("Speichernunter1")->trigger();
    // The handoff opened in a new tab after the rename instead of taking over the renamed one.
    EXPECT_EQ(Captions(), (QStringList{"named.txt", "b.txt"}));
    EXPECT_EQ(Text(1), "abc");
    ExpectEveryPageHasItsRecord();
}

TEST_F(WhilePromptOpenTest, OpenDialogAndDropsOpenInArrivalOrder) {
    Start();
    const QString a = Make("a.txt"), b = Make("b.txt"), c = Make("c.txt");
    driver.openAnswers = {ui::TFileDialogAnswer{a, 1}};
    driver.whileNextPromptIsOpen = [&] {
        EXPECT_EQ(StartLaterCopy(b), 0);
        Drop(c);
        // Both the handoff and the drop wait behind the open dialog.
        EXPECT_EQ(form->pcMain->PageCount(), 1);
    };
    Item("ffen1")->trigger();
    // The dialog's file comes first, then the handoff and the drop in the order they arrived.
    EXPECT_EQ(Captions(), (QStringList{"a.txt", "b.txt", "c.txt"}));
    ExpectEveryPageHasItsRecord();
}

TEST_F(WhilePromptOpenTest, HandoffDuringTheOptionsDialogOpensAfterIt) {
    Start();
    const QString b = Make("b.txt");
    HandOverWhileNextPromptIsOpen(b);
    driver.forms.push_back([](QDialog& dialog) {
        // Clicks the dialog's Button2 and returns whatever result that click left.
        dialog.findChild<QAbstractButton*>("Button2")->click();
        return dialog.result();
    });
    Item("Optionen1")->trigger();
    EXPECT_EQ(Captions(), QStringList{"b.txt"});
    EXPECT_TRUE(driver.messages.empty());
}

TEST_F(WhilePromptOpenTest, MessageOfOneHandoffHoldsTheNextUntilItIsAnswered) {
    Start();
    const QString b = Make("b.txt");
    // The missing-file message is itself a prompt, so the hook fires while it is open and the
    // second handoff waits until it is answered.
    HandOverWhileNextPromptIsOpen(b);
    EXPECT_EQ(StartLaterCopy(dir.filePath("nix.txt")), 0);
    EXPECT_EQ(driver.Texts(), QStringList{kMissing});
    EXPECT_EQ(Captions(), QStringList{"b.txt"});
}

// The registry grows while the question is open; the answer still closes the questioned
// tab and no record is used after it moved.
TEST_F(WhilePromptOpenTest, RegistryGrowingDuringTheQuestionLosesNothing) {
    TFormMain& w = Start();
    // Three new tabs make four pages; tab 4 then gets a change, so closing it asks the question.
    for (int i = 0; i < 3; ++i) w.CreateNewTab();
    Type(Editor(4), "vier");
    driver.answers = {TModalResult::mrNo};
    driver.whileNextPromptIsOpen = [&] {
        for (int i = 0; i < 5; ++i) w.CreateNewTab();
    };
    Item("Schlien1")->trigger();
    // Four pages plus five made during the question, minus the closed tab 4, leaves eight.
    EXPECT_EQ(w.pcMain->PageCount(), 8);
    EXPECT_EQ(w.PageOfTab(4), nullptr);
    ExpectEveryPageHasItsRecord();
}

TEST_F(WhilePromptOpenTest, CloseRequestDuringTheQuestionWaitsForIt) {
    TFormMain& w = Start();
    Type(Editor(1), "abc");
    // Two cancels: one for the close command's question, one for the window-close request that ran
    // after it.
    driver.answers = {TModalResult::mrCancel, TModalResult::mrCancel};
    driver.whileNextPromptIsOpen = [&] { w.close(); };
    Item("Schlien1")->trigger();
    // The close request asked its own question afterwards, cancelled too.
    EXPECT_EQ(driver.messages.size(), 2u);
    // Both cancelled, so the window stays open with its tab.
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(Captions(), QStringList{"Bearbeiten1"});
}

// Names are bytes: one that is not UTF-8 arrives whole by handoff and by drop.
TEST_F(WhilePromptOpenTest, NamesThatAreNotUtf8ArriveWhole) {
    Start();
    // The two escaped bytes make the name invalid UTF-8.
    const QByteArray name = QFile::encodeName(dir.path()) + "/odd-\xff-\xc3.txt";
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::write(fd, "odd", 3), 3);
    ::close(fd);

    // DecideInstance gets the raw bytes directly, with no QString conversion on the way.
    EXPECT_EQ(BesideTheEventLoop([&] { return DecideInstance(name, {1s, 2s, 2s, 10ms}); }), 0);
    // The URL is built from percent-encoded bytes with "/" left as is, so the drop carries the
    // same bytes.
    Drop(QUrl::fromEncoded("file://" + name.toPercentEncoding("/")));
    ::unlink(name.constData());  // a name Qt cannot spell, so its temporary folder cannot either

    // The handoff took over the empty starting tab and the drop opened a second one.
    ASSERT_EQ(form->pcMain->PageCount(), 2);
    for (int tab : {1, 2}) {
        EXPECT_EQ(Editor(tab)->TextView(), "odd");
        EXPECT_EQ(FileNameToBytes(TabInfos[form->PageOfTab(tab)->Tag].FileName), name);
    }
    EXPECT_EQ(FileNameToBytes(LastFiles[0]), name);
    EXPECT_TRUE(driver.messages.empty());
}

// The go-to-line dialog moves the caret of the tab it was opened for; the handed-over file
// opens once it is closed.
TEST_F(WhilePromptOpenTest, GoToLineActsOnItsTabAndTheHandedOverFileOpensAfter) {
    Start();
    const QString b = Make("b.txt");
    Editor(1)->Lines().SetTextBytes("1\n2\n3\n4\n5", TLineBreakStyle::LF);
    Type(Editor(1), "x");  // changed, so the handed-over file gets a tab of its own
    HandOverWhileNextPromptIsOpen(b);
    // Selects the line field, types 4, clicks Button1 and returns Rejected; the caret check below
    // shows the click moved it anyway.
    driver.forms.push_back([](QDialog& dialog) {
        auto* field = dialog.findChild<TSpinEdit*>(QStringLiteral("seLine"));
        field->selectAll();
        QTest::keyClicks(field, QStringLiteral("4"));
        dialog.findChild<QPushButton*>(QStringLiteral("Button1"))->click();
        return QDialog::Rejected;
    });
    Item("GehezuZeile1")->trigger();
    EXPECT_EQ(Editor(1)->CaretY(), 4);
    ASSERT_EQ(form->pcMain->PageCount(), 2);
    EXPECT_EQ(Captions().back(), "b.txt");
    // The handed-over file's tab became the active one.
    EXPECT_EQ(form->pcMain->ActivePageIndex(), 1);
    ExpectEveryPageHasItsRecord();
}

// The chosen font reaches every tab, the one opened for the handed-over file included.
TEST_F(WhilePromptOpenTest, FontDialogSetsEveryTabAndTheHandedOverFileOpensAfter) {
    Start();
    const QString b = Make("b.txt");
    Type(Editor(1), "x");
    HandOverWhileNextPromptIsOpen(b);
    driver.fontAnswers = {QFont(QStringLiteral("Liberation Mono"), 17)};
    Item("Schriftarteinstellen1")->trigger();
    ASSERT_EQ(form->pcMain->PageCount(), 2);
    // 17 points reached both tabs, including the one opened after the dialog closed.
    for (int tab : {1, 2}) EXPECT_EQ(Editor(tab)->EditorFont().pointSize(), 17) << tab;
    EXPECT_EQ(Captions().back(), "b.txt");
}

// A handoff during the search dialog or a replace question waits until the run has ended
// and then opens beside the searched tab.
TEST_F(WhilePromptOpenTest, HandoffDuringSearchDialogsOpensAfterTheRun) {
    // Clears search state left by earlier tests so the dialog starts empty.
    ResetSearchStateForTests();
    Start();
    const QString b = Make("b.txt"), c = Make("c.txt");
    Editor(1)->Lines().SetTextBytes("a a", TLineBreakStyle::LF);
    // The first scripted form fills the replace dialog with "a" to "b" and confirms; the second
    // answers the replace question with replace all.
    driver.forms.push_back([](QDialog& dialog) {
        dialog.findChild<QComboBox*>("cbSearchText")->setEditText("a");
        dialog.findChild<QComboBox*>("cbReplaceText")->setEditText("b");
        dialog.findChild<QPushButton*>("btnOK")->click();
        return dialog.result();
    });
    driver.forms.push_back([](QDialog& question) {
        question.findChild<QPushButton*>("btnReplaceAll")->click();
        return question.result();
    });
    // The first handoff comes during the replace dialog; the inner hook sends the second during
    // the replace question, and neither may open before the run ends.
    driver.whileNextPromptIsOpen = [this, b, c] {  // the replace dialog; the question next
        EXPECT_EQ(StartLaterCopy(b), 0);
        driver.whileNextPromptIsOpen = [this, c] {
            EXPECT_EQ(StartLaterCopy(c), 0);
            EXPECT_EQ(form->pcMain->PageCount(), 1) << "opened behind the question";
        };
    };
    Item("Ersetzen1")->trigger();
    // Both occurrences were replaced in the searched tab.
    EXPECT_EQ(Text(1), "b b");
    EXPECT_EQ(Captions().mid(1), (QStringList{"b.txt", "c.txt"}));
    ExpectEveryPageHasItsRecord();
}

TEST_F(WhilePromptOpenTest, PrintDialogPrintsTheTabItWasOpenedForAndTheHandoffOpensAfter) {
    Start();
    const QString b = Make("b.txt");
    Type(Editor(1), "abc");
    const QString pdf = dir.filePath("druck.pdf");
    // PDF output to a file in the test folder lets the print run without a printer.
    form->SynEditPrint->Printer().setOutputFormat(QPrinter::PdfFormat);
    form->SynEditPrint->Printer().setOutputFileName(pdf);
    driver.printAnswers = {ui::TPrintRange::AllPages};
    HandOverWhileNextPromptIsOpen(b);
    Item("Drucken1")->trigger();
    EXPECT_EQ(Captions(), (QStringList{"Bearbeiten1", "b.txt"}));
    // The print job's title comes from the tab the dialog was opened for, not from the handed-over
    // file.
    EXPECT_EQ(form->SynEditPrint->Title, "Bearbeiten1*");
    EXPECT_TRUE(QFile::exists(pdf));
    ExpectEveryPageHasItsRecord();
}

TEST_F(WhilePromptOpenTest, PreviewKeepsItsTabAndTheHandoffOpensAfterItCloses) {
    Start();
    const QString b = Make("b.txt");
    Type(Editor(1), "abc");
    form->SynEditPrint->Printer().setOutputFormat(QPrinter::PdfFormat);
    HandOverWhileNextPromptIsOpen(b);
    driver.forms.push_back([this](QDialog& preview) {
        // While the preview is shown, only its own tab exists; the handoff has not opened yet.
        preview.show();
        EXPECT_EQ(Captions(), QStringList{"Bearbeiten1"});
        preview.hide();
        return int(QDialog::Rejected);
    });
    Item("Seitenansicht1")->trigger();
    EXPECT_EQ(Captions(), (QStringList{"Bearbeiten1", "b.txt"}));
    ExpectEveryPageHasItsRecord();
}
