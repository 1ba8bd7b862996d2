// The help command with the viewer on the help file the build made, the start-up check of
// the help file, and the about box.

#include <QApplication>
#include <QDesktopServices>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include "MainWindowFixture.h"
#include "app/AboutForm.h"
#include "app/HelpViewer.h"

namespace {
// Receives what the program hands to the desktop's browser.
class TBrowserStandIn : public QObject {
    Q_OBJECT
  public:
    // Registering this object for http, https and mailto makes QDesktopServices::openUrl call the
    // Open slot by name, so links land in opened instead of going out to a browser.
    TBrowserStandIn() {
        for (const char* scheme : {"http", "https", "mailto"})
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), this, "Open");
    }
    // The handlers stay registered until they are removed, so each one is unset here and later
    // tests get the default handling.
    ~TBrowserStandIn() override {
        for (const char* scheme : {"http", "https", "mailto"})
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    }
    QList<QUrl> opened;
  public slots:
    void Open(const QUrl& url) { opened << url; }
};

// Counts the visible top-level help viewers, so a test can show that repeated F1 presses do not
// stack windows and that closing the program leaves none.
int ViewerWindows() {
    int count = 0;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (qobject_cast<THelpViewer*>(window) && window->isVisible()) ++count;
    return count;
}
}  // namespace

class HelpTest : public MainWindowTest {
  protected:
    THelpViewer* PressF1() {
        Item("Inhalt1")->trigger();
        // Returns the viewer the help system holds after the command. The tests for a missing or
        // unreadable file show that it stays nullptr in those cases.
        return form->HelpSystem->Viewer();
    }
    TBrowserStandIn browser;
};

TEST_F(HelpTest, F1ShowsTheContentsPageAndLaterRequestsReuseTheViewer) {
    Start();
    EXPECT_EQ(Item("Inhalt1")->shortcut(), QKeySequence(Qt::Key_F1));
    THelpViewer* viewer = PressF1();
    ASSERT_NE(viewer, nullptr);
    EXPECT_TRUE(viewer->isVisible());
    EXPECT_EQ(viewer->windowTitle(), "Kestrapad-Hilfe");
    EXPECT_EQ(viewer->CurrentPage(), "/index.html");
    EXPECT_TRUE(viewer->Browser->toPlainText().contains("Menü Datei"));
    // Moving to another page first shows that F1 on an open viewer goes back to the contents page
    // rather than staying where it was.
    viewer->ShowPage(THelpViewer::UrlOfPage("/tasten.html"));
    EXPECT_EQ(PressF1(), viewer);
    EXPECT_EQ(viewer->CurrentPage(), "/index.html");
    EXPECT_EQ(ViewerWindows(), 1);
    EXPECT_TRUE(driver.messages.empty());
}

TEST_F(HelpTest, LinksContentsTreeBackAndForward) {
    Start();
    THelpViewer* viewer = PressF1();
    ASSERT_NE(viewer, nullptr);
    EXPECT_FALSE(viewer->Back->isEnabled());
    // A relative link resolves against the current page, so dateien.html becomes /dateien.html.
    emit viewer->Browser->anchorClicked(QUrl("dateien.html"));
    EXPECT_EQ(viewer->CurrentPage(), "/dateien.html");
    EXPECT_TRUE(viewer->Browser->toPlainText().contains("UTF-16"));
    viewer->Back->trigger();
    EXPECT_EQ(viewer->CurrentPage(), "/index.html");
    viewer->Forward->trigger();
    EXPECT_EQ(viewer->CurrentPage(), "/dateien.html");

    QTreeWidgetItem* contents = viewer->ContentsTree->topLevelItem(0);
    ASSERT_NE(contents, nullptr);
    EXPECT_EQ(contents->text(0), "Inhalt");
    ASSERT_EQ(contents->childCount(), 7);
    EXPECT_EQ(contents->child(0)->text(0), "Menü Datei");
    emit viewer->ContentsTree->itemClicked(contents->child(0), 0);
    EXPECT_EQ(viewer->CurrentPage(), "/datei.html");

    // An unknown page still becomes the current page, with an error text in place of its content.
    emit viewer->Browser->anchorClicked(QUrl("nirgends.html"));
    EXPECT_TRUE(viewer->Browser->toPlainText().contains("Seite nicht gefunden"));
    emit viewer->Browser->anchorClicked(QUrl("https://example.org/seite"));
    EXPECT_EQ(browser.opened, QList<QUrl>{QUrl("https://example.org/seite")});
    EXPECT_EQ(viewer->CurrentPage(), "/nirgends.html");  // outside links leave the page
}

TEST_F(HelpTest, SearchFindsThePagesHoldingEveryWord) {
    Start();
    THelpViewer* viewer = PressF1();
    ASSERT_NE(viewer, nullptr);
    viewer->SearchBox->setText("lwsWidth");
    // Searching runs on Return and needs every word on one page. The invented second word in the
    // next search therefore leaves only a placeholder entry, and clicking it goes nowhere.
    emit viewer->SearchBox->returnPressed();
    ASSERT_EQ(viewer->SearchResults->count(), 1);
    EXPECT_EQ(viewer->SearchResults->item(0)->text(), "Die Einstellungsdatei");
    emit viewer->SearchResults->itemClicked(viewer->SearchResults->item(0));
    EXPECT_EQ(viewer->CurrentPage(), "/einstellungen.html");
    viewer->SearchBox->setText("strg+n zeichensalat");
    emit viewer->SearchBox->returnPressed();
    ASSERT_EQ(viewer->SearchResults->count(), 1);
    EXPECT_EQ(viewer->SearchResults->item(0)->text(), "Keine Seite gefunden.");
    emit viewer->SearchResults->itemClicked(viewer->SearchResults->item(0));
    EXPECT_EQ(viewer->CurrentPage(), "/einstellungen.html");
}

TEST_F(HelpTest, AContextTheFileLacksShowsTheFirstPage) {
    Start();
    // A context number the file does not know falls back to the contents page and shows no
    // message.
    form->HelpSystem->ShowContext(4711);
    ASSERT_NE(form->HelpSystem->Viewer(), nullptr);
    EXPECT_EQ(form->HelpSystem->Viewer()->CurrentPage(), "/index.html");
    EXPECT_TRUE(driver.messages.empty());
}

TEST_F(HelpTest, ProgramEndClosesTheViewer) {
    Start();
    QPointer<THelpViewer> viewer = PressF1();
    ASSERT_TRUE(viewer);
    EXPECT_FALSE(viewer->testAttribute(Qt::WA_QuitOnClose)) << "would keep the program running";
    // Destroying the form must delete the viewer as well, which the guarded pointer shows by
    // turning null.
    Destroy();
    EXPECT_FALSE(viewer);
    EXPECT_EQ(ViewerWindows(), 0);
}

TEST_F(HelpTest, MissingHelpFileIsReportedAtStartAndOnRequest) {
    // The help file is pointed at a name in the test folder where no file exists.
    helpFile = dir.filePath("Kestrapad.chm");
    ui::SetApplicationTitle("Kestrapad");  // as the program starts
    Start();
    // The text the driver records keeps a \r between the sentence and the path. The box type is
    // plain, and its caption is the application title set just before.
    const QString message = "Hilfe-Datei nicht gefunden\r" + helpFile;
    ASSERT_EQ(driver.Texts(), QStringList{message});
    EXPECT_EQ(driver.messages[0].type, ui::TMsgDlgType::mtPlain);
    EXPECT_EQ(driver.messages[0].caption, "Kestrapad");
    PressF1();
    // F1 repeats the same message and opens no viewer.
    EXPECT_EQ(driver.Texts(), (QStringList{message, message}));
    EXPECT_EQ(form->HelpSystem->Viewer(), nullptr);
}

TEST_F(HelpTest, RealBoxShowsTheMissingHelpFileOnALineOfItsOwn) {
    helpFile = dir.filePath("Kestrapad.chm");
    // With no driver the program shows real modal boxes, and Start blocks inside one. The timer
    // polls every 10 ms, reads the box's text and clicks its first button, so Start can return.
    ui::SetModalDriver(nullptr);
    QString shown;
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [poll, &shown] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            poll->stop();
            poll->deleteLater();
            shown = box->text();
            box->buttons().front()->click();
        }
    });
    poll->start(10);
    Start();
    // The driver is put back before the checks, for the fixture steps that follow.
    ui::SetModalDriver(&driver);
    // The real box shows a line break where the driver saw \r, so the path sits on a line of its
    // own.
    EXPECT_EQ(shown, "Hilfe-Datei nicht gefunden\n" + helpFile);
}

TEST_F(HelpTest, HelpFileThatIsNoHelpFileIsReportedOnRequest) {
    helpFile = dir.filePath("Kestrapad.chm");
    QFile garbage(helpFile);
    ASSERT_TRUE(garbage.open(QIODevice::WriteOnly));
    // 5000 bytes of one value make a file that exists but is no help file. The start-up check
    // passes, and only F1 reports the problem.
    garbage.write(QByteArray(5000, '\x7f'));
    garbage.close();
    Start();
    EXPECT_TRUE(driver.messages.empty());
    PressF1();
    EXPECT_EQ(driver.Texts(),
              QStringList{"Die Hilfe-Datei " + helpFile + " kann nicht gelesen werden."});
    EXPECT_EQ(form->HelpSystem->Viewer(), nullptr);
}

class AboutBoxTest : public HelpTest {
  protected:
    void SetUp() override {
        HelpTest::SetUp();
        // LogoClicks is static and outlives a single box; resetting it here starts each test's
        // count from zero.
        Taboutform::LogoClicks = 0;
    }
    // Shows the box through the menu; the script sees it open.
    void ShowAbout(std::function<void(Taboutform&)> script) {
        // The driver calls this instead of running the dialog modally. It shows the box, lets the
        // script act on it and hands back the result the box ended with.
        driver.forms.push_back([script](QDialog& dialog) {
            auto& box = dynamic_cast<Taboutform&>(dialog);
            box.show();
            script(box);
            const int result = box.result();
            box.hide();
            return result;
        });
        Item("ber1")->trigger();
    }
    static void ClickLogo(Taboutform& box, int times) {
        for (int i = 0; i < times; ++i) QTest::mouseClick(box.logo, Qt::LeftButton);
    }
};

TEST_F(AboutBoxTest, ShowsNameVersionAndAddressWithOkFocusedAndEscDoesNotClose) {
    Start();
    ShowAbout([this](Taboutform& box) {
        EXPECT_EQ(box.windowTitle(), "Über...");
        EXPECT_EQ(box.size(), QSize(531, 238));
        EXPECT_EQ(box.logo->pixmap().size(), QSize(300, 240));
        EXPECT_EQ(box.Label1->text(), "Kestrapad");
        EXPECT_EQ(box.Label2->text(), "Version 1.25");
        EXPECT_FALSE(box.Label3->text().isEmpty());
        EXPECT_FALSE(box.Label4->text().isEmpty());
        EXPECT_FALSE(box.masterlabel->isVisible());
        EXPECT_FALSE(box.idlabel->isVisible());
        EXPECT_EQ(box.focusWidget(), box.okay);
        // Escape, which would reject a plain dialog, must leave this box open.
        QTest::keyClick(&box, Qt::Key_Escape);
        EXPECT_TRUE(box.isVisible());
        QTest::mouseClick(box.Label5, Qt::LeftButton);  // a single click opens it
        EXPECT_EQ(browser.opened, QList<QUrl>{QUrl(Taboutform::WebAddress)});
        EXPECT_TRUE(box.isVisible());
        QTest::keyClick(box.okay, Qt::Key_Return);
        EXPECT_EQ(box.result(), QDialog::Accepted);
    });
    EXPECT_EQ(Taboutform::WebAddress, "https://kestrapad.example.org/");
}

TEST_F(AboutBoxTest, LogoClicksCountOverTheWholeRunAndRevealTheLabelsAtThirty) {
    Start();
    ShowAbout([](Taboutform& box) {
        // 29 clicks in one box and 1 in the next make 30 in all, which reveals both labels. The
        // third box shows that the 5 further clicks do not hide them again.
        ClickLogo(box, 29);
        EXPECT_FALSE(box.masterlabel->isVisible());
        box.okayClick();
    });
    ShowAbout([](Taboutform& box) {
        EXPECT_FALSE(box.masterlabel->isVisible());
        ClickLogo(box, 1);
        EXPECT_TRUE(box.masterlabel->isVisible());
        EXPECT_TRUE(box.idlabel->isVisible());
        ClickLogo(box, 5);
        box.okayClick();
    });
    ShowAbout([](Taboutform& box) {
        EXPECT_TRUE(box.masterlabel->isVisible());
        EXPECT_TRUE(box.idlabel->isVisible());
        box.okayClick();
    });
}

#include "HelpTest.moc"
