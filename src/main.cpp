// The entry routine: one copy per desktop, then the application object, the settings
// globals, the main window and the loop.

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include "app/FormMain.h"
#include "app/Instance.h"
#include "platform/ui/Modal.h"
#include "search/ConfirmReplaceDialog.h"
#include "settings/Settings.h"

namespace {
void LoadQtTranslation(QApplication& app, QTranslator& translator) {
    if (translator.load(QLocale(QLocale::German), QStringLiteral("qtbase"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        app.installTranslator(&translator);
}
}  // namespace

// A second copy hands over before it creates the application object: it needs no display
// connection and can show no window.
int main(int argc, char** argv) {
    FirstArgument = QByteArray(argc > 1 ? argv[1] : "");
    if (const std::optional<int> exitCode = DecideInstance(FirstArgument)) return *exitCode;
    QApplication app(argc, argv);
    // The window class and the Wayland app id that the menu entry kestrapad.desktop names,
    // whatever name the program was started under.
    QApplication::setApplicationName(QStringLiteral("kestrapad"));
    QApplication::setDesktopFileName(QStringLiteral("kestrapad"));
    ui::SetApplicationTitle(QStringLiteral("Kestrapad"));
    QTranslator translator;
    LoadQtTranslation(app, translator);
    app.setWindowIcon(QIcon(QStringLiteral(":/resources/icons/kestrapad.svg")));
    InitSettingsGlobals();
    int result = 0;
    {
        TFormMain formMain;
        ConfirmReplaceDialog = new TConfirmReplaceDialog();
        formMain.ShowAtStart();
        result = app.exec();
    }
    delete ConfirmReplaceDialog;
    FreeSettingsGlobals();
    return result;
}
