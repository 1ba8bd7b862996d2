#pragma once
// TFormOptions: the options dialog. Created once at start and reused: it keeps its position
// and the page shown last; everything else it shows is read afresh at every opening.

#include <QDialog>
#include <functional>
#include <memory>

namespace Ui {
class TFormOptions;
}

class TFormOptions : public QDialog {
    Q_OBJECT
  public:
    // switchTray makes the main window's tray icon active or inactive.
    TFormOptions(QWidget* parent, std::function<void(bool)> switchTray);
    ~TFormOptions() override;

    void FormShow();
    void Button2Click();  // OK
    void Button1Click();  // Abbrechen
    void cbLastWindowSettingsClick();
    void cbAnwendungBeimStartMaximierenClick();

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void StoreSettings();

    std::unique_ptr<Ui::TFormOptions> ui_;
    std::function<void(bool)> switchTray_;
    bool shownBefore_ = false;
};
