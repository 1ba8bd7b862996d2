// The entry routine: application object, settings globals, the main window, the loop.

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include "app/FormMain.h"
#include "platform/ui/Modal.h"
#include "settings/Settings.h"

namespace {
void LoadQtTranslation(QApplication& app, QTranslator& translator) {
    if (translator.load(QLocale(QLocale::German), QStringLiteral("qtbase"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        app.installTranslator(&translator);
}
}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    ui::SetApplicationTitle(QStringLiteral("Kestrapad"));
    QTranslator translator;
    LoadQtTranslation(app, translator);
    app.setWindowIcon(QIcon(QStringLiteral(":/resources/icons/kestrapad.svg")));
    InitSettingsGlobals();
    int result = 0;
    {
        TFormMain formMain;
        formMain.ShowAtStart();
        result = app.exec();
    }
    FreeSettingsGlobals();
    return result;
}
