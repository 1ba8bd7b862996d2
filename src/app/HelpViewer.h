#pragma once
// The help viewer: the pages of a help file with its table of contents, links inside the
// file, outside links in the desktop's browser, back and forward, and a search over the
// pages' text.

#include <QMainWindow>
#include <QTextBrowser>
#include <map>
#include <memory>

#include "platform/os/HelpFile.h"

class QLineEdit;
class QListWidget;
class QTreeWidget;
class QTreeWidgetItem;

// Loads pages, pictures and style sheets from the help file.
class THelpBrowser : public QTextBrowser {
    Q_OBJECT
  public:
    THelpBrowser(const os::THelpFile& file, QWidget* parent);
    QVariant loadResource(int type, const QUrl& name) override;

  private:
    const os::THelpFile& file_;
};

class THelpViewer : public QMainWindow {
    Q_OBJECT
  public:
    explicit THelpViewer(std::unique_ptr<os::THelpFile> file);

    static QUrl UrlOfPage(const QString& objectPath);
    void ShowContext(int context);
    void ShowPage(const QUrl& url);
    QString CurrentPage() const;  // object path of the page shown
    // The pages whose text holds every word of the query, as (title, object path).
    std::vector<std::pair<QString, QString>> Search(const QString& query);

    THelpBrowser* Browser = nullptr;
    QTreeWidget* ContentsTree = nullptr;
    QLineEdit* SearchBox = nullptr;
    QListWidget* SearchResults = nullptr;
    QAction* Back = nullptr;
    QAction* Forward = nullptr;

  private:
    void CreateToolbar();
    QWidget* CreateSidePanel();
    void FillContents(QTreeWidgetItem* parent, const std::vector<os::THelpTopic>& topics);
    void FollowLink(const QUrl& link);
    void ShowSearchResults();
    void ReadPageTexts();

    std::unique_ptr<os::THelpFile> file_;
    struct TPageText {
        QString Title;
        QString Text;
    };
    std::map<QString, TPageText> pageTexts_;  // read at the first search
};
