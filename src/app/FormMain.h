#pragma once
// TFormMain: the main window. It owns the menus, toolbars, page control, status bar,
// context menus, timer and tray icon. Its handlers are defined in the folders of the
// subsystems that own them.

#include <QMainWindow>
#include <QRect>
#include <array>
#include <memory>
#include <vector>

class QAction;
class QMenu;
class QSystemTrayIcon;
class QTimer;
class QToolBar;
class TFormOptions;
class TPageControl;
class TFormLineJumper;
class TStatusBar;
class TSynEdit;
class TSynEditPrint;
class TSynHighlighter;
class TTabSheet;
class TTestPrintPreviewDlg;
class THelpSystem;
class Taboutform;
struct TTabInfo;
enum TSynReplaceAction : int;
enum class TTrimSide;
namespace os {
class TReceivedMessage;
}

class TFormMain : public QMainWindow {
    Q_OBJECT
  public:
    explicit TFormMain(QWidget* parent = nullptr);
    ~TFormMain() override;

    // Shows the window as start-up placed it (maximised, saved bounds or centred).
    void ShowAtStart();

    // Start-up and shut-down (app/)
    void FormCreate();
    void FormShow();
    void FormClose(QCloseEvent* event);
    void FormDestroy();
    void Beenden1Click();

    // Single instance (app/)
    void aeMainMessage(os::TReceivedMessage& message, bool& Handled);
    void TakeHandedOverFile(const QString& path);

    // Help and about box (app/)
    void CheckHelpFile(const QString& helpFile);
    void Inhalt1Click();
    void ber1Click();
    THelpSystem* HelpSystem = nullptr;  // the help hook, from creation to destruction
    Taboutform* aboutform = nullptr;

    // Tab registry and presentation (documents/)
    void CreateNewTab();
    void GetValues();
    void GetValuesOfPageNumber(int page, int& pageIndex, int& tabInfoIndex, int& tabNumber) const;
    void pcMainChange();
    void GetParameters();
    void SynEditChange(QObject* sender);
    void ShowSynEditOnStatusButton(QObject* sender);

    // Opening and saving (documents/)
    void OpenFile(const QString& path);
    void N1Click();
    void ffen1Click();
    void DropFiles(const QStringList& paths);
    void Speichern1Click();
    void Speichernunter1Click();
    void Allesspeichern1Click();
    void ANSI1Click();
    void Unicode1Click();
    int SaveDialogFilterIndex = 1;  // kept between showings, as the dialog's own setting

    // Closing tabs, shell and command state (documents/, app/)
    void DeleteTab(int pageIndex);
    bool SavedOrGivenUp(int tabNumber);
    void Schlien1Click();
    void X1Click();
    void Allesschlieen1Click();
    void AllesschlieenausseraktuellerDatei1Click();
    void TimerMainTimer();
    void FormKeyDown(bool backwards);
    void MinimizeToTray();
    void RestoreFromTray();

    // Recent files (settings/)
    void AddLastFile(const QString& path);
    void SetLastFiles();
    void M11Click(QAction* sender);

    // Options (app/)
    void Optionen1Click();

    // Editing commands (editing/)
    void Rckgngig1Click();
    void Wiederherstellen1Click();
    void Ausschneiden1Click();
    void Kopieren1Click();
    void Einfgen1Click();
    void Allesmarkieren1Click();
    void Schriftvergrern1Click();
    void Schriftverkleinern1Click();

    // View commands (editing/)
    void SichtbareZeichenEinAus1Click();
    void Schriftarteinstellen1Click();
    void SetFont();
    void Zeilennummern1Click();
    void Zeilenmarkeranzeigen1Click();
    void WordWrap1Click();

    // Bookmarks and go to line (editing/)
    void SetBookmark(unsigned number);
    void GotoBookmark(unsigned number);
    void Lesezeichen05Click();
    void Lesezeichen15Click();
    void Lesezeichen25Click();
    void Lesezeichen35Click();
    void Lesezeichen45Click();
    void Lesezeichen55Click();
    void Lesezeichen65Click();
    void Lesezeichen75Click();
    void Lesezeichen85Click();
    void Lesezeichen95Click();
    void Lesezeichen01Click();
    void Lesezeichen11Click();
    void Lesezeichen21Click();
    void Lesezeichen31Click();
    void Lesezeichen41Click();
    void Lesezeichen51Click();
    void Lesezeichen61Click();
    void Lesezeichen71Click();
    void Lesezeichen81Click();
    void Lesezeichen91Click();
    void GehezuZeile1Click();
    void SetCaretY(int line);

    // Format commands (editing/)
    void Grobuchstaben1Click();
    void Kleinbuchstaben1Click();
    void Kapitale1Click();
    void GroundKleinbuchstabenvertauschen1Click();
    void T1Click();
    void LeerzeicheninTabulatorenumwandelnAlle1Click();
    void LeerzeicheninTabulatorenumwandelnfhrende1Click();
    void Zeiletrimmen1Click();
    void Zeilelinkstrimmen1Click();
    void Zeilerechtstrimmen1Click();
    void WhitespacesanZeilenendenentfernen1Click();
    void Wrterzhlen1Click();

    // Syntax highlighting (highlighting/)
    void SetEditHighlighter(const TSynHighlighter* highlighter);
    void GetHighlighter(const QString& extension);
    void ChooseHighlighterForFile(const QString& path);
    void keineHervorhebung1Click();
    void Assembler1Click();
    void awk1Click();
    void BatchSkriptDOS1Click();
    void CC1Click();
    void C1Click();
    void Cobol1Click();
    void CSS1Click();
    void Eiffel1Click();
    void Fortran1Click();
    void FoxPr1Click();
    void HTML1Click();
    void Pascal1Click();
    void Perl1Click();
    void PHP1Click();
    void Python1Click();
    void Java1Click();
    void Javascript1Click();
    void Ruby1Click();
    void SQL1Click();
    void tcl1Click();
    void eX1Click();
    void VisualBasic1Click();
    void VisualBasicScript1Click();
    void UNIXShellSkript1Click();
    void VRML971Click();
    void XML1Click();

    // Search and replace (search/)
    void Suchen2Click();
    void TBItem11Click();
    void Ersetzen1Click();
    void Weitersuchen1Click();
    void Weitersuchenletzes1Click();
    void OpenSearchDialog(bool Replace);
    void ExecuteSearch(bool Replace, bool Backwards);
    void SynEditorReplaceText(TSynEdit* sender, const QString& search, const QString& replace,
                              int line, int column, TSynReplaceAction& action);
    bool ContinueAtCaret = false;  // the next search starts at the caret, not at the start
    // Printing (printing/)
    void Drucken1Click();
    void TBItem5Click();
    void Drucken2Click();
    void Seitenansicht1Click();
    void Seitenansicht2Click();
    void Druckereinrichten1Click();

    TSynEdit* ActiveEditor() const;
    TTabSheet* ActivePage() const;
    TSynEdit* EditorOfPage(int pageIndex) const;
    // A tab is known by its number across dialogs: its page, index and record are found
    // again afterwards. Null once the tab is closed.
    TTabSheet* PageOfTab(int tabNumber) const;
    QList<int> TabNumbers() const;  // in page order

    // Components, named as in the window designer.
    TPageControl* pcMain = nullptr;
    TStatusBar* StatusBar = nullptr;
    QSystemTrayIcon* TrayIcon = nullptr;
    QTimer* TimerMain = nullptr;
    TFormOptions* FormOptions = nullptr;  // created once, shown again at every opening
    QMenu* pmenuTabs = nullptr;
    QMenu* pmenuSyn = nullptr;
    TFormLineJumper* FormLineJumper = nullptr;  // created once, reused
    bool TrayIconActive = false;
    // The catalogue's components (shAssembler ... shXML) in catalogue order, shared by all tabs.
    std::vector<TSynHighlighter*> Highlighters;
    std::unique_ptr<TSynEditPrint> SynEditPrint;          // shared by printing and preview
    TTestPrintPreviewDlg* TestPrintPreviewDlg = nullptr;  // created once, shown again and again

    // Menu items the presentation and the command state keep current.
    QAction* ANSI1 = nullptr;
    QAction* Unicode1 = nullptr;
    QAction* SichtbareZeichenEinAus1 = nullptr;
    QAction* Schriftverkleinern1 = nullptr;
    QAction* Zeilennummern1 = nullptr;
    QAction* Zeilenmarkeranzeigen1 = nullptr;
    QAction* WordWrap1 = nullptr;
    QAction* Speichern1 = nullptr;
    QAction* TBItem2 = nullptr;
    QAction* keineHervorhebung1 = nullptr;
    std::vector<QAction*> HighlighterItems;                   // the catalogue's items, in order
    std::array<QAction*, 5> RecentFileItems{};                // M11 ... M51
    std::array<std::array<QAction*, 4>, 10> BookmarkItems{};  // [k][submenu]
    std::vector<QAction*> GroupA;                             // commands that need a tab
    QAction* GroupBMain = nullptr;  // "Alles ausser aktueller Datei schließen"
    QAction* GroupBTabs = nullptr;  // the same in the tab context menu

  protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

  private:
    using Handler = void (TFormMain::*)();

    void CreateComponents();
    void CreateHighlighters();
    void CreatePrintComponents();
    bool AssignTabToPrint(int tabNumber);
    static Handler HighlighterHandler(int row);
    void CreateMenus();
    void CreateFileMenu(QMenu* menu);
    void CreateEditMenu(QMenu* menu);
    void CreateSearchMenu(QMenu* menu);
    void CreateViewMenu(QMenu* menu);
    void CreateFormatMenu(QMenu* menu);
    void CreateExtrasMenu(QMenu* menu);
    void CreateHelpMenu(QMenu* menu);
    void CreateBookmarkSubmenus(QMenu* menu, const char* toggleName, int toggleDigit,
                                const char* jumpName, int jumpDigit, int slot);
    static Handler BookmarkHandler(int number, bool jump);
    void CreateToolbars();
    void CreateContextMenus();
    void ReserveEditorShortcuts();
    void CreateShellKeys();

    QAction* AddItem(QMenu* menu, const char* name, const QString& caption,
                     const QList<QKeySequence>& shortcuts = {}, Handler handler = nullptr);
    QAction* AddTwin(QMenu* menu, const char* name, const QString& caption, const QString& keys,
                     Handler handler);
    QAction* AddButton(QToolBar* bar, const char* name, const QString& caption, const char* icon,
                       Handler handler);
    void Bind(QAction* action, Handler handler);

    void CollectCommandGroups();
    void ShowEmptyState();

    void BindTabToFile(int pageIndex, TTabInfo& info, const QString& path);

    void ChangeSelectionCase(QString (*transform)(QString));
    void TrimCaretLineOfActiveTab(TTrimSide side);
    void SwitchEncoding(bool unicode);
    bool InvertViewItem(QAction* item, bool TTabInfo::*flag);

    void AnnounceMainWindow();
    void AcceptInstanceMessages();
    void StopInstanceMessages();
    void PlaceWindow();
    void FitFrameTo(const QRect& frame);
    void FitFrameWhileTheWindowManagerSettles();

    enum class TPlacement { Maximized, Saved, Centered };
    TPlacement placement_ = TPlacement::Centered;
    QRect frame_;  // the outer frame to fit at the first showing, unless maximised
    bool firstShowDone_ = false;
};
