#pragma once
// The about box: name, version, rights notice and the maker's web address; created once at
// start and shown again and again. Thirty clicks on the logo over the whole run reveal the
// build and identifier labels.

#include <QDialog>

class QLabel;
class QPushButton;

class Taboutform : public QDialog {
    Q_OBJECT
  public:
    explicit Taboutform(QWidget* parent);

    static const QString WebAddress;
    static int LogoClicks;  // over the whole run, never reset

    void okayClick();
    void logoClick();
    void Label5DblClick();

    QLabel* logo = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* masterlabel = nullptr;
    QLabel* idlabel = nullptr;
    QPushButton* okay = nullptr;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    QLabel* AddLabel(const char* name, const QString& text, const QRect& bounds);
};
