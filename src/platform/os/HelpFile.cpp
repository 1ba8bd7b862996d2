/*
 * Reads a compiled help file through chmlib and turns its internal objects into pages, a contents
 * tree and context lookups. THelpFile owns the chmlib handle and, when built, collects every HTML
 * page and parses "#SYSTEM" once. Read and Contains resolve object paths, which HelpObjectPath
 * normalises. Contents, PageOfContext and FirstPage use the free parsers on objects read on
 * demand. Missing or short objects are read as empty bytes, so each parser yields an empty result
 * instead of failing.
 */
#include "platform/os/HelpFile.h"

#include <chm_lib.h>

#include <QRegularExpression>
#include <QtEndian>

#include "platform/os/CodePage.h"

namespace os {

namespace {
// No object of a help file comes near this; a larger length is a garbled directory entry.
constexpr LONGUINT64 kLargestObject = 64 * 1024 * 1024;

// Record codes of "#SYSTEM" entries that ParseHelpSystem uses; other codes are skipped.
enum TSystemCode : quint16 { kContentsFile = 0, kDefaultTopic = 2, kTitle = 3 };

// Keeps the text before the first NUL, so "Title\0junk" gives "Title".
QString TextOf(const QByteArray& bytes) {
    const qsizetype end = bytes.indexOf('\0');
    return QString::fromUtf8(end < 0 ? bytes : bytes.left(end));
}

bool IsPage(const QString& path) {
    return path.endsWith(QLatin1String(".html"), Qt::CaseInsensitive) ||
           path.endsWith(QLatin1String(".htm"), Qt::CaseInsensitive);
}

// chmlib enumeration callback; context is the QStringList being filled.
int CollectPage(chmFile*, chmUnitInfo* info, void* context) {
    const QString path = QString::fromUtf8(info->path);
    if (IsPage(path)) static_cast<QStringList*>(context)->append(path);
    return CHM_ENUMERATOR_CONTINUE;
}

QString ParamValue(const QString& object, const QString& name) {
    // Built on each call with the name escaped; it expects name before value and takes the value
    // between double quotes.
    const QRegularExpression param(
        QStringLiteral(R"re(<param\s+name\s*=\s*"%1"\s+value\s*=\s*"([^"]*)")re")
            .arg(QRegularExpression::escape(name)),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = param.match(object);
    return match.hasMatch() ? match.captured(1) : QString();
}
}  // namespace

// Example: " a\b.htm#top " becomes "/a/b.htm".
QString HelpObjectPath(const QString& name) {
    QString path = name.trimmed();
    path.replace(u'\\', u'/');
    const qsizetype hash = path.indexOf(u'#');
    if (hash >= 0) path.truncate(hash);
    if (!path.startsWith(u'/')) path.prepend(u'/');
    return path;
}

THelpSystemInfo ParseHelpSystem(const QByteArray& system) {
    THelpSystemInfo info;
    // Each entry after the version is a 2-byte code, a 2-byte length and that many bytes of text.
    qsizetype at = 4;  // the version
    while (at + 4 <= system.size()) {
        const quint16 code = qFromLittleEndian<quint16>(system.constData() + at);
        const quint16 length = qFromLittleEndian<quint16>(system.constData() + at + 2);
        at += 4;
        // A length running past the data ends parsing; entries read so far are kept.
        if (length > system.size() - at) break;
        const QString text = TextOf(system.mid(at, length));
        at += length;
        // An empty entry does not clear a value an earlier entry set.
        if (text.isEmpty()) continue;
        if (code == kTitle) info.Title = text;
        if (code == kDefaultTopic) info.DefaultTopic = HelpObjectPath(text);
        if (code == kContentsFile) info.ContentsFile = HelpObjectPath(text);
    }
    return info;
}

// The map is a length followed by pairs of context number and offset into "#STRINGS".
std::map<std::uint32_t, std::uint32_t> ParseContextMap(const QByteArray& ivb) {
    std::map<std::uint32_t, std::uint32_t> map;
    if (ivb.size() < 4) return map;
    const qsizetype stated = qFromLittleEndian<quint32>(ivb.constData());
    // The stated length is clipped to the data: stated 100 with 20 bytes after it gives end 24 and
    // two pairs. For duplicate numbers, emplace keeps the first.
    const qsizetype end = 4 + std::min<qsizetype>(stated, ivb.size() - 4);
    for (qsizetype at = 4; at + 8 <= end; at += 8)
        map.emplace(qFromLittleEndian<quint32>(ivb.constData() + at),
                    qFromLittleEndian<quint32>(ivb.constData() + at + 4));
    return map;
}

QByteArray StringAt(const QByteArray& strings, std::uint32_t offset) {
    // An offset past the end gives empty; a missing NUL takes the rest.
    if (offset >= std::uint64_t(strings.size())) return {};
    const qsizetype end = strings.indexOf('\0', offset);
    return strings.mid(offset, (end < 0 ? strings.size() : end) - offset);
}

// The sitemap of a contents file: nested lists of objects with a name and a page.
std::vector<THelpTopic> ParseSitemap(const QByteArray& hhc) {
    const QString text = QString::fromUtf8(hhc);
    // Tokens are list openings, list closings and whole object elements, matched lazily so each
    // object ends at its own closing tag.
    static const QRegularExpression token(
        QStringLiteral(R"(<ul\b|</ul\s*>|<object\b.*?</object\s*>)"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    std::vector<THelpTopic> top;
    // Only the back vector is appended to, so the parent vectors beneath it never reallocate while
    // their child pointers are on the stack.
    std::vector<std::vector<THelpTopic>*> levels{&top};
    int depth = 0;  // open lists; the outermost one holds the top level
    for (auto it = token.globalMatch(text); it.hasNext();) {
        const QString found = it.next().captured(0);
        const QString head = found.left(4).toLower();
        if (head.startsWith(QLatin1String("<ul"))) {
            // The first list is the top level itself; deeper lists nest under the last entry, so
            // <ul><object A><ul><object B></ul></ul> gives A with child B.
            if (++depth > 1) {
                std::vector<THelpTopic>& level = *levels.back();
                if (level.empty()) level.push_back({});  // a list without a parent entry
                levels.push_back(&level.back().Children);
            }
        } else if (head.startsWith(QLatin1String("</u"))) {
            // Closings without a matching opening leave the depth at zero.
            if (depth > 1) levels.pop_back();
            if (depth > 0) --depth;
        } else if (found.contains(QLatin1String("text/sitemap"), Qt::CaseInsensitive)) {
            const QString local = ParamValue(found, QStringLiteral("Local"));
            levels.back()->push_back({ParamValue(found, QStringLiteral("Name")),
                                      local.isEmpty() ? QString() : HelpObjectPath(local),
                                      {}});
        }
    }
    return top;
}

THelpFile::THelpFile(chmFile* handle) : handle_(handle) {
    chm_enumerate(handle_, CHM_ENUMERATE_NORMAL | CHM_ENUMERATE_FILES, CollectPage, &pages_);
    // With no "#SYSTEM" object, all fields stay empty.
    system_ = ParseHelpSystem(Read(QStringLiteral("/#SYSTEM")).value_or(QByteArray()));
}

THelpFile::~THelpFile() {
    chm_close(handle_);
}

std::unique_ptr<THelpFile> THelpFile::Open(const QString& path) {
    chmFile* handle = chm_open(FileNameToBytes(path).constData());
    if (!handle) return nullptr;
    return std::unique_ptr<THelpFile>(new THelpFile(handle));
}

std::optional<QByteArray> THelpFile::Read(const QString& objectPath) const {
    const QByteArray name = objectPath.toUtf8();
    chmUnitInfo info{};
    // Paths longer than chmlib allows are refused before resolving.
    if (name.size() > CHM_MAX_PATHLEN ||
        chm_resolve_object(handle_, name.constData(), &info) != CHM_RESOLVE_SUCCESS)
        return std::nullopt;
    // Checked before allocating, so a garbled length cannot demand a huge buffer.
    if (info.length > kLargestObject) return std::nullopt;
    // Zeroed: a garbled compressed block may fill less than chmlib reports.
    QByteArray bytes(qsizetype(info.length), '\0');
    if (info.length == 0) return bytes;
    const LONGINT64 read = chm_retrieve_object(
        handle_, &info, reinterpret_cast<unsigned char*>(bytes.data()), 0, LONGINT64(info.length));
    // A short read counts as unreadable.
    if (read != LONGINT64(info.length)) return std::nullopt;
    return bytes;
}

bool THelpFile::Contains(const QString& objectPath) const {
    const QByteArray name = objectPath.toUtf8();
    chmUnitInfo info{};
    return name.size() <= CHM_MAX_PATHLEN &&
           chm_resolve_object(handle_, name.constData(), &info) == CHM_RESOLVE_SUCCESS;
}

std::vector<THelpTopic> THelpFile::Contents() const {
    if (system_.ContentsFile.isEmpty()) return {};
    return ParseSitemap(Read(system_.ContentsFile).value_or(QByteArray()));
}

// The compiler may write the page of a context with the folder it was compiled in; the
// page is then the longest tail of that name that the file holds.
QString THelpFile::ExistingPage(const QString& objectPath) const {
    QString path = HelpObjectPath(objectPath);
    while (!path.isEmpty()) {
        if (Contains(path)) return path;
        // Example: "/C:/build/a.htm" is tried, then "/build/a.htm", then "/a.htm".
        const qsizetype next = path.indexOf(u'/', 1);
        if (next < 0) break;
        path = path.mid(next);
    }
    return {};
}

QString THelpFile::PageOfContext(std::uint32_t context) const {
    // Both "#IVB" and "#STRINGS" are read again on each call; nothing is cached.
    const auto map = ParseContextMap(Read(QStringLiteral("/#IVB")).value_or(QByteArray()));
    const auto found = map.find(context);
    if (found == map.end()) return {};
    const QByteArray strings = Read(QStringLiteral("/#STRINGS")).value_or(QByteArray());
    const QString name = QString::fromUtf8(StringAt(strings, found->second));
    return name.isEmpty() ? QString() : ExistingPage(name);
}

QString THelpFile::FirstPage() const {
    if (!system_.DefaultTopic.isEmpty() && Contains(system_.DefaultTopic))
        return system_.DefaultTopic;
    std::vector<THelpTopic> level = Contents();
    while (!level.empty()) {
        if (!level.front().Local.isEmpty() && Contains(level.front().Local))
            return level.front().Local;
        // Copied first, since the source is an element of the vector being replaced.
        level = std::vector<THelpTopic>(level.front().Children);
    }
    // The last fallback is the first page chmlib enumerated.
    return pages_.isEmpty() ? QString() : pages_.front();
}

}  // namespace os
