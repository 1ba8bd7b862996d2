// Printing as the user finds it on paper: each print goes to a PDF file, whose text and
// layout poppler's tools read back. The preview window runs in the scripted driver.

#include <QGraphicsView>
#include <QMenu>
#include <QMouseEvent>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QStatusTipEvent>
#include <QToolBar>
#include <QToolButton>

#include "MainWindowFixture.h"
#include "platform/editor/SynEditPrint.h"
#include "platform/ui/StatusBar.h"
#include "printing/PrintPreview.h"

using ui::TPrintRange;

namespace {

// 72 points per inch over 25.4 mm per inch, about 2.835. It turns millimetre boxes into
// pdftotext's crop values at -r 72, where one pixel is one point.
constexpr double kPointsPerMm = 72 / 25.4;

// Waits up to 30 s and returns stdout only. If the tool cannot start or times out, the result is
// whatever was read, possibly empty.
QString RunTool(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(30000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

}  // namespace

class PrintingTest : public MainWindowTest {
  protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        // Only pdftotext is looked for; pdfinfo is used without its own check.
        if (QStandardPaths::findExecutable("pdftotext").isEmpty())
            GTEST_SKIP() << "poppler-utils missing (scripts/install-deps.sh)";
    }

    // Called after Start, because the printer belongs to the form. It sets PDF output, A4 and a
    // fixed file, so every print lands in `pdf` for the poppler tools.
    TFormMain& StartPrintingToPdf() {
        Start();
        QPrinter& printer = form->SynEditPrint->Printer();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setPageSize(QPageSize(QPageSize::A4));
        printer.setOutputFileName(pdf);
        return *form;
    }

    void SetText(const QByteArray& bytes) {
        // Replaces tab 1's text with raw bytes, split on LF.
        Editor(1)->Lines().SetTextBytes(bytes, TLineBreakStyle::LF);
    }

    void Print(std::optional<TPrintRange> range) {
        // Assignment leaves exactly one queued answer for the print dialog; nullopt stands for
        // "Abbrechen".
        driver.printAnswers = {range};
        Item("Drucken1")->trigger();
    }

    // The text of one page (0: all), laid out as on paper; or of a box on it, in millimetres.
    QString PdfText(int page = 0, QRectF box = {}) const {
        // -layout keeps horizontal positions, so columns and line starts show in the text.
        QStringList arguments{"-layout"};
        // The same first and last page restrict the output to that page.
        if (page) arguments << "-f" << QString::number(page) << "-l" << QString::number(page);
        // Crop values are truncated to whole points; for example, 23 mm gives 65.2, so 65.
        if (!box.isNull())
            arguments << "-r"
                      << "72"
                      << "-x" << QString::number(int(box.x() * kPointsPerMm)) << "-y"
                      << QString::number(int(box.y() * kPointsPerMm)) << "-W"
                      << QString::number(int(box.width() * kPointsPerMm)) << "-H"
                      << QString::number(int(box.height() * kPointsPerMm));
        // "-" sends the text to stdout. trimmed() drops surrounding whitespace, including
        // page-break form feeds, so an empty crop gives "".
        return RunTool("pdftotext", arguments << pdf << "-").trimmed();
    }

    QString PdfInfo(const QString& field) const {
        // pdfinfo prints "Field:   value"; the value after the colon is returned trimmed, or an
        // empty string if the field is absent.
        for (const QString& line : RunTool("pdfinfo", {pdf}).split('\n'))
            if (line.startsWith(field + ':')) return line.mid(field.size() + 1).trimmed();
        return {};
    }

    QString pdf = dir.filePath("druck.pdf");
};

// 3 pages of highlighted C: every line on paper in order, the long line wrapped, nothing in
// the margins (A4: 210 x 297 mm; left 25, right 15, top 25, bottom 25).
TEST_F(PrintingTest, AllPagesPrintEveryLineWithinTheMarginsUnderTheTabsCaption) {
    StartPrintingToPdf();
    Item("CC1")->trigger();
    QByteArray text;
    for (int i = 1; i <= 120; ++i) text += "int zeile" + QByteArray::number(i) + " = 0;\n";
    QByteArray longLine = "/*";
    for (int i = 0; i < 60; ++i) longLine += " wort" + QByteArray::number(i);
    text += longLine + " */\n";
    SetText(text);
    // Typing at the caret makes the first line "xint zeile1…" and marks the tab modified.
    Type(Editor(1), "x");  // modified: the job's name gets the "*"
    Print(TPrintRange::AllPages);

    EXPECT_EQ(PdfInfo("Pages"), "3");
    // The job title is the tab caption with "*" for modified.
    EXPECT_EQ(PdfInfo("Title"), "Bearbeiten1*");
    const QString all = PdfText();
    qsizetype at = 0;
    for (int i = 1; i <= 120; ++i) {
        // Each search starts at the previous match, so the lines must come in order. The " = 0;"
        // suffix keeps "zeile1" from matching "zeile10".
        at = all.indexOf(QStringLiteral("zeile%1 = 0;").arg(i), at);
        ASSERT_GE(at, 0) << "line " << i << " missing or out of order";
    }
    EXPECT_TRUE(PdfText(1).startsWith("xint zeile1 = 0;"));
    // The long line goes on over several printed lines, every word kept.
    EXPECT_TRUE(all.contains("wort0") && all.contains("wort59"));
    EXPECT_GE(all.split('\n').filter("wort").size(), 2) << "long line not wrapped";
    // Each strip is 23 mm wide against 25 mm margins (right text edge at 195, bottom at 272),
    // leaving 2 mm slack.
    for (int page = 1; page <= 3; ++page) {
        EXPECT_EQ(PdfText(page, {0, 0, 210, 23}), "") << "top margin, page " << page;
        EXPECT_EQ(PdfText(page, {0, 0, 23, 297}), "") << "left margin, page " << page;
        EXPECT_EQ(PdfText(page, {197, 0, 13, 297}), "") << "right margin, page " << page;
        EXPECT_EQ(PdfText(page, {0, 274, 210, 23}), "") << "bottom margin, page " << page;
    }
    EXPECT_NE(PdfText(1, {25, 25, 30, 10}), "") << "the text starts at the margins";
}

TEST_F(PrintingTest, SelectionPrintsOnlyTheSelectedTextStreamOrColumn) {
    StartPrintingToPdf();
    SetText("alpha beta gamma\ndelta epsilon\n");
    // "alpha " is 6 bytes and the first line with its LF is 17, so offset 20 is 3 bytes into
    // "delta".
    Editor(1)->SetSelection(6, 20);  // "beta gamma\ndel"
    Print(TPrintRange::Selection);
    EXPECT_EQ(PdfText(), "beta gamma\ndel");

    SetText("abcdef\nghijkl\nmnopqr\n");
    // Each line is 7 bytes with its LF, so 14 starts the third line and 14 + 4 ends before column
    // 4 there.
    Editor(1)->SetColumnSelection(2, 14 + 4);  // columns 2..3 of three lines
    Print(TPrintRange::Selection);
    EXPECT_EQ(PdfText(), "cd\nij\nop");
}

TEST_F(PrintingTest, SelectionPrintWithoutSelectionPrintsNothingAndSaysNothing) {
    StartPrintingToPdf();
    SetText("text\n");
    Print(TPrintRange::Selection);
    // No file means nothing was printed; an empty message list means no warning was shown.
    EXPECT_FALSE(QFile::exists(pdf));
    EXPECT_TRUE(driver.messages.empty());
}

TEST_F(PrintingTest, BytesThatAreNotUtf8AreVisibleOnPaper) {
    StartPrintingToPdf();
    SetText("caf\xe9 und \xff\xfe Ende\n");
    Print(TPrintRange::AllPages);
    // Each byte that is not valid UTF-8 appears as its hex value in angle brackets.
    EXPECT_EQ(PdfText(), "caf<E9> und <FF><FE> Ende");
}

TEST_F(PrintingTest, CancelledDialogPrintsNothingAndLeavesThePrintComponent) {
    StartPrintingToPdf();
    SetText("abc\n");
    Print(std::nullopt);
    EXPECT_FALSE(QFile::exists(pdf));
    // After a cancelled dialog, the print component holds neither the title nor the selection.
    EXPECT_EQ(form->SynEditPrint->Title, QString());
    EXPECT_FALSE(form->SynEditPrint->HasSelection());
}

TEST_F(PrintingTest, PrinterSetUpChangesWhatLaterPrintsUse) {
    StartPrintingToPdf();
    SetText("abc\n");
    driver.printerSetupAnswers = {[](QPrinter& printer) {
        printer.setPageSize(QPageSize(QPageSize::A5));
        return true;
    }};
    Item("Druckereinrichten1")->trigger();
    Print(TPrintRange::AllPages);
    // A5 is 148 × 210 mm, about 420 × 595 points at 2.835 points per mm.
    EXPECT_TRUE(PdfInfo("Page size").startsWith("420 x 595")) << PdfInfo("Page size").toStdString();
}

class PreviewTest : public PrintingTest {
  protected:
    // Runs `script` with the preview open, as the user sees it.
    void Preview(std::function<void(TTestPrintPreviewDlg&)> script) {
        // The driver has already shown the form; the cast relies on "Seitenansicht1" opening the
        // preview dialog. The script's result is ignored, and Rejected is always returned.
        driver.forms.push_back([script](QDialog& shown) {
            auto& dlg = static_cast<TTestPrintPreviewDlg&>(shown);
            dlg.show();
            script(dlg);
            dlg.hide();
            return int(QDialog::Rejected);
        });
        Item("Seitenansicht1")->trigger();
    }

    static void Click(TTestPrintPreviewDlg& dlg, Qt::MouseButton button) {
        // A press with no release, sent straight to the viewport of the preview's graphics view at
        // 20,20.
        QWidget* page = dlg.SynEditPrintPreview->findChild<QGraphicsView*>()->viewport();
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(20, 20),
                          page->mapToGlobal(QPointF(20, 20)), button, button, Qt::NoModifier);
        QCoreApplication::sendEvent(page, &press);
    }

    QByteArray Lines(int count) {
        QByteArray text;
        for (int i = 1; i <= count; ++i) text += "zeile" + QByteArray::number(i) + "\n";
        return text;
    }
};

TEST_F(PreviewTest, PagesAndTheirNumberInTheStatusBar) {
    StartPrintingToPdf();
    // 160 short lines fill 3 A4 pages.
    SetText(Lines(160));  // 3 pages
    Preview([](TTestPrintPreviewDlg& dlg) {
        EXPECT_EQ(dlg.windowTitle(), "Seitenansicht");
        EXPECT_TRUE(dlg.windowState() & Qt::WindowMaximized);
        EXPECT_EQ(dlg.PageCount(), 3);
        EXPECT_EQ(dlg.StatusBar->PanelText(1), " Seite: 1");
        // Previous on page 1 stays on page 1, and Next on the last page stays there.
        dlg.PrevCmd->trigger();
        EXPECT_EQ(dlg.CurrentPage(), 1);
        dlg.NextCmd->trigger();
        EXPECT_EQ(dlg.StatusBar->PanelText(1), " Seite: 2");
        dlg.LastCmd->trigger();
        dlg.NextCmd->trigger();
        EXPECT_EQ(dlg.StatusBar->PanelText(1), " Seite: 3");
        dlg.FirstCmd->trigger();
        EXPECT_EQ(dlg.CurrentPage(), 1);
    });
}

TEST_F(PreviewTest, ToolbarHintsAndZoomMenu) {
    StartPrintingToPdf();
    Preview([](TTestPrintPreviewDlg& dlg) {
        QStringList tips;
        for (QAction* a : {dlg.FirstCmd, dlg.PrevCmd, dlg.NextCmd, dlg.LastCmd, dlg.ZoomCmd,
                           dlg.PrintCmd, dlg.CloseCmd})
            tips << a->toolTip() + "|" + a->statusTip() + "|" + a->shortcut().toString();
        EXPECT_EQ(tips, (QStringList{"Erste Seite|Gehe zur ersten Seite|Alt+F",
                                     "Vorherige Seite|Gehe zur vorherigen Seite|Alt+P",
                                     "Nächste Seite|Gehe zur nächsten Seite|Alt+N",
                                     "Letze Seite|Geh zur letzen Seite|Alt+L",
                                     "Zoom|Hinein-/Herauszoomen|Alt+Z",
                                     "Drucken|Drucken des Dokumentes|Ctrl+P",
                                     "Schließen|Schließen der Seitenvorschau|Alt+C"}));
        QStringList items;
        for (QAction* a : dlg.PopupMenu1->actions())
            items << (a->isSeparator() ? "-" : a->text() + "=" + a->data().toString());
        EXPECT_EQ(items, (QStringList{"Ganze Seite=-1", "Seitenbreite=-2", "-", "25%=25", "50%=50",
                                      "100%=100", "200%=200", "400%=400"}));
        // The long hint of the control under the mouse, in panel 0.
        QStatusTipEvent hint(dlg.NextCmd->statusTip());
        QCoreApplication::sendEvent(dlg.ToolBar1, &hint);
        EXPECT_EQ(dlg.StatusBar->PanelText(0), "  Gehe zur nächsten Seite");
    });
}

TEST_F(PreviewTest, ClicksOnThePageZoomAndTheScaleModeIsKeptBetweenShowings) {
    using M = TPreviewScaleMode;
    StartPrintingToPdf();
    Preview([](TTestPrintPreviewDlg& dlg) {
        EXPECT_EQ(dlg.Scale().Mode, M::pscWholePage);
        EXPECT_EQ(dlg.SynEditPrintPreview->zoomMode(), QPrintPreviewWidget::FitInView);
        std::vector<int> seen;
        for (Qt::MouseButton b :
             {Qt::LeftButton, Qt::LeftButton, Qt::LeftButton, Qt::LeftButton, Qt::RightButton,
              Qt::MiddleButton, Qt::RightButton, Qt::RightButton, Qt::RightButton}) {
            Click(dlg, b);
            seen.push_back(dlg.Scale().Percent);
        }
        // Left click zooms in, doubling from 100 to 200 and 400, and stays at 400. Right and
        // middle clicks zoom out: 200, 100, 50 and 25, then stay at 25.
        EXPECT_EQ(seen, (std::vector<int>{100, 200, 400, 400, 200, 100, 50, 25, 25}));
        EXPECT_DOUBLE_EQ(dlg.SynEditPrintPreview->zoomFactor(), 0.25);
        dlg.PopupMenu1->findChild<QAction*>("Pagewidth1")->trigger();
        EXPECT_EQ(dlg.SynEditPrintPreview->zoomMode(), QPrintPreviewWidget::FitToWidth);
        dlg.LastCmd->trigger();
    });
    Preview([](TTestPrintPreviewDlg& dlg) {
        // The scale mode carries over to the next showing, but the page does not: it is back on
        // page 1.
        EXPECT_EQ(dlg.Scale(), (TPreviewScale{M::pscPageWidth, 100}));
        EXPECT_EQ(dlg.SynEditPrintPreview->zoomMode(), QPrintPreviewWidget::FitToWidth);
        EXPECT_EQ(dlg.CurrentPage(), 1);
        Click(dlg, Qt::LeftButton);
        // A left click from page width switches to user scaling at 200.
        EXPECT_EQ(dlg.Scale(), (TPreviewScale{M::pscUserScaled, 200}));
        dlg.ZoomCmd->trigger();
        EXPECT_EQ(dlg.Scale().Mode, M::pscWholePage);
    });
}

// The preview shows with the range of the last print, and the editor's selection as it is
// when the preview opens.
TEST_F(PreviewTest, ShowsTheSelectionAfterASelectionPrintAndPrintsAtOnce) {
    StartPrintingToPdf();
    SetText(Lines(160));
    Editor(1)->SetSelection(0, 7);  // "zeile1\n"
    Print(TPrintRange::Selection);
    Preview([&](TTestPrintPreviewDlg& dlg) { EXPECT_EQ(dlg.PageCount(), 1); });
    Editor(1)->SetSelection(0, 0);
    Print(TPrintRange::AllPages);
    // Removing the file first shows that the 3 pages below come from the preview's own print.
    ASSERT_TRUE(QFile::remove(pdf));
    Preview([&](TTestPrintPreviewDlg& dlg) {
        EXPECT_EQ(dlg.PageCount(), 3);
        // PrintCmd prints without a print dialog and leaves the preview open.
        dlg.PrintCmd->trigger();  // no dialog: the driver would fail on one
        EXPECT_TRUE(dlg.isVisible());
        EXPECT_EQ(PdfInfo("Pages"), "3");
    });
}

TEST_F(PreviewTest, WithoutTabsTheCommandsAreDisabledAndTheContextItemsDoNothing) {
    StartPrintingToPdf();
    Item("Schlien1")->trigger();
    // The timer handler is called directly so the enabled states are updated at once.
    form->TimerMainTimer();
    EXPECT_FALSE(Item("Drucken1")->isEnabled());
    EXPECT_FALSE(Item("TBItem5")->isEnabled());
    EXPECT_FALSE(Item("Seitenansicht1")->isEnabled());
    EXPECT_TRUE(Item("Druckereinrichten1")->isEnabled());
    Item("Drucken2")->trigger();
    Item("Seitenansicht2")->trigger();
    // The context items start neither a print dialog nor a preview; no form is queued, so an
    // opened preview would fail in the driver.
    EXPECT_EQ(driver.printDialogs, 0);
}
