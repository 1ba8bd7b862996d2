// The frame of the main window: menus in order, captions, shortcuts, toolbars, context menus.

#include <QMenuBar>
#include <QTest>
#include <QToolBar>

#include "MainWindowFixture.h"
#include "platform/ui/StatusBar.h"

namespace {

// A menu's entries as "name|caption|shortcut", separators as "-".
QStringList Entries(const QMenu* menu) {
    QStringList entries;
    for (QAction* a : menu->actions()) {
        if (a->isSeparator()) {
            entries << QStringLiteral("-");
            continue;
        }
        // A submenu's entry takes the submenu object's name, so Zeichensatz1 appears in the list
        // for Datei1. PortableText writes shortcuts as Ctrl+N whatever the locale, and an item
        // without a shortcut ends in a bare |.
        QString name = a->menu() ? a->menu()->objectName() : a->objectName();
        entries << name + QLatin1Char('|') + a->text() + QLatin1Char('|') +
                       a->shortcut().toString(QKeySequence::PortableText);
    }
    return entries;
}

QMenu* Menu(TFormMain& w, const char* name) {
    // Searches all children of the window by object name and yields nullptr when none matches.
    return w.findChild<QMenu*>(QString::fromLatin1(name));
}

}  // namespace

TEST_F(MainWindowTest, MenuBarHoldsTheMenusInOrderAndXAtTheRightEnd) {
    TFormMain& w = Start();
    QStringList captions;
    for (QAction* a : w.menuBar()->actions()) captions << a->text();
    EXPECT_EQ(captions, QStringList({"&Datei", "&Bearbeiten", "&Suchen", "&Ansicht", "&Format",
                                     "&Extras", "&Hilfe"}));
    // X1 is not among the menu bar's own actions. It sits in a second menu bar, placed as the
    // top-right corner widget, which holds exactly one action.
    auto* corner = qobject_cast<QMenuBar*>(w.menuBar()->cornerWidget(Qt::TopRightCorner));
    ASSERT_NE(corner, nullptr);
    ASSERT_EQ(corner->actions().size(), 1);
    EXPECT_EQ(corner->actions()[0]->objectName(), "X1");
    EXPECT_EQ(corner->actions()[0]->text(), "X");
}

TEST_F(MainWindowTest, MenusHoldTheirItemsWithCaptionsAndShortcuts) {
    TFormMain& w = Start();
    // Each list is compared entry for entry, so order, separators, the & marks and every shortcut
    // all count. Zeichensatz1 is listed on its own to check the submenu's items.
    const std::vector<std::pair<const char*, QStringList>> expected = {
        {"Datei1",
         {"N1|&Neu|Ctrl+N", "ffen1|Ö&ffen...|Ctrl+O", "Schlien1|Schließen|Ctrl+F4",
          "Allesschlieen1|Alles schließen|",
          "AllesschlieenausseraktuellerDatei1|Alles ausser aktueller Datei schließen|", "-",
          "Speichern1|Speichern|Ctrl+S", "Speichernunter1|Speichern unter...|F12",
          "Allesspeichern1|Alles speichern|", "-", "Zeichensatz1|Zeichensatz|", "-",
          "Drucken1|Drucken...|Ctrl+P", "Seitenansicht1|Seitenansicht...|",
          "Druckereinrichten1|Drucker einrichten...|", "-", "LetzteDateien1|Letzte Dateien|", "-",
          "Beenden1|B&eenden|"}},
        {"Zeichensatz1", {"ANSI1|ANSI|", "Unicode1|Unicode|"}},
        {"Bearbeiten1",
         {"Rckgngig1|&Rückgängig|Ctrl+Z", "Wiederherstellen1|&Wiederherstellen|Ctrl+Y", "-",
          "Ausschneiden1|Ausschneiden|Ctrl+X", "Kopieren1|Kopieren|Ctrl+C",
          "Einfgen1|Einfügen|Ctrl+V", "-", "Allesmarkieren1|Alles markieren|Ctrl+A"}},
        {"Suchen1",
         {"Suchen2|&Suchen...|Ctrl+F", "Weitersuchen1|&Weitersuchen|F3",
          "Weitersuchenletzes1|Vorher suchen|Ctrl+F3", "Ersetzen1|&Ersetzen...|Ctrl+R", "-",
          "GehezuZeile1|Gehe zu Zeile...|Ctrl+G"}},
        {"Ansicht1",
         {"Syntaxhervorhebung1|&Syntaxhervorhebung|", "-",
          "Schriftvergrern1|Schrift vergrößern|Ctrl++",
          "Schriftverkleinern1|Schrift verkleinern|Ctrl+#", "-",
          "Schriftarteinstellen1|Schriftart einstellen...|", "-",
          "SichtbareZeichenEinAus1|Nicht druckbare Zeichen Ein/Aus|Ctrl+W", "-",
          "Zeilennummern1|Zeilennummern anzeigen|Ctrl+J",
          "Zeilenmarkeranzeigen1|Zeilenmarker anzeigen|Ctrl+M", "-", "WordWrap1|WordWrap|Ctrl+B"}},
        {"Format1",
         {"Grobuchstaben1|Großbuchstaben|Alt+F5", "Kleinbuchstaben1|Kleinbuchstaben|Ctrl+F5",
          "Kapitale1|Kapitale|F5",
          "GroundKleinbuchstabenvertauschen1|Groß-/Kleinschreibung vertauschen|Shift+F5", "-",
          "T1|Tabulatoren in Leerzeichen umwandeln|",
          "LeerzeicheninTabulatorenumwandelnAlle1|Leerzeichen in Tabulatoren umwandeln (Alle)|",
          "LeerzeicheninTabulatorenumwandelnfhrende1|Leerzeichen in Tabulatoren umwandeln "
          "(Führende)|",
          "-", "Zeiletrimmen1|Zeile trimmen|", "Zeilelinkstrimmen1|Zeile links trimmen|",
          "Zeilerechtstrimmen1|Zeile rechts trimmen|", "-",
          "WhitespacesanZeilenendenentfernen1|Whitespaces an Zeilenenden entfernen|"}},
        {"Extras1",
         {"Lesezeichensetzen2|Lesezeichen umschalten|", "Lesezeichen1|Lesezeichen anspringen|", "-",
          "Wrterzhlen1|Wörter zählen...|", "-", "Optionen1|Optionen...|"}},
        {"Hilfe1", {"Inhalt1|Inhalt|F1", "-", "ber1|Über...|"}},
    };
    for (const auto& [menu, entries] : expected) {
        ASSERT_NE(Menu(w, menu), nullptr) << menu;
        EXPECT_EQ(Entries(Menu(w, menu)), entries) << menu;
    }
    // The items for larger and smaller text carry a second shortcut. value(1) yields an empty
    // sequence when there is none, so a missing shortcut fails the check instead of crashing.
    EXPECT_EQ(Item("Schriftvergrern1")->shortcuts().value(1), QKeySequence("Ctrl+="));
    EXPECT_EQ(Item("Schriftverkleinern1")->shortcuts().value(1), QKeySequence("Ctrl+/"));
}

TEST_F(MainWindowTest, SubmenusListHighlightersBookmarksAndRecentFiles) {
    TFormMain& w = Start();
    const QStringList highlighting = Entries(Menu(w, "Syntaxhervorhebung1"));
    // Twenty-eight entries: the item for no highlighting, a separator, then 26 languages in order
    // from Assembler1 to XML1.
    ASSERT_EQ(highlighting.size(), 28);
    EXPECT_EQ(highlighting[0], "keineHervorhebung1|keine Hervorhebung|");
    EXPECT_EQ(highlighting[1], "-");
    EXPECT_EQ(highlighting[2], "Assembler1|Assembler|");
    EXPECT_EQ(highlighting[27], "XML1|XML|");
    for (const char* sub :
         {"Lesezeichensetzen2", "Lesezeichen1", "Lesezeichensetzen1", "Lesezeichen2"}) {
        const QStringList items = Entries(Menu(w, sub));
        // Each bookmark submenu has ten items numbered from 0, so index 3 reads Lesezeichen 3 and
        // index 9 is Lesezeichen91.
        ASSERT_EQ(items.size(), 10) << sub;
        EXPECT_EQ(items[3].section(QLatin1Char('|'), 1, 1), "Lesezeichen 3");
    }
    EXPECT_EQ(Entries(Menu(w, "Lesezeichen1"))[9], "Lesezeichen91|Lesezeichen 9|");
    const QMenu* recent = Menu(w, "LetzteDateien1");
    ASSERT_EQ(recent->actions().size(), 5);
    // The recent-files list has five fixed slots, and all of them are hidden in a freshly started
    // window.
    for (QAction* item : recent->actions()) EXPECT_FALSE(item->isVisible());
}

TEST_F(MainWindowTest, ToolbarsAndStatusBarAsDesigned) {
    TFormMain& w = Start();
    const std::vector<std::pair<const char*, QStringList>> bars = {
        {"TBToolbar1",
         {"TBItem1|Neu", "-", "TBItem3|Öffnen", "-", "TBItem2|Speichern", "TBItem4|Speichern unter",
          "-", "TBItem5|Drucken"}},
        {"TBToolbar2",
         {"TBItem9|Rückgängig", "TBItem10|Wiederherstellen", "-", "TBItem7|Ausschneiden",
          "TBItem6|Kopieren", "TBItem8|Einfügen"}},
        {"TBToolbar3", {"TBItem11|Suchen"}}};
    for (const auto& [name, buttons] : bars) {
        auto* bar = w.findChild<QToolBar*>(QString::fromLatin1(name));
        ASSERT_NE(bar, nullptr);
        QStringList seen;
        for (QAction* a : bar->actions()) {
            seen << (a->isSeparator() ? QStringLiteral("-")
                                      : a->objectName() + QLatin1Char('|') + a->toolTip());
            if (!a->isSeparator()) {
                // Every button that is not a separator must carry an icon.
                EXPECT_FALSE(a->icon().isNull()) << a->objectName().toStdString();
            }
        }
        EXPECT_EQ(seen, buttons) << name;
    }
    QStringList panels;
    for (int i = 0; i < w.StatusBar->PanelCount(); ++i) panels << w.StatusBar->PanelText(i);
    // mid(1) skips the first panel's text. The rest are the key-state panels in fixed order, and
    // panel 1 has width 50.
    EXPECT_EQ(panels.mid(1), QStringList({"NUM", "EINFG", "CAPS", "SCROLL"}));
    EXPECT_EQ(w.StatusBar->PanelWidth(1), 50);
}

TEST_F(MainWindowTest, ContextMenusShowTheirItemsInOrder) {
    TFormMain& w = Start();
    QStringList tabs;
    for (QAction* a : w.pmenuTabs->actions())
        tabs << (a->isSeparator() ? QStringLiteral("-")
                                  : a->text().section(QLatin1Char('\t'), 0, 0));
    EXPECT_EQ(tabs, QStringList({"Schließen", "Alles schließen",
                                 "Alles ausser aktueller Datei schließen", "-", "Speichern",
                                 "Speichern unter...", "-", "Drucken", "Seitenansicht"}));
    EXPECT_EQ(w.pmenuSyn->actions().size(), 23);
    // The editor's right-click menu is the window's own pmenuSyn with its 23 actions.
    EXPECT_EQ(Editor(1)->PopupMenu(), w.pmenuSyn);
}

TEST_F(MainWindowTest, MenuShortcutsReachTheWindowWhileTheEditorHasFocus) {
    TFormMain& w = Start();
    w.activateWindow();
    // The window is made active and the test waits for that, so the key presses below arrive as
    // they would from a user.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    TSynEdit* editor = Editor(1);
    editor->setFocus();
    QTest::keyClick(editor, Qt::Key_Plus, Qt::ControlModifier);
    // Ctrl with + must run the menu's command for larger text, which takes the font to 12. Ctrl
    // with # then takes it back to 10.
    EXPECT_EQ(editor->EditorFont().pointSize(), 12);
    EXPECT_EQ(editor->Magnification(), 0);  // not the component's own zoom
    QTest::keyClick(editor, Qt::Key_NumberSign, Qt::ControlModifier);
    EXPECT_EQ(editor->EditorFont().pointSize(), 10);
}

TEST_F(MainWindowTest, BeendenClosesTheWindow) {
    TFormMain& w = Start();
    Item("Beenden1")->trigger();
    EXPECT_FALSE(w.isVisible());
    // Quitting hides the window and writes the settings file, and the test looks for its lwsWidth
    // key.
    EXPECT_TRUE(ReadIni().contains("lwsWidth="));
}
