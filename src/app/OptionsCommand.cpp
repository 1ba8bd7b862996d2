// "Optionen...": the options dialog, shown modally; it does the rest itself.

#include "app/FormMain.h"
#include "platform/ui/Modal.h"
#include "settings/FormOptions.h"

void TFormMain::Optionen1Click() {
    ui::ShowModal(*FormOptions);
}
