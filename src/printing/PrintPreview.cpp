/*
 * Builds the preview dialog around a QPrintPreviewWidget that draws on the printer of
 * TSynEditPrint. The widget asks for pages through paintRequested, and the dialog renders them
 * with PrintTo. Toolbar actions page through the preview. Clicks on the page and the zoom menu
 * pass through the PreviewScale functions and end in SetScale, which stores the scale and applies
 * it. Status tips go to the left panel and the page number to the right one. Each showing renders
 * the pages again, resets the scale with ScaleAtShowing and returns to page 1.
 */
#include "printing/PrintPreview.h"

#include <QAction>
#include <QGraphicsView>
#include <QGuiApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QScreen>
#include <QStatusTipEvent>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/editor/SynEditPrint.h"
#include "platform/ui/StatusBar.h"

namespace {

// The window's size when not maximised; PrepareShowing centres it once.
constexpr QSize kNormalSize(516, 420);

struct TZoomItem {
    const char* name;
    const char* caption;
    int tag;
};

// Zoom menu entries in order: a null caption makes a separator, and each tag is the value
// ScaleOfZoomTag reads.
const TZoomItem kZoomItems[] = {{"Fitto1", "Ganze Seite", -1},
                                {"Pagewidth1", "Seitenbreite", -2},
                                {"N1", nullptr, 0},
                                {"N251", "25%", 25},
                                {"N501", "50%", 50},
                                {"N1001", "100%", 100},
                                {"N2001", "200%", 200},
                                {"N4001", "400%", 400}};

// The short hint becomes the tooltip and the long hint the status tip, which reaches panel 0
// through event().
void SetHint(QAction* action, const QString& hint) {
    action->setToolTip(ShortHint(hint));
    action->setStatusTip(LongHint(hint));
}

}  // namespace

QString ShortHint(const QString& hint) {
    // The text before the first bar, or all of it when there is none: "Zoom|Hinein-/Herauszoomen"
    // gives "Zoom".
    return hint.section(QLatin1Char('|'), 0, 0);
}

QString LongHint(const QString& hint) {
    const qsizetype bar = hint.indexOf(QLatin1Char('|'));
    // The text after the first bar, here "Hinein-/Herauszoomen"; a hint that ends in a bar gives
    // an empty long hint.
    return bar < 0 ? hint : hint.mid(bar + 1);
}

TTestPrintPreviewDlg::TTestPrintPreviewDlg(TSynEditPrint& print, QWidget* parent)
    : QDialog(parent), print_(print) {
    setObjectName(QStringLiteral("TestPrintPreviewDlg"));
    setWindowTitle(QStringLiteral("Seitenansicht"));
    resize(kNormalSize);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The toolbar must exist before it is added to the layout.
    CreateToolBar();
    layout->addWidget(ToolBar1);
    // The preview renders on the same printer object the print and set-up dialogs change, so their
    // choices show here.
    SynEditPrintPreview = new QPrintPreviewWidget(&print_.Printer(), this);
    SynEditPrintPreview->setObjectName(QStringLiteral("SynEditPrintPreview"));
    layout->addWidget(SynEditPrintPreview, 1);
    // Panel 0 (400 px) shows hints and panel 1 (100 px) the page number.
    StatusBar = new TStatusBar(this, {{QString(), 400}, {QString(), 100}});
    layout->addWidget(StatusBar);
    connect(SynEditPrintPreview, &QPrintPreviewWidget::paintRequested, this,
            [this](QPrinter* printer) { print_.PrintTo(*printer); });
    connect(SynEditPrintPreview, &QPrintPreviewWidget::previewChanged, this,
            &TTestPrintPreviewDlg::SynEditPrintPreviewPreviewPage);
    // Clicks land on the graphics view's viewport, not on the preview widget, so the filter is
    // installed there.
    for (QGraphicsView* view : SynEditPrintPreview->findChildren<QGraphicsView*>())
        view->viewport()->installEventFilter(this);
}

QAction* TTestPrintPreviewDlg::AddAction(const char* name, const QString& hint, const char* keys,
                                         const char* icon,
                                         void (TTestPrintPreviewDlg::*handler)()) {
    // The icon file is named after `icon` in the resources; the visible text is the short hint.
    auto* action = new QAction(QIcon(QStringLiteral(":/resources/icons/%1.svg").arg(icon)),
                               ShortHint(hint), this);
    action->setObjectName(QString::fromLatin1(name));
    SetHint(action, hint);
    action->setShortcut(QKeySequence(QString::fromLatin1(keys)));
    // Shortcuts fire only while focus is within this dialog or its children.
    action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    // Registering the action on the dialog makes its shortcut work anywhere in the dialog, not
    // only where the action is shown.
    addAction(action);
    connect(action, &QAction::triggered, this, handler);
    return action;
}

void TTestPrintPreviewDlg::CreateToolBar() {
    ToolBar1 = new QToolBar(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setIconSize(QSize(17, 17));
    ToolBar1->setToolButtonStyle(Qt::ToolButtonIconOnly);
    ToolBar1->setContentsMargins(5, 0, 0, 0);
    using D = TTestPrintPreviewDlg;
    FirstCmd = AddAction("FirstCmd", QStringLiteral("Erste Seite|Gehe zur ersten Seite"), "Alt+F",
                         "vorschau_erste", &D::FirstCmdExecute);
    PrevCmd = AddAction("PrevCmd", QStringLiteral("Vorherige Seite|Gehe zur vorherigen Seite"),
                        "Alt+P", "vorschau_vorherige", &D::PrevCmdExecute);
    NextCmd = AddAction("NextCmd", QStringLiteral("Nächste Seite|Gehe zur nächsten Seite"), "Alt+N",
                        "vorschau_naechste", &D::NextCmdExecute);
    LastCmd = AddAction("LastCmd", QStringLiteral("Letze Seite|Geh zur letzen Seite"), "Alt+L",
                        "vorschau_letzte", &D::LastCmdExecute);
    ZoomCmd = AddAction("ZoomCmd", QStringLiteral("Zoom|Hinein-/Herauszoomen"), "Alt+Z",
                        "vorschau_zoom", &D::ZoomCmdExecute);
    PrintCmd = AddAction("PrintCmd", QStringLiteral("Drucken|Drucken des Dokumentes"), "Ctrl+P",
                         "vorschau_drucken", &D::PrintCmdExecute);
    CloseCmd = AddAction("CloseCmd", QStringLiteral("Schließen|Schließen der Seitenvorschau"),
                         "Alt+C", "vorschau_schliessen", &D::CloseCmdExecute);
    for (QAction* action : {FirstCmd, PrevCmd, NextCmd, LastCmd}) ToolBar1->addAction(action);
    ToolBar1->addSeparator();
    // The menu must exist before ToolButton3 takes it.
    CreateZoomMenu();
    ToolButton3 = new QToolButton(ToolBar1);
    ToolButton3->setObjectName(QStringLiteral("ToolButton3"));
    ToolButton3->setDefaultAction(ZoomCmd);
    ToolButton3->setMenu(PopupMenu1);
    // The button's main part triggers ZoomCmd (whole page), and its arrow opens the zoom menu.
    ToolButton3->setPopupMode(QToolButton::MenuButtonPopup);
    ToolBar1->addWidget(ToolButton3);
    ToolBar1->addSeparator();
    ToolBar1->addAction(PrintCmd);
    ToolBar1->addSeparator();
    ToolBar1->addAction(CloseCmd);
}

void TTestPrintPreviewDlg::CreateZoomMenu() {
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    for (const TZoomItem& item : kZoomItems) {
        if (!item.caption) {
            PopupMenu1->addSeparator()->setObjectName(QString::fromLatin1(item.name));
            continue;
        }
        QAction* action = PopupMenu1->addAction(QString::fromUtf8(item.caption));
        action->setObjectName(QString::fromLatin1(item.name));
        action->setData(item.tag);
        // The lambda passes the action itself, whose data holds the tag.
        connect(action, &QAction::triggered, this, [this, action] { Fitto1Click(action); });
    }
}

void TTestPrintPreviewDlg::PrepareShowing() {
    // Only on the first showing is the normal geometry centred on the primary screen, so
    // un-maximising later restores that size and place.
    if (!placed_) {
        QRect normal(QPoint(), kNormalSize);
        normal.moveCenter(QGuiApplication::primaryScreen()->availableGeometry().center());
        setGeometry(normal);
        placed_ = true;
    }
    // Maximised at each showing, with any other state flags kept.
    setWindowState(windowState() | Qt::WindowMaximized);
}

void TTestPrintPreviewDlg::showEvent(QShowEvent* event) {
    // The base handler runs first, then FormShow refreshes the content.
    QDialog::showEvent(event);
    FormShow();
}

void TTestPrintPreviewDlg::FormShow() {
    // Renders the pages again through paintRequested, since a different tab may have been assigned
    // since the last showing.
    SynEditPrintPreview->updatePreview();
    // {PageWidth, 200} becomes {PageWidth, 100}, while {UserScaled, 200} stays as it is.
    SetScale(ScaleAtShowing(scale_));
    ShowPage(1);
    const QPrinter& printer = print_.Printer();
    // Names the printer only for native output that has a printer name; otherwise PrintCmd keeps
    // the hint it had.
    if (printer.outputFormat() == QPrinter::NativeFormat && !printer.printerName().isEmpty())
        SetHint(PrintCmd,
                QStringLiteral("Drucke (%1)|Drucke Dokument auf %1").arg(printer.printerName()));
}

int TTestPrintPreviewDlg::CurrentPage() const {
    return SynEditPrintPreview->currentPage();
}

int TTestPrintPreviewDlg::PageCount() const {
    return SynEditPrintPreview->pageCount();
}

void TTestPrintPreviewDlg::ShowPage(int page) {
    // With 3 pages, 0 gives 1 and 4 gives 3; with no pages the result is 1.
    SynEditPrintPreview->setCurrentPage(std::clamp(page, 1, std::max(1, PageCount())));
    // Updates the page panel directly after the move.
    SynEditPrintPreviewPreviewPage();
}

void TTestPrintPreviewDlg::FirstCmdExecute() {
    ShowPage(1);
}

void TTestPrintPreviewDlg::PrevCmdExecute() {
    // On page 1 the clamp keeps the preview on page 1.
    ShowPage(CurrentPage() - 1);
}

void TTestPrintPreviewDlg::NextCmdExecute() {
    ShowPage(CurrentPage() + 1);
}

void TTestPrintPreviewDlg::LastCmdExecute() {
    ShowPage(PageCount());
}

void TTestPrintPreviewDlg::ZoomCmdExecute() {
    // The percent is kept, so a later right click halves from it.
    SetScale({TPreviewScaleMode::pscWholePage, scale_.Percent});
}

// At once on the current printer, without a dialog; the pages are laid out again after.
void TTestPrintPreviewDlg::PrintCmdExecute() {
    print_.Print();
    SynEditPrintPreview->updatePreview();
}

void TTestPrintPreviewDlg::CloseCmdExecute() {
    close();
}

void TTestPrintPreviewDlg::Fitto1Click(QAction* sender) {
    // The tag stored in CreateZoomMenu; separators never trigger.
    SetScale(ScaleOfZoomTag(scale_, sender->data().toInt()));
}

void TTestPrintPreviewDlg::SynEditPrintPreviewMouseDown(Qt::MouseButton button) {
    // Other buttons leave the scale alone.
    if (button == Qt::LeftButton)
        SetScale(ScaleAfterClick(scale_, TPreviewClick::Left));
    else if (button == Qt::RightButton || button == Qt::MiddleButton)
        SetScale(ScaleAfterClick(scale_, TPreviewClick::RightOrMiddle));
}

void TTestPrintPreviewDlg::SynEditPrintPreviewPreviewPage() {
    // Panel 1, for example " Seite: 2".
    StatusBar->SetPanelText(1, QStringLiteral(" Seite: %1").arg(CurrentPage()));
}

void TTestPrintPreviewDlg::ApplicationEvents1Hint(const QString& hint) {
    // Two spaces of indent; an empty tip leaves only them.
    StatusBar->SetPanelText(0, QStringLiteral("  ") + hint);
}

void TTestPrintPreviewDlg::SetScale(TPreviewScale scale) {
    // Stored before it is applied, so Scale() and later clicks start from it.
    scale_ = scale;
    switch (scale.Mode) {
        case TPreviewScaleMode::pscWholePage:
            SynEditPrintPreview->setZoomMode(QPrintPreviewWidget::FitInView);
            break;
        case TPreviewScaleMode::pscPageWidth:
            SynEditPrintPreview->setZoomMode(QPrintPreviewWidget::FitToWidth);
            break;
        case TPreviewScaleMode::pscUserScaled:
            // The percent becomes a factor, for example 200 gives 2.0.
            SynEditPrintPreview->setZoomFactor(scale.Percent / 100.0);
            break;
    }
}

// Controls of this window report their long hints here, as they pass under the mouse.
bool TTestPrintPreviewDlg::event(QEvent* event) {
    if (event->type() == QEvent::StatusTip) {
        ApplicationEvents1Hint(static_cast<QStatusTipEvent*>(event)->tip());
        // Returning true ends the tip's handling in this dialog.
        return true;
    }
    return QDialog::event(event);
}

bool TTestPrintPreviewDlg::eventFilter(QObject* watched, QEvent* event) {
    // Only watches presses; the event is passed on, so the view still handles it.
    if (event->type() == QEvent::MouseButtonPress)
        SynEditPrintPreviewMouseDown(static_cast<QMouseEvent*>(event)->button());
    return QDialog::eventFilter(watched, event);
}
