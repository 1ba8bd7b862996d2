#include "app/FormMain.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMimeData>
#include <QScreen>
#include <QSystemTrayIcon>
#include <QTimer>
#include <utility>

#include "app/AboutForm.h"
#include "app/Help.h"
#include "app/Instance.h"
#include "documents/TabRegistry.h"
#include "editing/FormLineJumper.h"
#include "platform/editor/SynEdit.h"
#include "platform/editor/SynEditPrint.h"
#include "platform/os/CodePage.h"
#include "platform/os/DocumentFiles.h"
#include "platform/os/FileIO.h"
#include "platform/ui/Dispatch.h"
#include "platform/ui/Modal.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/TrayHost.h"
#include "printing/PrintPreview.h"
#include "settings/FormOptions.h"
#include "settings/Settings.h"

namespace {
const QSize kDesignedSize(866, 496);
constexpr int kTimerInterval = 250;
}  // namespace

TFormMain::TFormMain(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("FormMain"));
    setWindowTitle(QStringLiteral("Kestrapad"));
    setWindowIcon(QIcon(QStringLiteral(":/resources/icons/kestrapad.svg")));
    resize(kDesignedSize);
    setAcceptDrops(true);
    CreateComponents();
    CreateHighlighters();
    CreatePrintComponents();
    CreateMenus();
    CreateToolbars();
    CreateContextMenus();
    CreateShellKeys();
    CollectCommandGroups();
    ReserveEditorShortcuts();
    ui::Dispatch(this, [this] { FormCreate(); });
    aboutform = new Taboutform(this);
}

TFormMain::~TFormMain() {
    StopInstanceMessages();
    ui::Dispatch(this, [this] { FormDestroy(); });
    delete TestPrintPreviewDlg;  // it draws with SynEditPrint, which goes before the children
}

void TFormMain::CreateComponents() {
    pcMain = new TPageControl(this);
    setCentralWidget(pcMain);
    connect(pcMain, &TPageControl::OnChange, this,
            [this] { ui::Dispatch(this, [this] { pcMainChange(); }); });
    StatusBar = new TStatusBar(this, {{QString(), 80},
                                      {QStringLiteral("NUM"), 50},
                                      {QStringLiteral("EINFG"), 50},
                                      {QStringLiteral("CAPS"), 50},
                                      {QStringLiteral("SCROLL"), 50}});
    setStatusBar(StatusBar);
    TrayIcon = new QSystemTrayIcon(windowIcon(), this);
    TrayIcon->setObjectName(QStringLiteral("TrayIcon"));
    TrayIcon->setToolTip(QStringLiteral("Kestrapad"));
    TimerMain = new QTimer(this);
    TimerMain->setObjectName(QStringLiteral("TimerMain"));
    TimerMain->setInterval(kTimerInterval);
    connect(TimerMain, &QTimer::timeout, this,
            [this] { ui::Dispatch(this, [this] { TimerMainTimer(); }); });
    FormLineJumper = new TFormLineJumper(*this);
    FormOptions = new TFormOptions(this, [this](bool on) { TrayIconActive = on; });
}

void TFormMain::FormCreate() {
    AnnounceMainWindow();
    const QString helpFile = HelpFilePath();
    CheckHelpFile(helpFile);
    HelpSystem = new THelpSystem(helpFile, this);
    ReadSettings();
    if (InTrayMinimize) TrayIconActive = true;
    // Qt paints every widget double-buffered; nothing to switch on here.
    TabInfos.assign(TabInfoCapacity, TTabInfo{});
    CreateNewTab();
    GetParameters();
    SetLastFiles();
    PlaceWindow();
    AcceptInstanceMessages();
}

void TFormMain::PlaceWindow() {
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QRect centered(QPoint(), kDesignedSize);
    centered.moveCenter(screen.center());
    setGeometry(centered);
    if (OnStartMaximize) {
        placement_ = TPlacement::Maximized;
        return;
    }
    // Both the designed size and the saved bounds are the outer frame.
    placement_ = LastWindowSettings ? TPlacement::Saved : TPlacement::Centered;
    frame_ = LastWindowSettings ? ReadWindowBounds() : centered;
    move(frame_.topLeft());
    resize(frame_.size());
}

void TFormMain::ShowAtStart() {
    if (placement_ == TPlacement::Maximized)
        showMaximized();
    else
        show();
}

// A window manager tells the frame's size only some time after the window is shown, so the
// client size is corrected whenever the frame measured differs from the one wanted, during
// the first second.
void TFormMain::FitFrameTo(const QRect& frame) {
    if (frameGeometry() == frame) return;
    const QMargins margins(geometry().left() - frameGeometry().left(),
                           geometry().top() - frameGeometry().top(),
                           frameGeometry().right() - geometry().right(),
                           frameGeometry().bottom() - geometry().bottom());
    resize(frame.width() - margins.left() - margins.right(),
           frame.height() - margins.top() - margins.bottom());
    move(frame.topLeft());
}

void TFormMain::FitFrameWhileTheWindowManagerSettles() {
    auto* settle = new QTimer(this);
    settle->setInterval(50);
    connect(settle, &QTimer::timeout, this, [this, settle, ticks = 0]() mutable {
        FitFrameTo(frame_);
        if (++ticks == 20) settle->deleteLater();
    });
    settle->start();
    FitFrameTo(frame_);
}

void TFormMain::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (firstShowDone_) return;
    firstShowDone_ = true;
    if (placement_ != TPlacement::Maximized) FitFrameWhileTheWindowManagerSettles();
    TimerMain->start();
    ui::DispatchCommand(this, [this] { FormShow(); });
}

void TFormMain::FormShow() {
    GetValues();
    if (TSynEdit* editor = ActiveEditor()) editor->setFocus();
    GetParameters();
    const QString argument =
        FileNameFromBytes(AbsoluteArgument(FirstArgument, os::WorkingDirectory()));
    if (os::IsRegularFile(argument)) OpenFile(argument);
}

// Files dropped from a file manager arrive as local URLs, their names percent-encoded
// bytes; Qt's own decoding would replace bytes that are not UTF-8.
namespace {
QStringList DroppedFiles(const QMimeData* data) {
    QStringList paths;
    if (!data->hasUrls()) return paths;
    for (const QUrl& url : data->urls())
        if (url.isLocalFile())
            paths << FileNameFromBytes(
                QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1()));
    return paths;
}
}  // namespace

void TFormMain::dragEnterEvent(QDragEnterEvent* event) {
    if (!DroppedFiles(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

// The drop is accepted at once and its files opened afterwards, so a message about one
// of them never keeps the file manager waiting for the end of the drag.
void TFormMain::dropEvent(QDropEvent* event) {
    const QStringList paths = DroppedFiles(event->mimeData());
    if (paths.isEmpty()) return;
    event->acceptProposedAction();
    QMetaObject::invokeMethod(
        this, [this, paths] { ui::DispatchCommand(this, [this, paths] { DropFiles(paths); }); },
        Qt::QueuedConnection);
}

// A close request that arrives while a dialog is open asks again once its command has ended.
void TFormMain::closeEvent(QCloseEvent* event) {
    if (ui::NestedLoopOpen()) {
        event->ignore();
        ui::DispatchCommand(this, [this] { close(); });
        return;
    }
    ui::Dispatch(this, [this, event] { FormClose(event); });
}

// A failing save ends the closing of tabs like a cancel does: the window stays open with
// the unsaved tabs. The bounds are written whatever happened.
void TFormMain::FormClose(QCloseEvent* event) {
    event->ignore();
    try {
        Allesschlieen1Click();
    } catch (...) {
        WriteWindowBounds(frameGeometry());
        throw;
    }
    event->setAccepted(!CloseAllCancelled);
    WriteWindowBounds(frameGeometry());
}

void TFormMain::FormDestroy() {
    TimerMain->stop();
    WriteRecentFilesAndFont();
    TabInfos.clear();
    if (HelpSystem) HelpSystem->CloseAll();
    delete std::exchange(HelpSystem, nullptr);
}

void TFormMain::Beenden1Click() {
    close();
}
