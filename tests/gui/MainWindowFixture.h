#pragma once
// A main window as a first start creates it, with its settings file in a temporary folder
// and every prompt answered by the scripted driver.

#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QFile>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "ScriptedDriver.h"
#include "app/FormMain.h"
#include "app/Help.h"
#include "documents/TabRegistry.h"
#include "platform/editor/SynEdit.h"
#include "platform/os/LockKeys.h"
#include "platform/ui/PageControl.h"
#include "settings/Settings.h"

class MainWindowTest : public ::testing::Test {
  protected:
    // The machine's own keyboard (Num Lock on a laptop) never shows in a test.
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        os::SetLockStateReader([](os::TLockKey) { return false; });
        // The file-manager entry goes to the test's folder, never to the user's own.
        if (const char* old = std::getenv("XDG_DATA_HOME")) savedDataHome = old;
        setenv("XDG_DATA_HOME", QFile::encodeName(dir.filePath("data")).constData(), 1);
        SetHelpFilePathForTests(helpFile);
    }
    void TearDown() override {
        Destroy();
        os::SetLockStateReader(nullptr);
        savedDataHome ? setenv("XDG_DATA_HOME", savedDataHome->c_str(), 1)
                      : unsetenv("XDG_DATA_HOME");
        SetHelpFilePathForTests(QString());
    }

    QString IniPath() const { return dir.filePath(QStringLiteral("Kestrapad.ini")); }

    void WriteIni(const QByteArray& content) {
        QFile file(IniPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    QByteArray ReadIni() const {
        QFile file(IniPath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    TFormMain& Start() {
        ResetSettingsForTests(IniPath());
        ResetTabRegistryForTests();
        SetHelpFilePathForTests(helpFile);
        form = std::make_unique<TFormMain>();
        form->ShowAtStart();
        return *form;
    }

    void Destroy() { form.reset(); }

    QAction* Item(const char* name) const {
        auto* item = form->findChild<QAction*>(QString::fromLatin1(name));
        EXPECT_NE(item, nullptr) << name;
        return item;
    }

    // Types text as a keyboard would, any characters included.
    static void Type(QWidget* widget, const QString& text) {
        for (const QChar c : text) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QCoreApplication::sendEvent(widget, &press);
        }
    }

    TSynEdit* Editor(int tabNumber) const {
        return form->findChild<TSynEdit*>(EditorName(tabNumber));
    }

    QTemporaryDir dir;
    QString helpFile = QStringLiteral(KP_HELP_FILE);  // the help file the build made
    TScriptedDriver driver;
    std::unique_ptr<TFormMain> form;
    std::optional<std::string> savedDataHome;
};
