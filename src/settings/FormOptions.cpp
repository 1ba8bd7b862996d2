/*
 * Implements the options dialog over the global settings. Each time it is shown, FormShow copies
 * the globals into the controls. OK stores the controls back, persists them, passes the tray
 * setting to switchTray and writes or removes the shell entry. The two window-start checkboxes
 * exclude each other.
 */
#include "settings/FormOptions.h"

#include <QGuiApplication>
#include <QScreen>

#include "kpcl/kpcl_FileSystem.h"
#include "platform/os/ShellEntry.h"
#include "platform/ui/Dispatch.h"
#include "settings/Settings.h"
#include "ui_FormOptions.h"

namespace {
constexpr int kMinTabSpaces = 1;
constexpr int kMaxTabSpaces = 128;
}  // namespace

TFormOptions::TFormOptions(QWidget* parent, std::function<void(bool)> switchTray)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint),
      ui_(std::make_unique<Ui::TFormOptions>()),
      switchTray_(std::move(switchTray)) {
    ui_->setupUi(this);
    setObjectName(QStringLiteral("FormOptions"));
    // Hidden, but FormShow and StoreSettings still set and read it, so Lineal keeps its value
    // through OK.
    ui_->cbLineal->hide();
    // The range 1..128 keeps the value inside the std::uint8_t cast in StoreSettings.
    ui_->seTabSpaces->setRange(kMinTabSpaces, kMaxTabSpaces);
    // The exclusion holds for clicks and for filling the boxes alike.
    connect(ui_->cbLastWindowSettings, &QCheckBox::toggled, this,
            [this] { cbLastWindowSettingsClick(); });
    connect(ui_->cbAnwendungBeimStartMaximieren, &QCheckBox::toggled, this,
            [this] { cbAnwendungBeimStartMaximierenClick(); });
    // The buttons act inside the running command's dialog: a failure is shown there and the
    // dialog stays open.
    connect(ui_->Button2, &QPushButton::clicked, this,
            [this] { ui::Dispatch(this, [this] { Button2Click(); }); });
    // Cancel only rejects, because the globals are written only in Button2Click.
    connect(ui_->Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
}

TFormOptions::~TFormOptions() = default;

// Centred on the screen the first time; afterwards where the user left it.
void TFormOptions::showEvent(QShowEvent* event) {
    if (!shownBefore_) {
        shownBefore_ = true;
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            // frameGeometry includes the title bar, so the whole outer window is centred.
            QRect frame = frameGeometry();
            frame.moveCenter(screen->availableGeometry().center());
            move(frame.topLeft());
        }
    }
    QDialog::showEvent(event);
    // Runs on every show, after the base handler, so the controls always reflect the current
    // globals.
    FormShow();
}

void TFormOptions::FormShow() {
    ui_->cbZeilennummer->setChecked(Zeilennummer);
    ui_->cbZeilenmarker->setChecked(Zeilenmarker);
    ui_->cbLineal->setChecked(Lineal);
    ui_->cbAutoHighlighter->setChecked(AutoHighlighter);
    ui_->cbWordWrap->setChecked(WordWrap);
    ui_->cbLastConfigSave->setChecked(LastConfigSave);
    ui_->cbLastWindowSettings->setChecked(LastWindowSettings);
    ui_->cbInTrayMinimize->setChecked(InTrayMinimize);
    ui_->cbAnwendungBeimStartMaximieren->setChecked(OnStartMaximize);
    ui_->seTabSpaces->setValue(TabSpaces);
    // The box shows whether the shell entry really exists, not a stored value.
    ui_->cbIntegration->setChecked(os::ShellEntryExists());
}

void TFormOptions::Button2Click() {
    // The globals are updated before they are written, so WriteOptionSettings persists the new
    // values.
    StoreSettings();
    // switchTray receives the new InTrayMinimize value through the callback passed to
    // WriteOptionSettings.
    WriteOptionSettings([this] { switchTray_(InTrayMinimize); });
    if (ui_->cbIntegration->isChecked())
        os::WriteShellEntry(kpFileSystem::ProgramFileName());
    else
        os::RemoveShellEntry();
    // Reached only if nothing above threw, so after a failure the dialog stays open.
    accept();
}

void TFormOptions::Button1Click() {
    reject();
}

void TFormOptions::StoreSettings() {
    Zeilennummer = ui_->cbZeilennummer->isChecked();
    Zeilenmarker = ui_->cbZeilenmarker->isChecked();
    Lineal = ui_->cbLineal->isChecked();
    AutoHighlighter = ui_->cbAutoHighlighter->isChecked();
    WordWrap = ui_->cbWordWrap->isChecked();
    LastConfigSave = ui_->cbLastConfigSave->isChecked();
    LastWindowSettings = ui_->cbLastWindowSettings->isChecked();
    InTrayMinimize = ui_->cbInTrayMinimize->isChecked();
    OnStartMaximize = ui_->cbAnwendungBeimStartMaximieren->isChecked();
    TabSpaces = std::uint8_t(ui_->seTabSpaces->Value());
}

void TFormOptions::cbLastWindowSettingsClick() {
    // Unchecking one box does not check the other again.
    if (ui_->cbLastWindowSettings->isChecked())
        ui_->cbAnwendungBeimStartMaximieren->setChecked(false);
}

void TFormOptions::cbAnwendungBeimStartMaximierenClick() {
    if (ui_->cbAnwendungBeimStartMaximieren->isChecked())
        ui_->cbLastWindowSettings->setChecked(false);
}
