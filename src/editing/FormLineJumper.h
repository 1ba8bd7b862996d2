#pragma once
// TFormLineJumper: the "Gehe zu Zeile" dialog. Created once at start and reused, so its
// number field keeps the last value entered.

#include <QDialog>
#include <memory>

class QKeyEvent;
class TFormMain;
namespace Ui {
class TFormLineJumper;
}

class TFormLineJumper : public QDialog {
    Q_OBJECT
  public:
    explicit TFormLineJumper(TFormMain& main);
    ~TFormLineJumper() override;

    void Button1Click();
    void Button2Click();
    // Sees every key before the focused control, as the form's keyboard preview does.
    bool FormKeyDown(QKeyEvent* event);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    TFormMain& main_;
    std::unique_ptr<Ui::TFormLineJumper> ui_;
};
