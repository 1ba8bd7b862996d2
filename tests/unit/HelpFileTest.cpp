// The help file reader on the file the build compiled, on damaged copies of it, and its
// parsers on objects cut short.

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include "platform/os/HelpFile.h"

using os::THelpFile;

namespace {
// The path comes from the build as KP_HELP_FILE. If it fails to open, the contents come back
// empty, so the caller's size assertion fails.
QByteArray BuiltHelpFile() {
    QFile file(QStringLiteral(KP_HELP_FILE));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << KP_HELP_FILE;
    return file.readAll();
}

// Four bytes of a 32-bit value, little-endian, for building map data by hand.
QByteArray Le32(quint32 a) {
    QByteArray bytes(4, '\0');
    qToLittleEndian(a, bytes.data());
    return bytes;
}

// Everything the viewer asks of a file, so that a damaged one is read all the way through.
void ReadEverything(const THelpFile& file) {
    // The results are thrown away; only a crash or a hang would fail the test.
    for (const QString& page : file.Pages()) file.Read(page);
    file.Contents();
    file.PageOfContext(10);
    file.FirstPage();
}
}  // namespace

TEST(HelpFileTest, BuiltFileMapsContextTenToTheContentsPage) {
    const auto file = THelpFile::Open(QStringLiteral(KP_HELP_FILE));
    ASSERT_TRUE(file);
    EXPECT_EQ(file->SystemInfo().Title, "Kestrapad-Hilfe");
    // Context 10 maps to the start page, and a context with no entry gives an empty page name.
    EXPECT_EQ(file->PageOfContext(10), "/index.html");
    EXPECT_EQ(file->PageOfContext(11), "");
    EXPECT_EQ(file->FirstPage(), "/index.html");
    // value_or keeps a failed read from ending the test before the content check reports it.
    const QByteArray contents = file->Read("/index.html").value_or(QByteArray());
    EXPECT_TRUE(contents.contains("Menü Datei")) << contents.constData();
}

TEST(HelpFileTest, EveryTopicOfTheContentsIsAPageOfTheFile) {
    const auto file = THelpFile::Open(QStringLiteral(KP_HELP_FILE));
    ASSERT_TRUE(file);
    const std::vector<os::THelpTopic> top = file->Contents();
    ASSERT_FALSE(top.empty());
    EXPECT_EQ(top.front().Name, "Inhalt");
    EXPECT_EQ(top.front().Children.size(), 7u);  // one page per menu
    int topics = 0;
    // std::function lets the lambda call itself for each level of children.
    std::function<void(const std::vector<os::THelpTopic>&)> check =
        [&](const std::vector<os::THelpTopic>& level) {
            for (const os::THelpTopic& topic : level) {
                ++topics;
                EXPECT_TRUE(file->Pages().contains(topic.Local)) << topic.Local.toStdString();
                check(topic.Children);
            }
        };
    check(top);
    // Together with the check above, the count shows the contents list as many topics as the file
    // has pages.
    EXPECT_EQ(topics, file->Pages().size());
}

TEST(HelpFileTest, MissingAndForeignFilesDoNotOpen) {
    QTemporaryDir dir;
    EXPECT_FALSE(THelpFile::Open(dir.filePath("none.chm")));
    QFile text(dir.filePath("text.chm"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("no help file\n");
    text.close();
    // A text file of the same extension must also be rejected.
    EXPECT_FALSE(THelpFile::Open(text.fileName()));
}

// Cut at any length or with its middle overwritten, the file opens or not, and what it
// yields can be read without a crash.
TEST(HelpFileTest, DamagedCopiesAreReadWithoutACrash) {
    const QByteArray whole = BuiltHelpFile();
    ASSERT_GT(whole.size(), 4096);
    QTemporaryDir dir;
    std::vector<QByteArray> copies;
    // Cuts range from an empty file through a few small lengths to half the file and one byte
    // short of the whole.
    for (qsizetype length : {qsizetype(0), qsizetype(0x38), qsizetype(0x60), qsizetype(0x200),
                             qsizetype(4096), whole.size() / 2, whole.size() - 1})
        copies.push_back(whole.left(length));
    // About 17 windows, spread evenly from offset 0x20, each overwrite up to 64 bytes with a fixed
    // pattern. The window is clipped at the end of the file, and the pattern repeats from run to
    // run.
    for (qsizetype at = 0x20; at < whole.size(); at += whole.size() / 17) {
        QByteArray garbled = whole;
        for (qsizetype i = at; i < std::min(at + 64, garbled.size()); ++i)
            garbled[i] = char((i * 151) ^ 0x5a);
        copies.push_back(garbled);
    }
    for (size_t i = 0; i < copies.size(); ++i) {
        QFile copy(dir.filePath(QStringLiteral("copy%1.chm").arg(i)));
        ASSERT_TRUE(copy.open(QIODevice::WriteOnly));
        copy.write(copies[i]);
        copy.close();
        // Copies that fail to open are fine; only the ones that open are read in full.
        if (const auto file = THelpFile::Open(copy.fileName())) ReadEverything(*file);
    }
}

TEST(HelpFileTest, ContextMapIsReadOnlyAsFarAsItsBytesGo) {
    const QByteArray pairs = Le32(10) + Le32(1) + Le32(20) + Le32(7);
    const std::map<std::uint32_t, std::uint32_t> both{{10, 1}, {20, 7}};
    const std::map<std::uint32_t, std::uint32_t> first{{10, 1}};
    // The first four bytes state the length of the pairs that follow, and each pair maps a context
    // number to a value. With 16 stated, both pairs are read.
    EXPECT_EQ(os::ParseContextMap(Le32(16) + pairs), both);
    EXPECT_EQ(os::ParseContextMap(Le32(8) + pairs), first);  // shorter stated length
    // A huge stated length with only 12 bytes present reads just the one complete pair.
    EXPECT_EQ(os::ParseContextMap(Le32(0xFFFFFFF0) + pairs.left(12)), first);  // overlong
    // Two bytes cannot even hold the length, so the map is empty.
    EXPECT_TRUE(os::ParseContextMap(QByteArray("\x08\x00", 2)).empty());
    // StringAt reads from the offset up to a NUL or the end of the data. An offset at or past the
    // end gives an empty string.
    EXPECT_EQ(os::StringAt(QByteArray("\0abc\0de", 7), 1), "abc");
    EXPECT_EQ(os::StringAt(QByteArray("\0abc\0de", 7), 5), "de");  // no closing NUL
    EXPECT_EQ(os::StringAt(QByteArray("\0abc", 4), 4), "");
    EXPECT_EQ(os::StringAt(QByteArray("\0abc", 4), 0xFFFFFFFF), "");
}

TEST(HelpFileTest, SystemEntriesCutShortAreLeftOut) {
    // Each entry is a 16-bit code and a 16-bit data length, both little-endian, followed by the
    // data.
    auto entry = [](quint16 code, const QByteArray& data) {
        QByteArray bytes(4, '\0');
        qToLittleEndian(code, bytes.data());
        qToLittleEndian(quint16(data.size()), bytes.data() + 2);
        return bytes + data;
    };
    const QByteArray system = Le32(3) + entry(3, QByteArray("Titel\0", 6)) +
                              entry(2, QByteArray("a\\b.htm\0", 8)) +
                              entry(0, QByteArray("toc.hhc\0", 8));
    const os::THelpSystemInfo info = os::ParseHelpSystem(system);
    EXPECT_EQ(info.Title, "Titel");
    // The backslash becomes a slash and a leading slash is added, the same as for the contents
    // file.
    EXPECT_EQ(info.DefaultTopic, "/a/b.htm");
    EXPECT_EQ(info.ContentsFile, "/toc.hhc");
    // Cutting three bytes leaves the last entry shorter than its stated length, so it alone is
    // dropped.
    const os::THelpSystemInfo cut = os::ParseHelpSystem(system.left(system.size() - 3));
    EXPECT_EQ(cut.Title, "Titel");
    EXPECT_EQ(cut.ContentsFile, "");
}

TEST(HelpFileTest, SitemapNestsByItsListsAndSurvivesUnbalancedOnes) {
    auto object = [](const char* name, const char* local) {
        return QByteArray("<LI><OBJECT type=\"text/sitemap\"><param name=\"Name\" value=\"") +
               name + "\"><param name=\"Local\" value=\"" + local + "\"></OBJECT>";
    };
    // B sits in a nested list, so it becomes a child of A, and C is back at the top level.
    const QByteArray hhc = "<UL>" + object("A", "a.html") + "<UL>" + object("B", "b.html#x") +
                           "</UL>" + object("C", "sub\\c.html") + "</UL>";
    const auto top = os::ParseSitemap(hhc);
    ASSERT_EQ(top.size(), 2u);
    EXPECT_EQ(top[0].Local, "/a.html");
    ASSERT_EQ(top[0].Children.size(), 1u);
    // The "#x" anchor is removed from the page name.
    EXPECT_EQ(top[0].Children[0].Local, "/b.html");
    // The backslash becomes a slash, with a leading slash added.
    EXPECT_EQ(top[1].Local, "/sub/c.html");
    // Closings without an opening are ignored, and openings that are never closed still leave D as
    // the one top-level entry.
    const auto unbalanced = os::ParseSitemap("</UL></UL><UL><UL><UL>" + object("D", "d.html"));
    ASSERT_EQ(unbalanced.size(), 1u);
    // An object that is never closed yields no topic.
    EXPECT_TRUE(os::ParseSitemap("<UL><OBJECT type=\"text/sitemap\"").empty());
}
