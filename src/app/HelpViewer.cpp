/*
 * Shows the pages of an os::THelpFile in a window with a contents tree, a search box with a result
 * list, and back and forward buttons. THelpBrowser serves every kestrapad-help URL by reading the
 * file object at the URL's path, and the viewer navigates only by setting such URLs as the
 * browser's source. Tree and result items carry their page path under kPathRole, and activating
 * one turns that path into a URL through UrlOfPage. Search reads every page once, on first use,
 * and keeps its plain text in pageTexts_.
 */
#include "app/HelpViewer.h"

#include <QDesktopServices>
#include <QLineEdit>
#include <QListWidget>
#include <QRegularExpression>
#include <QSplitter>
#include <QTextDocument>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace {
const QString kScheme = QStringLiteral("kestrapad-help");
constexpr int kPathRole = Qt::UserRole;

QString MissingPage(const QString& path) {
    return QStringLiteral(
               "<html><body><h1>Seite nicht gefunden</h1><p>Die Seite %1 ist nicht "
               "in der Hilfe-Datei enthalten.</p></body></html>")
        .arg(path.toHtmlEscaped());
}

QString TitleOf(const QByteArray& page) {
    // The pattern is non-greedy and spans lines, so it takes the first title element in any letter
    // case; simplified then collapses its whitespace. For example, "<TITLE>\n  Neue
    // Datei</TITLE>" gives "Neue Datei", and a page without a title gives an empty string.
    static const QRegularExpression title(
        QStringLiteral("<title>(.*?)</title>"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch match = title.match(QString::fromUtf8(page));
    return match.hasMatch() ? match.captured(1).simplified() : QString();
}
}  // namespace

THelpBrowser::THelpBrowser(const os::THelpFile& file, QWidget* parent)
    : QTextBrowser(parent), file_(file) {
    setObjectName(QStringLiteral("Browser"));
    // The browser does not navigate on its own when a link is clicked. anchorClicked goes to
    // FollowLink instead, which decides between the file and the desktop.
    setOpenLinks(false);
}

QVariant THelpBrowser::loadResource(int type, const QUrl& name) {
    // URLs of other schemes load nothing. A missing object becomes a generated error page when
    // HTML was asked for, and nothing for any other resource type.
    if (name.scheme() != kScheme) return {};
    if (std::optional<QByteArray> bytes = file_.Read(name.path())) return *bytes;
    if (type == QTextDocument::HtmlResource) return MissingPage(name.path());
    return {};
}

THelpViewer::THelpViewer(std::unique_ptr<os::THelpFile> file) : file_(std::move(file)) {
    setObjectName(QStringLiteral("HelpViewer"));
    // Closing deletes the window, which clears THelpSystem's QPointer, so the next help request
    // builds a fresh viewer.
    setAttribute(Qt::WA_DeleteOnClose);
    // The help alone does not keep the program running.
    setAttribute(Qt::WA_QuitOnClose, false);
    const QString title = file_->SystemInfo().Title;
    setWindowTitle(title.isEmpty() ? QStringLiteral("Kestrapad-Hilfe") : title);
    resize(900, 600);
    // Browser must exist before the side panel and the toolbar are built, because the toolbar
    // wires its actions to it.
    Browser = new THelpBrowser(*file_, this);
    connect(Browser, &QTextBrowser::anchorClicked, this, &THelpViewer::FollowLink);
    auto* splitter = new QSplitter(this);
    splitter->addWidget(CreateSidePanel());
    splitter->addWidget(Browser);
    splitter->setStretchFactor(1, 1);
    setCentralWidget(splitter);
    CreateToolbar();
}

void THelpViewer::CreateToolbar() {
    QToolBar* bar = addToolBar(QStringLiteral("Navigation"));
    bar->setMovable(false);
    Back = bar->addAction(QStringLiteral("Zurück"), Browser, &QTextBrowser::backward);
    Back->setObjectName(QStringLiteral("Back"));
    Back->setShortcut(QKeySequence::Back);
    Forward = bar->addAction(QStringLiteral("Vor"), Browser, &QTextBrowser::forward);
    Forward->setObjectName(QStringLiteral("Forward"));
    Forward->setShortcut(QKeySequence::Forward);
    Back->setEnabled(false);
    Forward->setEnabled(false);
    connect(Browser, &QTextBrowser::backwardAvailable, Back, &QAction::setEnabled);
    connect(Browser, &QTextBrowser::forwardAvailable, Forward, &QAction::setEnabled);
}

QWidget* THelpViewer::CreateSidePanel() {
    auto* panel = new QWidget(this);
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    ContentsTree = new QTreeWidget(panel);
    ContentsTree->setObjectName(QStringLiteral("ContentsTree"));
    ContentsTree->setHeaderHidden(true);
    FillContents(nullptr, file_->Contents());
    ContentsTree->expandAll();
    connect(ContentsTree, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item) {
        const QString path = item->data(0, kPathRole).toString();
        if (!path.isEmpty()) ShowPage(UrlOfPage(path));
    });
    // Forwarding itemClicked to the itemActivated signal makes a single click open a page too.
    // Items with an empty path do nothing.
    connect(ContentsTree, &QTreeWidget::itemClicked, ContentsTree, &QTreeWidget::itemActivated);
    SearchBox = new QLineEdit(panel);
    SearchBox->setObjectName(QStringLiteral("SearchBox"));
    SearchBox->setPlaceholderText(QStringLiteral("Suchen..."));
    SearchBox->setClearButtonEnabled(true);
    connect(SearchBox, &QLineEdit::returnPressed, this, &THelpViewer::ShowSearchResults);
    SearchResults = new QListWidget(panel);
    SearchResults->setObjectName(QStringLiteral("SearchResults"));
    connect(SearchResults, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
        const QString path = item->data(kPathRole).toString();
        if (!path.isEmpty()) ShowPage(UrlOfPage(path));
    });
    connect(SearchResults, &QListWidget::itemClicked, SearchResults, &QListWidget::itemActivated);
    layout->addWidget(ContentsTree, 3);
    layout->addWidget(SearchBox);
    layout->addWidget(SearchResults, 1);
    return panel;
}

void THelpViewer::FillContents(QTreeWidgetItem* parent, const std::vector<os::THelpTopic>& topics) {
    for (const os::THelpTopic& topic : topics) {
        auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(ContentsTree);
        item->setText(0, topic.Name);
        item->setData(0, kPathRole, topic.Local);
        FillContents(item, topic.Children);
    }
}

QUrl THelpViewer::UrlOfPage(const QString& objectPath) {
    QUrl url;
    url.setScheme(kScheme);
    url.setPath(objectPath);
    return url;
}

void THelpViewer::ShowContext(int context) {
    // A negative context, or one the file has no page for, falls back to FirstPage. So
    // ShowContext(10) on a file without context 10 shows the first page.
    QString page = context >= 0 ? file_->PageOfContext(std::uint32_t(context)) : QString();
    if (page.isEmpty()) page = file_->FirstPage();
    ShowPage(UrlOfPage(page));
}

void THelpViewer::ShowPage(const QUrl& url) {
    Browser->setSource(url, QTextDocument::HtmlResource);
}

QString THelpViewer::CurrentPage() const {
    return Browser->source().path();
}

// Links inside the file are followed here; any other address goes to the desktop.
void THelpViewer::FollowLink(const QUrl& link) {
    // Relative links resolve against the current page: from "kestrapad-help:/html/a.htm", the link
    // "b.htm" leads to "kestrapad-help:/html/b.htm".
    const QUrl target = link.isRelative() ? Browser->source().resolved(link) : link;
    if (target.scheme() == kScheme)
        ShowPage(target);
    else
        QDesktopServices::openUrl(target);
}

void THelpViewer::ReadPageTexts() {
    // The cache is filled only once. A page that cannot be read counts as empty, and a page
    // without a title is listed under its path. QTextDocument strips the markup, so searches match
    // only the rendered text.
    if (!pageTexts_.empty()) return;
    for (const QString& page : file_->Pages()) {
        const QByteArray bytes = file_->Read(page).value_or(QByteArray());
        QTextDocument document;
        document.setHtml(QString::fromUtf8(bytes));
        const QString title = TitleOf(bytes);
        pageTexts_[page] = {title.isEmpty() ? page : title, document.toPlainText()};
    }
}

std::vector<std::pair<QString, QString>> THelpViewer::Search(const QString& query) {
    ReadPageTexts();
    // Every word must occur, ignoring case, as a substring of the page's text or title. For
    // example, "neue datei" finds a page titled "Neue Datei" or one containing both words
    // anywhere. A blank query returns nothing.
    const QStringList words = query.simplified().split(u' ', Qt::SkipEmptyParts);
    std::vector<std::pair<QString, QString>> found;
    if (words.isEmpty()) return found;
    for (const auto& [page, text] : pageTexts_) {
        const bool all = std::all_of(words.begin(), words.end(), [&text](const QString& word) {
            return text.Text.contains(word, Qt::CaseInsensitive) ||
                   text.Title.contains(word, Qt::CaseInsensitive);
        });
        if (all) found.emplace_back(text.Title, page);
    }
    return found;
}

void THelpViewer::ShowSearchResults() {
    SearchResults->clear();
    const auto found = Search(SearchBox->text());
    for (const auto& [title, page] : found) {
        auto* item = new QListWidgetItem(title, SearchResults);
        item->setData(kPathRole, page);
    }
    // The notice item has no path, so the activation handler in CreateSidePanel ignores it. A
    // blank query clears the list without adding the notice.
    if (found.empty() && !SearchBox->text().trimmed().isEmpty())
        new QListWidgetItem(QStringLiteral("Keine Seite gefunden."), SearchResults);
}
