#include "platform/ui/StatusBar.h"

#include <QLabel>

TStatusBar::TStatusBar(QWidget* parent, const std::vector<std::pair<QString, int>>& panels)
    : QStatusBar(parent) {
    setObjectName(QStringLiteral("StatusBar"));
    setSizeGripEnabled(false);
    for (const auto& [text, width] : panels) {
        auto* label = new QLabel(text, this);
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        label->setFixedWidth(width);
        addWidget(label);
        panels_.push_back(label);
    }
}

QString TStatusBar::PanelText(int index) const { return panels_[index]->text(); }

void TStatusBar::SetPanelText(int index, const QString& text) {
    if (panels_[index]->text() != text) panels_[index]->setText(text);
}

int TStatusBar::PanelWidth(int index) const { return panels_[index]->width(); }

void TStatusBar::SetPanelWidth(int index, int width) {
    if (panels_[index]->minimumWidth() != width) panels_[index]->setFixedWidth(width);
}
