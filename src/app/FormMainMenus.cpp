// The frame of the main window: menu bar, toolbars and context menus.

#include <QActionGroup>
#include <QMenuBar>
#include <QToolBar>

#include "app/FormMain.h"
#include "highlighting/Catalogue.h"
#include "kpcl/kpcl_Menu.h"
#include "platform/editor/SynEdit.h"
#include "platform/ui/Dispatch.h"
#include "platform/ui/PageControl.h"

namespace {

// Parses the portable text of a key sequence such as "Ctrl+F4" or "Ctrl++"; the text goes through
// Latin-1, so only ASCII key names belong here.
QKeySequence Keys(const char* text) {
    return QKeySequence(QString::fromLatin1(text));
}

// Toolbar tooltips: the caption without accelerator marks and without a trailing "...".
QString ToolTipOf(QString caption) {
    // Every '&' is removed, then at most one trailing "..."; for example "Speichern unter..."
    // becomes "Speichern unter" and "&Neu" becomes "Neu".
    caption.remove(QLatin1Char('&'));
    if (caption.endsWith(QStringLiteral("..."))) caption.chop(3);
    return caption;
}

}  // namespace

// An empty handler leaves the action unconnected, so a caller can attach its own slot instead.
// Otherwise the member function pointer is captured by value and called on this window inside the
// callable given to ui::DispatchCommand. Every command bound here therefore reaches its handler
// through that one routine rather than straight from the signal.
void TFormMain::Bind(QAction* action, Handler handler) {
    if (!handler) return;
    connect(action, &QAction::triggered, this, [this, handler] {
        ui::DispatchCommand(this, [this, handler] { (this->*handler)(); });
    });
}

// The action is parented to the window rather than to the menu, so the window owns it and
// ReserveEditorShortcuts finds it with findChildren. The object name comes from the Latin-1 name.
// The returned pointer lets callers keep items in members or make them checkable.
QAction* TFormMain::AddItem(QMenu* menu, const char* name, const QString& caption,
                            const QList<QKeySequence>& shortcuts, Handler handler) {
    auto* action = new QAction(caption, this);
    action->setObjectName(QString::fromLatin1(name));
    action->setShortcuts(shortcuts);
    menu->addAction(action);
    Bind(action, handler);
    return action;
}

// Context-menu twins show the shortcut of their menu-bar item without owning it.
QAction* TFormMain::AddTwin(QMenu* menu, const char* name, const QString& caption,
                            const QString& keys, Handler handler) {
    // QMenu shows any text after a tab in its shortcut column, so here the key appears only as
    // text: "Speichern" with "Ctrl+S" becomes "Speichern", a tab and the platform's spelling of
    // Ctrl+S. The twin gets an empty shortcut list because Qt treats one key on two actions of the
    // same window as ambiguous and triggers neither of them. Empty keys leave the caption
    // unchanged.
    QString text = caption;
    if (!keys.isEmpty())
        text += QLatin1Char('\t') + QKeySequence(keys).toString(QKeySequence::NativeText);
    return AddItem(menu, name, text, {}, handler);
}

// Text and tooltip are both the cleaned caption. The icon is the SVG resource of the given base
// name, so "neu" loads ":/resources/icons/neu.svg". Buttons get no shortcuts; the menu item with
// the same handler owns the key.
QAction* TFormMain::AddButton(QToolBar* bar, const char* name, const QString& caption,
                              const char* icon, Handler handler) {
    auto* action = new QAction(QIcon(QStringLiteral(":/resources/icons/%1.svg").arg(icon)),
                               ToolTipOf(caption), this);
    action->setObjectName(QString::fromLatin1(name));
    action->setToolTip(ToolTipOf(caption));
    bar->addAction(action);
    Bind(action, handler);
    return action;
}

// Creates the seven top-level menus in the order of the table. created keeps that order and the
// calls below pick each menu by index, so adding or moving a row means changing both. Each menu is
// named after its row, and its menu-bar action gets the same name with "Item" appended, for
// example "Datei1Item".
void TFormMain::CreateMenus() {
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu"));
    const std::pair<const char*, const char*> menus[] = {
        {"Datei1", "&Datei"},     {"Bearbeiten1", "&Bearbeiten"}, {"Suchen1", "&Suchen"},
        {"Ansicht1", "&Ansicht"}, {"Format1", "&Format"},         {"Extras1", "&Extras"},
        {"Hilfe1", "&Hilfe"}};
    std::vector<QMenu*> created;
    for (const auto& [name, caption] : menus) {
        QMenu* menu = bar->addMenu(QString::fromUtf8(caption));
        menu->setObjectName(QString::fromLatin1(name));
        menu->menuAction()->setObjectName(QString::fromLatin1(name) + QStringLiteral("Item"));
        created.push_back(menu);
    }
    CreateFileMenu(created[0]);
    CreateEditMenu(created[1]);
    CreateSearchMenu(created[2]);
    CreateViewMenu(created[3]);
    CreateFormatMenu(created[4]);
    CreateExtrasMenu(created[5]);
    CreateHelpMenu(created[6]);

    // This action is added to the menu bar itself rather than to a menu, so it sits beside the
    // menus as a top-level entry. It is added before it is handed to kpMenu::RightJustifyItem.
    auto* x = new QAction(QStringLiteral("X"), this);
    x->setObjectName(QStringLiteral("X1"));
    Bind(x, &TFormMain::X1Click);
    bar->addAction(x);
    kpMenu::RightJustifyItem(x);
}

void TFormMain::CreateFileMenu(QMenu* m) {
    AddItem(m, "N1", QStringLiteral("&Neu"), {Keys("Ctrl+N")}, &TFormMain::N1Click);
    AddItem(m, "ffen1", QStringLiteral("Ö&ffen..."), {Keys("Ctrl+O")}, &TFormMain::ffen1Click);
    AddItem(m, "Schlien1", QStringLiteral("Schließen"), {Keys("Ctrl+F4")},
            &TFormMain::Schlien1Click);
    AddItem(m, "Allesschlieen1", QStringLiteral("Alles schließen"), {},
            &TFormMain::Allesschlieen1Click);
    AddItem(m, "AllesschlieenausseraktuellerDatei1",
            QStringLiteral("Alles ausser aktueller Datei schließen"), {},
            &TFormMain::AllesschlieenausseraktuellerDatei1Click);
    m->addSeparator();
    Speichern1 = AddItem(m, "Speichern1", QStringLiteral("Speichern"), {Keys("Ctrl+S")},
                         &TFormMain::Speichern1Click);
    AddItem(m, "Speichernunter1", QStringLiteral("Speichern unter..."), {Keys("F12")},
            &TFormMain::Speichernunter1Click);
    AddItem(m, "Allesspeichern1", QStringLiteral("Alles speichern"), {},
            &TFormMain::Allesspeichern1Click);
    m->addSeparator();
    QMenu* charset = m->addMenu(QStringLiteral("Zeichensatz"));
    charset->setObjectName(QStringLiteral("Zeichensatz1"));
    ANSI1 = AddItem(charset, "ANSI1", QStringLiteral("ANSI"), {}, &TFormMain::ANSI1Click);
    Unicode1 =
        AddItem(charset, "Unicode1", QStringLiteral("Unicode"), {}, &TFormMain::Unicode1Click);
    // One of the two is always checked; choosing the checked one keeps its mark.
    auto* encodings = new QActionGroup(this);
    // Both actions must be checkable for the group, which is exclusive by default, to move the
    // check mark between them. The group is parented to the window.
    for (QAction* item : {ANSI1, Unicode1}) {
        item->setCheckable(true);
        encodings->addAction(item);
    }
    m->addSeparator();
    AddItem(m, "Drucken1", QStringLiteral("Drucken..."), {Keys("Ctrl+P")},
            &TFormMain::Drucken1Click);
    AddItem(m, "Seitenansicht1", QStringLiteral("Seitenansicht..."), {},
            &TFormMain::Seitenansicht1Click);
    AddItem(m, "Druckereinrichten1", QStringLiteral("Drucker einrichten..."), {},
            &TFormMain::Druckereinrichten1Click);
    m->addSeparator();
    QMenu* recent = m->addMenu(QStringLiteral("Letzte Dateien"));
    recent->setObjectName(QStringLiteral("LetzteDateien1"));
    // Builds one hidden, untitled action for each slot of RecentFileItems. Each is named "M", then
    // the slot number counted from 1, then "1": slot 0 gives "M11" and slot 2 gives "M31". Nothing
    // in this method gives the items text or makes them visible.
    for (int place = 0; place < int(RecentFileItems.size()); ++place) {
        const QByteArray name = QStringLiteral("M%1%2").arg(place + 1).arg(1).toLatin1();
        QAction* item = AddItem(recent, name.constData(), QString());
        item->setVisible(false);
        // M11Click receives the triggering action, so one handler serves every slot. The call goes
        // through ui::DispatchCommand, as Bind's connections do.
        connect(item, &QAction::triggered, this,
                [this, item] { ui::DispatchCommand(this, [this, item] { M11Click(item); }); });
        RecentFileItems[place] = item;
    }
    m->addSeparator();
    AddItem(m, "Beenden1", QStringLiteral("B&eenden"), {}, &TFormMain::Beenden1Click);
}

// The undo, redo and clipboard handlers are also used by the edit toolbar buttons and by the
// pmenuSyn twins, which show these same keys as text only.
void TFormMain::CreateEditMenu(QMenu* m) {
    AddItem(m, "Rckgngig1", QStringLiteral("&Rückgängig"), {Keys("Ctrl+Z")},
            &TFormMain::Rckgngig1Click);
    AddItem(m, "Wiederherstellen1", QStringLiteral("&Wiederherstellen"), {Keys("Ctrl+Y")},
            &TFormMain::Wiederherstellen1Click);
    m->addSeparator();
    AddItem(m, "Ausschneiden1", QStringLiteral("Ausschneiden"), {Keys("Ctrl+X")},
            &TFormMain::Ausschneiden1Click);
    AddItem(m, "Kopieren1", QStringLiteral("Kopieren"), {Keys("Ctrl+C")},
            &TFormMain::Kopieren1Click);
    AddItem(m, "Einfgen1", QStringLiteral("Einfügen"), {Keys("Ctrl+V")}, &TFormMain::Einfgen1Click);
    m->addSeparator();
    AddItem(m, "Allesmarkieren1", QStringLiteral("Alles markieren"), {Keys("Ctrl+A")},
            &TFormMain::Allesmarkieren1Click);
}

void TFormMain::CreateSearchMenu(QMenu* m) {
    // Suchen2Click and Ersetzen1Click are shared with the pmenuSyn twins, which show Ctrl+F and
    // Ctrl+R without owning them.
    AddItem(m, "Suchen2", QStringLiteral("&Suchen..."), {Keys("Ctrl+F")}, &TFormMain::Suchen2Click);
    AddItem(m, "Weitersuchen1", QStringLiteral("&Weitersuchen"), {Keys("F3")},
            &TFormMain::Weitersuchen1Click);
    AddItem(m, "Weitersuchenletzes1", QStringLiteral("Vorher suchen"), {Keys("Ctrl+F3")},
            &TFormMain::Weitersuchenletzes1Click);
    AddItem(m, "Ersetzen1", QStringLiteral("&Ersetzen..."), {Keys("Ctrl+R")},
            &TFormMain::Ersetzen1Click);
    m->addSeparator();
    AddItem(m, "GehezuZeile1", QStringLiteral("Gehe zu Zeile..."), {Keys("Ctrl+G")},
            &TFormMain::GehezuZeile1Click);
}

void TFormMain::CreateViewMenu(QMenu* m) {
    // keineHervorhebung1 and the catalogue items are all checkable but share no QActionGroup, so
    // Qt itself does not keep just one of them checked.
    QMenu* highlighting = m->addMenu(QStringLiteral("&Syntaxhervorhebung"));
    highlighting->setObjectName(QStringLiteral("Syntaxhervorhebung1"));
    keineHervorhebung1 =
        AddItem(highlighting, "keineHervorhebung1", QStringLiteral("keine Hervorhebung"), {},
                &TFormMain::keineHervorhebung1Click);
    keineHervorhebung1->setCheckable(true);
    highlighting->addSeparator();
    // Adds one item for each catalogue row, in row order. The row's MenuItem names the action, its
    // UTF-8 Caption is the text, and HighlighterHandler(row) supplies the handler. Because items
    // are appended, HighlighterItems[row] matches catalogue row row only while the list starts out
    // empty.
    for (int row = 0; row < int(HighlighterCatalogue.size()); ++row) {
        const THighlighterEntry& entry = HighlighterCatalogue[row];
        QAction* item = AddItem(highlighting, entry.MenuItem, QString::fromUtf8(entry.Caption), {},
                                HighlighterHandler(row));
        item->setCheckable(true);
        HighlighterItems.push_back(item);
    }
    m->addSeparator();
    // The keys of virtual-key codes 0xBB and 0xBF: "+" (or "=") and "#" (or "/").
    AddItem(m, "Schriftvergrern1", QStringLiteral("Schrift vergrößern"),
            {Keys("Ctrl++"), Keys("Ctrl+=")}, &TFormMain::Schriftvergrern1Click);
    Schriftverkleinern1 =
        AddItem(m, "Schriftverkleinern1", QStringLiteral("Schrift verkleinern"),
                {Keys("Ctrl+#"), Keys("Ctrl+/")}, &TFormMain::Schriftverkleinern1Click);
    m->addSeparator();
    AddItem(m, "Schriftarteinstellen1", QStringLiteral("Schriftart einstellen..."), {},
            &TFormMain::Schriftarteinstellen1Click);
    m->addSeparator();
    SichtbareZeichenEinAus1 =
        AddItem(m, "SichtbareZeichenEinAus1", QStringLiteral("Nicht druckbare Zeichen Ein/Aus"),
                {Keys("Ctrl+W")}, &TFormMain::SichtbareZeichenEinAus1Click);
    m->addSeparator();
    Zeilennummern1 = AddItem(m, "Zeilennummern1", QStringLiteral("Zeilennummern anzeigen"),
                             {Keys("Ctrl+J")}, &TFormMain::Zeilennummern1Click);
    Zeilenmarkeranzeigen1 =
        AddItem(m, "Zeilenmarkeranzeigen1", QStringLiteral("Zeilenmarker anzeigen"),
                {Keys("Ctrl+M")}, &TFormMain::Zeilenmarkeranzeigen1Click);
    m->addSeparator();
    WordWrap1 = AddItem(m, "WordWrap1", QStringLiteral("WordWrap"), {Keys("Ctrl+B")},
                        &TFormMain::WordWrap1Click);
    // For checkable actions, Qt flips the check mark before triggered is emitted, so these four
    // handlers run with the mark already showing the new state.
    for (QAction* item :
         {SichtbareZeichenEinAus1, Zeilennummern1, Zeilenmarkeranzeigen1, WordWrap1})
        item->setCheckable(true);
}

void TFormMain::CreateFormatMenu(QMenu* m) {
    AddItem(m, "Grobuchstaben1", QStringLiteral("Großbuchstaben"), {Keys("Alt+F5")},
            &TFormMain::Grobuchstaben1Click);
    AddItem(m, "Kleinbuchstaben1", QStringLiteral("Kleinbuchstaben"), {Keys("Ctrl+F5")},
            &TFormMain::Kleinbuchstaben1Click);
    AddItem(m, "Kapitale1", QStringLiteral("Kapitale"), {Keys("F5")}, &TFormMain::Kapitale1Click);
    AddItem(m, "GroundKleinbuchstabenvertauschen1",
            QStringLiteral("Groß-/Kleinschreibung vertauschen"), {Keys("Shift+F5")},
            &TFormMain::GroundKleinbuchstabenvertauschen1Click);
    m->addSeparator();
    AddItem(m, "T1", QStringLiteral("Tabulatoren in Leerzeichen umwandeln"), {},
            &TFormMain::T1Click);
    AddItem(m, "LeerzeicheninTabulatorenumwandelnAlle1",
            QStringLiteral("Leerzeichen in Tabulatoren umwandeln (Alle)"), {},
            &TFormMain::LeerzeicheninTabulatorenumwandelnAlle1Click);
    AddItem(m, "LeerzeicheninTabulatorenumwandelnfhrende1",
            QStringLiteral("Leerzeichen in Tabulatoren umwandeln (Führende)"), {},
            &TFormMain::LeerzeicheninTabulatorenumwandelnfhrende1Click);
    m->addSeparator();
    AddItem(m, "Zeiletrimmen1", QStringLiteral("Zeile trimmen"), {},
            &TFormMain::Zeiletrimmen1Click);
    AddItem(m, "Zeilelinkstrimmen1", QStringLiteral("Zeile links trimmen"), {},
            &TFormMain::Zeilelinkstrimmen1Click);
    AddItem(m, "Zeilerechtstrimmen1", QStringLiteral("Zeile rechts trimmen"), {},
            &TFormMain::Zeilerechtstrimmen1Click);
    m->addSeparator();
    AddItem(m, "WhitespacesanZeilenendenentfernen1",
            QStringLiteral("Whitespaces an Zeilenenden entfernen"), {},
            &TFormMain::WhitespacesanZeilenendenentfernen1Click);
}

// number picks the bookmark and must lie in 0..9, because it indexes both tables directly; jump
// chooses the table. The toggle handlers end in 5 and the jump handlers in 1, whatever digit the
// item names carry. So BookmarkHandler(3, true) returns Lesezeichen31Click and BookmarkHandler(3,
// false) returns Lesezeichen35Click.
TFormMain::Handler TFormMain::BookmarkHandler(int number, bool jump) {
    static constexpr Handler toggle[10] = {
        &TFormMain::Lesezeichen05Click, &TFormMain::Lesezeichen15Click,
        &TFormMain::Lesezeichen25Click, &TFormMain::Lesezeichen35Click,
        &TFormMain::Lesezeichen45Click, &TFormMain::Lesezeichen55Click,
        &TFormMain::Lesezeichen65Click, &TFormMain::Lesezeichen75Click,
        &TFormMain::Lesezeichen85Click, &TFormMain::Lesezeichen95Click};
    static constexpr Handler go[10] = {
        &TFormMain::Lesezeichen01Click, &TFormMain::Lesezeichen11Click,
        &TFormMain::Lesezeichen21Click, &TFormMain::Lesezeichen31Click,
        &TFormMain::Lesezeichen41Click, &TFormMain::Lesezeichen51Click,
        &TFormMain::Lesezeichen61Click, &TFormMain::Lesezeichen71Click,
        &TFormMain::Lesezeichen81Click, &TFormMain::Lesezeichen91Click};
    return jump ? go[number] : toggle[number];
}

// One "umschalten" and one "anspringen" submenu; bookmark k's item is named
// "Lesezeichen" + k + the submenu's digit. The context menu's items run the handlers of the
// main menu's items of the same number.
void TFormMain::CreateBookmarkSubmenus(QMenu* m, const char* toggleName, int toggleDigit,
                                       const char* jumpName, int jumpDigit, int slot) {
    // slot is the first of two adjacent BookmarkItems columns: toggle items go to column slot and
    // jump items to column slot + 1.
    const std::tuple<const char*, const char*, int, int> submenus[] = {
        {toggleName, "Lesezeichen umschalten", toggleDigit, slot},
        {jumpName, "Lesezeichen anspringen", jumpDigit, slot + 1}};
    for (const auto& [name, caption, digit, column] : submenus) {
        QMenu* sub = m->addMenu(QString::fromUtf8(caption));
        sub->setObjectName(QString::fromLatin1(name));
        for (int k = 0; k < 10; ++k) {
            // For k = 3 and digit 4, the item is named "Lesezeichen34" and captioned "Lesezeichen
            // 3".
            const QByteArray item = QStringLiteral("Lesezeichen%1%2").arg(k).arg(digit).toLatin1();
            // Whether an item jumps is taken from its column's parity, so slot must be even: slot
            // 0 uses columns 0 and 1, and slot 2 uses columns 2 and 3.
            const bool jump = column % 2 == 1;
            // For example, in the context menu's call the item "Lesezeichen34" lands at
            // BookmarkItems[3][2] and runs Lesezeichen35Click. That is the same handler as the
            // main menu's "Lesezeichen35" at BookmarkItems[3][0].
            BookmarkItems[k][column] =
                AddItem(sub, item.constData(), QStringLiteral("Lesezeichen %1").arg(k), {},
                        BookmarkHandler(k, jump));
            BookmarkItems[k][column]->setCheckable(true);
        }
    }
}

void TFormMain::CreateExtrasMenu(QMenu* m) {
    // The main menu uses digits 5 and 1 with columns 0 and 1, while pmenuSyn uses 4 and 2 with
    // columns 2 and 3. The object names and stored items of the two menus therefore never collide.
    CreateBookmarkSubmenus(m, "Lesezeichensetzen2", 5, "Lesezeichen1", 1, 0);
    m->addSeparator();
    AddItem(m, "Wrterzhlen1", QStringLiteral("Wörter zählen..."), {}, &TFormMain::Wrterzhlen1Click);
    m->addSeparator();
    AddItem(m, "Optionen1", QStringLiteral("Optionen..."), {}, &TFormMain::Optionen1Click);
}

void TFormMain::CreateHelpMenu(QMenu* m) {
    AddItem(m, "Inhalt1", QStringLiteral("Inhalt"), {Keys("F1")}, &TFormMain::Inhalt1Click);
    m->addSeparator();
    AddItem(m, "ber1", QStringLiteral("Über..."), {}, &TFormMain::ber1Click);
}

void TFormMain::CreateToolbars() {
    // Each row gives the object name, the window title and the square icon size in pixels: 18 for
    // the file bar and 16 for the others. addToolBar places the bars in table order, and none of
    // them can be dragged.
    const std::tuple<const char*, const char*, int> bars[] = {{"TBToolbar1", "Datei", 18},
                                                              {"TBToolbar2", "Bearbeiten", 16},
                                                              {"TBToolbar3", "Suchen", 16}};
    std::vector<QToolBar*> created;
    for (const auto& [name, caption, iconSize] : bars) {
        QToolBar* bar = addToolBar(QString::fromUtf8(caption));
        bar->setObjectName(QString::fromLatin1(name));
        bar->setIconSize(QSize(iconSize, iconSize));
        bar->setMovable(false);
        created.push_back(bar);
    }
    // created follows the table, so index 0 is the file bar, 1 the edit bar and 2 the search bar.
    QToolBar* file = created[0];
    AddButton(file, "TBItem1", QStringLiteral("Neu"), "neu", &TFormMain::N1Click);
    file->addSeparator();
    AddButton(file, "TBItem3", QStringLiteral("Öffnen"), "oeffnen", &TFormMain::ffen1Click);
    file->addSeparator();
    // TBItem2 is kept in a member, as Speichern1 is for the menu item with the same handler.
    TBItem2 = AddButton(file, "TBItem2", QStringLiteral("Speichern"), "speichern",
                        &TFormMain::Speichern1Click);
    AddButton(file, "TBItem4", QStringLiteral("Speichern unter..."), "speichernunter",
              &TFormMain::Speichernunter1Click);
    file->addSeparator();
    // Unlike the other buttons, printing here and searching below have handlers of their own,
    // TBItem5Click and TBItem11Click, instead of the menu items' handlers.
    AddButton(file, "TBItem5", QStringLiteral("Drucken"), "drucken", &TFormMain::TBItem5Click);

    QToolBar* edit = created[1];
    AddButton(edit, "TBItem9", QStringLiteral("Rückgängig"), "rueckgaengig",
              &TFormMain::Rckgngig1Click);
    AddButton(edit, "TBItem10", QStringLiteral("Wiederherstellen"), "wiederherstellen",
              &TFormMain::Wiederherstellen1Click);
    edit->addSeparator();
    AddButton(edit, "TBItem7", QStringLiteral("Ausschneiden"), "ausschneiden",
              &TFormMain::Ausschneiden1Click);
    AddButton(edit, "TBItem6", QStringLiteral("Kopieren"), "kopieren", &TFormMain::Kopieren1Click);
    AddButton(edit, "TBItem8", QStringLiteral("Einfügen"), "einfuegen", &TFormMain::Einfgen1Click);

    AddButton(created[2], "TBItem11", QStringLiteral("Suchen"), "suchen",
              &TFormMain::TBItem11Click);
}

void TFormMain::CreateContextMenus() {
    // pmenuTabs is owned by the window. Its twins call the File menu's handlers, except printing
    // and page preview, which use Drucken2Click and Seitenansicht2Click. Their captions drop the
    // "..." that the menu items carry.
    pmenuTabs = new QMenu(this);
    pmenuTabs->setObjectName(QStringLiteral("pmenuTabs"));
    QMenu* t = pmenuTabs;
    AddTwin(t, "Schlieen1", QStringLiteral("Schließen"), QStringLiteral("Ctrl+F4"),
            &TFormMain::Schlien1Click);
    AddTwin(t, "Alleschlieen1", QStringLiteral("Alles schließen"), {},
            &TFormMain::Allesschlieen1Click);
    AddTwin(t, "AllesausseraktuellerDateischlieen1",
            QStringLiteral("Alles ausser aktueller Datei schließen"), {},
            &TFormMain::AllesschlieenausseraktuellerDatei1Click);
    t->addSeparator();
    AddTwin(t, "Speichern2", QStringLiteral("Speichern"), QStringLiteral("Ctrl+S"),
            &TFormMain::Speichern1Click);
    AddTwin(t, "Speichernunter2", QStringLiteral("Speichern unter..."), QStringLiteral("F12"),
            &TFormMain::Speichernunter1Click);
    t->addSeparator();
    AddTwin(t, "Drucken2", QStringLiteral("Drucken"), QStringLiteral("Ctrl+P"),
            &TFormMain::Drucken2Click);
    AddTwin(t, "Seitenansicht2", QStringLiteral("Seitenansicht"), {},
            &TFormMain::Seitenansicht2Click);
    // With CustomContextMenu, pcMain emits customContextMenuRequested with a point in its own
    // coordinates; mapToGlobal turns that into the screen position that popup needs.
    pcMain->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(pcMain, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { pmenuTabs->popup(pcMain->mapToGlobal(at)); });

    // pmenuSyn gets the bookmark submenus first, then text-only twins of the edit, search, close,
    // save and print commands. Nothing in this method attaches it to a widget.
    pmenuSyn = new QMenu(this);
    pmenuSyn->setObjectName(QStringLiteral("pmenuSyn"));
    QMenu* s = pmenuSyn;
    CreateBookmarkSubmenus(s, "Lesezeichensetzen1", 4, "Lesezeichen2", 2, 2);
    s->addSeparator();
    AddTwin(s, "synRckgngig", QStringLiteral("Rückgängig"), QStringLiteral("Ctrl+Z"),
            &TFormMain::Rckgngig1Click);
    AddTwin(s, "synWiederherstellen", QStringLiteral("Wiederherstellen"), QStringLiteral("Ctrl+Y"),
            &TFormMain::Wiederherstellen1Click);
    s->addSeparator();
    AddTwin(s, "synAusschneiden", QStringLiteral("Ausschneiden"), QStringLiteral("Ctrl+X"),
            &TFormMain::Ausschneiden1Click);
    AddTwin(s, "synKopieren", QStringLiteral("Kopieren"), QStringLiteral("Ctrl+C"),
            &TFormMain::Kopieren1Click);
    AddTwin(s, "synEinfgen", QStringLiteral("Einfügen"), QStringLiteral("Ctrl+V"),
            &TFormMain::Einfgen1Click);
    s->addSeparator();
    AddTwin(s, "synSuchen", QStringLiteral("Suchen"), QStringLiteral("Ctrl+F"),
            &TFormMain::Suchen2Click);
    AddTwin(s, "synErsetzen", QStringLiteral("Ersetzen"), QStringLiteral("Ctrl+R"),
            &TFormMain::Ersetzen1Click);
    s->addSeparator();
    AddTwin(s, "synSchlieen", QStringLiteral("Schließen"), QStringLiteral("Ctrl+F4"),
            &TFormMain::Schlien1Click);
    AddTwin(s, "synAlleschlieen", QStringLiteral("Alles schließen"), {},
            &TFormMain::Allesschlieen1Click);
    AddTwin(s, "synAllesausseraktuellerDateischlieen",
            QStringLiteral("Alles ausser aktueller Datei schließen"), {},
            &TFormMain::AllesschlieenausseraktuellerDatei1Click);
    s->addSeparator();
    AddTwin(s, "synSpeichern", QStringLiteral("Speichern"), QStringLiteral("Ctrl+S"),
            &TFormMain::Speichern1Click);
    AddTwin(s, "synSpeichernunter", QStringLiteral("Speichern unter..."), QStringLiteral("F12"),
            &TFormMain::Speichernunter1Click);
    AddTwin(s, "Allesspeichern2", QStringLiteral("Alles speichern"), {},
            &TFormMain::Allesspeichern1Click);
    s->addSeparator();
    AddTwin(s, "synDrucken", QStringLiteral("Drucken"), QStringLiteral("Ctrl+P"),
            &TFormMain::Drucken2Click);
    AddTwin(s, "synSeitenansicht", QStringLiteral("Seitenansicht"), {},
            &TFormMain::Seitenansicht2Click);
}

// Every shortcut of the menu bar belongs to the window, also while an editor has focus.
void TFormMain::ReserveEditorShortcuts() {
    // Collects the shortcuts of every QAction child of the window at the time of the call, so it
    // has to run after the menus are built; actions created later are not covered. Twins and
    // toolbar buttons own no keys and add nothing, and no duplicate is removed. For example, the
    // View menu contributes both Ctrl++ and Ctrl+=.
    QList<QKeySequence> reserved;
    for (QAction* action : findChildren<QAction*>())
        for (const QKeySequence& key : action->shortcuts()) reserved << key;
    TSynEdit::SetReservedShortcuts(reserved);
}
