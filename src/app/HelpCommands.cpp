// The help command, the about box and the start-up check of the help file.

#include "app/AboutForm.h"
#include "app/FormMain.h"
#include "app/Help.h"
#include "platform/os/DocumentFiles.h"
#include "platform/ui/Modal.h"

namespace {
constexpr int kContentsContext = 10;
}

// The help runtime is part of the program on this platform, so only the file is checked.
void TFormMain::CheckHelpFile(const QString& helpFile) {
    if (!os::IsRegularFile(helpFile))
        ui::ShowMessage(this, QStringLiteral("Hilfe-Datei nicht gefunden\r") + helpFile);
}

void TFormMain::Inhalt1Click() {
    if (HelpSystem) HelpSystem->ShowContext(kContentsContext);
}

void TFormMain::ber1Click() {
    ui::ShowModal(*aboutform);
}
