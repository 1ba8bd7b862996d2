/*
 * Wraps QTabWidget so that OnChange is raised only for current-tab changes made by the user. Each
 * mutating method below holds a TGuard on programmatic_ for the length of its Qt call. Pages are
 * found by index or by object name and cast to TTabSheet.
 */
#include "platform/ui/PageControl.h"

#include <QTabBar>

namespace {
// Programmatic changes set a guard so only the user's own switches raise OnChange.
class TGuard {
  public:
    // Saves the previous flag and restores it on destruction, so a nested guard leaves the flag
    // set until the outermost guard ends.
    explicit TGuard(bool& flag) : flag_(flag), old_(flag) { flag_ = true; }
    ~TGuard() { flag_ = old_; }

  private:
    bool& flag_;
    bool old_;
};
}  // namespace

TPageControl::TPageControl(QWidget* parent) : QTabWidget(parent) {
    setObjectName(QStringLiteral("pcMain"));
    setDocumentMode(true);
    tabBar()->setUsesScrollButtons(true);
    // currentChanged is emitted synchronously inside addTab, setCurrentIndex and the other calls,
    // which is why each guard covers the whole call.
    connect(this, &QTabWidget::currentChanged, this, [this] {
        if (!programmatic_) Q_EMIT OnChange();
    });
}

TTabSheet* TPageControl::Page(int index) const {
    // nullptr when the index is out of range or the widget is no TTabSheet.
    return qobject_cast<TTabSheet*>(widget(index));
}

TTabSheet* TPageControl::FindPage(const QString& name) const {
    // With duplicate names the first page in tab order wins.
    for (int i = 0; i < count(); ++i)
        if (widget(i)->objectName() == name) return Page(i);
    return nullptr;
}

void TPageControl::AppendPage(TTabSheet* page, const QString& caption) {
    TGuard guard(programmatic_);
    addTab(page, caption);
}

void TPageControl::SetActivePageIndex(int index) {
    TGuard guard(programmatic_);
    setCurrentIndex(index);
}

void TPageControl::MovePage(int from, int to) {
    TGuard guard(programmatic_);
    tabBar()->moveTab(from, to);
}

void TPageControl::DestroyPage(int index) {
    TGuard guard(programmatic_);
    QWidget* page = widget(index);
    // removeTab only detaches the page, so it is deleted afterwards by hand.
    removeTab(index);
    delete page;
}

void TPageControl::SetCaption(int index, const QString& caption) {
    if (tabText(index) != caption) setTabText(index, caption);
}
