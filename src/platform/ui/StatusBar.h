#pragma once
// Status bar of fixed panels, each with a text and a width in pixels.

#include <QStatusBar>
#include <vector>

class QLabel;

class TStatusBar : public QStatusBar {
    Q_OBJECT
  public:
    TStatusBar(QWidget* parent, const std::vector<std::pair<QString, int>>& panels);

    int PanelCount() const { return int(panels_.size()); }
    QString PanelText(int index) const;
    void SetPanelText(int index, const QString& text);
    int PanelWidth(int index) const;
    void SetPanelWidth(int index, int width);

  private:
    std::vector<QLabel*> panels_;
};
