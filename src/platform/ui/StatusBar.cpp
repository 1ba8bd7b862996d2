/*
 * Builds one sunken label per (text, width) pair, left to right, and keeps them in panels_ so
 * callers address them by index. That index must lie within PanelCount(). A panel's width is a
 * request, and the layout may shrink it.
 */
#include "platform/ui/StatusBar.h"

#include <QLabel>

namespace {
// A panel asks for its width but never forces it on the window: a narrow window shrinks
// the panels instead of growing to fit them.
class TPanel : public QLabel {
  public:
    TPanel(const QString& text, int width, QWidget* parent) : QLabel(text, parent), width_(width) {
        setFrameStyle(QFrame::Panel | QFrame::Sunken);
        // The maximum width caps the panel at its requested width.
        setMaximumWidth(width);
    }
    int Width() const { return width_; }
    void SetWidth(int width) {
        if (width_ == width) return;
        width_ = width;
        setMaximumWidth(width);
        // Tells the layout that the hint changed; this is skipped when the width is unchanged.
        updateGeometry();
    }
    QSize sizeHint() const override { return {width_, QLabel::sizeHint().height()}; }
    // A zero minimum width lets the layout squeeze a panel to nothing in a narrow window.
    QSize minimumSizeHint() const override { return {0, QLabel::minimumSizeHint().height()}; }

  private:
    int width_;
};
}  // namespace

TStatusBar::TStatusBar(QWidget* parent, const std::vector<std::pair<QString, int>>& panels)
    : QStatusBar(parent) {
    setObjectName(QStringLiteral("StatusBar"));
    setSizeGripEnabled(false);
    for (const auto& [text, width] : panels) {
        auto* panel = new TPanel(text, width, this);
        addWidget(panel);
        panels_.push_back(panel);
    }
}

QString TStatusBar::PanelText(int index) const {
    return panels_[index]->text();
}

void TStatusBar::SetPanelText(int index, const QString& text) {
    // An unchanged text is not set again.
    if (panels_[index]->text() != text) panels_[index]->setText(text);
}

int TStatusBar::PanelWidth(int index) const {
    // Every entry of panels_ was created as a TPanel in the constructor, so the static cast holds.
    return static_cast<TPanel*>(panels_[index])->Width();
}

void TStatusBar::SetPanelWidth(int index, int width) {
    // Negative widths become 0.
    static_cast<TPanel*>(panels_[index])->SetWidth(std::max(0, width));
}
