// The real file dialogs, driven as a user would: the entries as shown, the entry chosen.

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFontDialog>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include "MainWindowFixture.h"
#include "platform/ui/Modal.h"

namespace {

// Runs `act` on the file dialog as soon as it is shown.
void WhenDialogShows(const std::function<void(QFileDialog&)>& act) {
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [poll, act] {
        if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
            poll->stop();
            poll->deleteLater();
            act(*dialog);
        }
    });
    poll->start(10);
}

// Runs `act` on the first modal window of kind T as soon as it is shown.
template <class T>
void WhenShown(const std::function<void(T&)>& act) {
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [poll, act] {
        if (auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget())) {
            poll->stop();
            poll->deleteLater();
            act(*dialog);
        }
    });
    poll->start(10);
}

QStringList ShownEntries(QFileDialog& dialog) {
    QStringList shown;
    auto* combo = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
    for (int i = 0; combo && i < combo->count(); ++i) shown << combo->itemText(i);
    return shown;
}

}  // namespace

TEST_F(MainWindowTest, SaveDialogShowsBothEntriesAndTheUnicodeEntryWritesUtf16) {
    TFormMain& w = Start();
    ui::SetModalDriver(nullptr);  // the real dialog
    Type(Editor(1), QStringLiteral("ä"));
    const QString path = dir.filePath(QStringLiteral("unicode.txt"));
    QStringList shown;
    WhenDialogShows([&](QFileDialog& dialog) {
        shown = ShownEntries(dialog);
        dialog.selectNameFilter(dialog.nameFilters().value(1));
        dialog.selectFile(path);
        QMetaObject::invokeMethod(&dialog, "accept");
        if (dialog.isVisible()) dialog.reject();  // never leave the test waiting
    });
    w.Speichernunter1Click();
    ui::SetModalDriver(&driver);
    EXPECT_EQ(shown, QStringList({"Alle Dateien (ASCII) (*.*)", "Alle Dateien (Unicode) (*.*)"}));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("\xFF\xFE\xE4\0", 4));
    EXPECT_TRUE(TabInfos[0].Unicode);
}

TEST_F(MainWindowTest, OpenDialogListsFilesWithoutADot) {
    TFormMain& w = Start();
    ui::SetModalDriver(nullptr);
    const QString path = dir.filePath(QStringLiteral("README"));
    QFile readme(path);
    ASSERT_TRUE(readme.open(QIODevice::WriteOnly));
    readme.write("lies mich");
    readme.close();
    bool listed = false;
    WhenDialogShows([&](QFileDialog& dialog) {
        dialog.setDirectory(dir.path());
        QTimer::singleShot(300, &dialog, [&] {
            auto* view = dialog.findChild<QAbstractItemView*>(QStringLiteral("listView"));
            const QModelIndex root = view ? view->rootIndex() : QModelIndex();
            for (int row = 0; view && row < view->model()->rowCount(root); ++row)
                listed |= view->model()->index(row, 0, root).data().toString() == "README";
            if (auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
                name->setText(QStringLiteral("README"));  // typed by the user
            QMetaObject::invokeMethod(&dialog, "accept");
            if (dialog.isVisible()) dialog.reject();  // never leave the test waiting
        });
    });
    w.ffen1Click();
    ui::SetModalDriver(&driver);
    EXPECT_TRUE(listed);
    EXPECT_EQ(TabInfos[0].FileName, path);
}

// The font dialog offers face, style and size, and no effects that the editor would ignore.
TEST_F(MainWindowTest, FontDialogHasNoEffectsAndItsChoiceReachesTheTab) {
    Start();
    ui::SetModalDriver(nullptr);
    int visibleEffects = -1;
    WhenShown<QFontDialog>([&](QFontDialog& dialog) {
        visibleEffects = 0;
        for (QCheckBox* box : dialog.findChildren<QCheckBox*>())
            visibleEffects += box->isVisibleTo(&dialog);
        dialog.setCurrentFont(QFont(QStringLiteral("Liberation Mono"), 16));
        dialog.accept();
    });
    Item("Schriftarteinstellen1")->trigger();
    ui::SetModalDriver(&driver);
    EXPECT_EQ(visibleEffects, 0);
    EXPECT_EQ(Editor(1)->EditorFont().pointSize(), 16);
    EXPECT_EQ(EditorFont.pointSize(), 16);
}

// Enter in the field of the real dialog goes to the line typed.
TEST_F(MainWindowTest, GoToLineDialogTakesTheLineAndEnter) {
    Start();
    Editor(1)->Lines().SetTextBytes("1\n2\n3\n4", TLineBreakStyle::LF);
    ui::SetModalDriver(nullptr);
    WhenShown<QDialog>([](QDialog& dialog) {
        QWidget* field = dialog.findChild<QWidget*>(QStringLiteral("seLine"));
        QTest::keyClicks(field, QStringLiteral("3"));  // over the selected last value
        QTest::keyClick(field, Qt::Key_Return);
        if (dialog.isVisible()) dialog.reject();  // never leave the test waiting
    });
    Item("GehezuZeile1")->trigger();
    ui::SetModalDriver(&driver);
    EXPECT_EQ(Editor(1)->CaretY(), 3);
}
