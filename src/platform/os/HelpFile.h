#pragma once
// A compiled help file (CHM) read through chmlib. Everything read from the file is checked
// against the lengths the file gives and the file's own size: a truncated or garbled file
// yields fewer pages or none, never a crash.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

struct chmFile;

namespace os {

// One entry of the table of contents; Local is an object path such as "/index.html".
struct THelpTopic {
    QString Name;
    QString Local;
    std::vector<THelpTopic> Children;
};

// What the "#SYSTEM" object says about the file.
struct THelpSystemInfo {
    QString Title;
    QString DefaultTopic;  // object path, empty when not given
    QString ContentsFile;  // object path, empty when not given
};

class THelpFile {
  public:
    // Null when the file is missing or no CHM file.
    static std::unique_ptr<THelpFile> Open(const QString& path);
    ~THelpFile();
    THelpFile(const THelpFile&) = delete;
    THelpFile& operator=(const THelpFile&) = delete;

    // The object's bytes; nothing when it is missing or cannot be read in full.
    std::optional<QByteArray> Read(const QString& objectPath) const;
    bool Contains(const QString& objectPath) const;
    // The HTML pages, in the order the file lists them.
    const QStringList& Pages() const { return pages_; }
    const THelpSystemInfo& SystemInfo() const { return system_; }
    std::vector<THelpTopic> Contents() const;
    // The page a help context number names; empty when the context map lacks it or names
    // no page of the file.
    QString PageOfContext(std::uint32_t context) const;
    // The page to show first: the default topic, else the first topic of the contents,
    // else the first page.
    QString FirstPage() const;

  private:
    explicit THelpFile(chmFile* handle);
    QString ExistingPage(const QString& objectPath) const;

    chmFile* handle_;
    QStringList pages_;
    THelpSystemInfo system_;
};

// The parsers of the file's internal objects, apart from the container.
THelpSystemInfo ParseHelpSystem(const QByteArray& system);
std::map<std::uint32_t, std::uint32_t> ParseContextMap(const QByteArray& ivb);
QByteArray StringAt(const QByteArray& strings, std::uint32_t offset);
std::vector<THelpTopic> ParseSitemap(const QByteArray& hhc);
// A file name as the file writes it ("index.html", "/a/b.htm", "a\\b.htm") as an object path.
QString HelpObjectPath(const QString& name);

}  // namespace os
