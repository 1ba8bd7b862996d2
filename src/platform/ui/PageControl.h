#pragma once
// Page control with named pages that carry a Tag, as the tab registry expects. The change
// event fires only for tab changes made by the user, never for programmatic ones.

#include <QTabWidget>

class TTabSheet : public QWidget {
    Q_OBJECT
  public:
    explicit TTabSheet(QWidget* parent = nullptr) : QWidget(parent) {}
    int Tag = 0;
};

class TPageControl : public QTabWidget {
    Q_OBJECT
  public:
    explicit TPageControl(QWidget* parent = nullptr);

    int PageCount() const { return count(); }
    TTabSheet* Page(int index) const;
    TTabSheet* FindPage(const QString& name) const;
    int ActivePageIndex() const { return currentIndex(); }
    TTabSheet* ActivePage() const { return Page(currentIndex()); }

    void AppendPage(TTabSheet* page, const QString& caption);
    void SetActivePageIndex(int index);
    void MovePage(int from, int to);
    void DestroyPage(int index);
    QString Caption(int index) const { return tabText(index); }
    void SetCaption(int index, const QString& caption);

  Q_SIGNALS:
    void OnChange();

  private:
    bool programmatic_ = false;
};
