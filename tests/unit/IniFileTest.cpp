/*
 * Tests the settings file. Reads fall back to defaults and never create the file, values parse as
 * numbers and booleans, and changed keys are written in place. New keys go at the end of their
 * section, and new sections at the end of the file, with CR LF line ends. Section and key names
 * match without regard to case, and every read looks at the file on disk. Surrounding quotes are
 * stripped on reading, long reads are cut, and damaged content is kept. A refused write throws
 * EPlatformError with a German message that names the path.
 */
#include "settings/IniFile.h"

#include "Unprivileged.h"
#include "core/Error.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>

#include <string>

using testing_unprivileged::AsUnprivilegedUser;
using testing_unprivileged::HandOver;

namespace {

using namespace std::string_literals;

class IniFileTest : public ::testing::Test {
  protected:
    QString IniPath() const { return dir_.filePath("Kestrapad.ini"); }

    void Put(const QByteArray& bytes) const {
        QFile file(IniPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    QByteArray Content() const {
        QFile file(IniPath());
        // "<missing>" tells apart a file that was never written from an empty one.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    QTemporaryDir dir_;
};

TEST_F(IniFileTest, MissingFileGivesDefaultsAndStaysMissing) {
    const TIniFile ini(IniPath());
    EXPECT_EQ(ini.FileName(), IniPath());
    EXPECT_EQ(ini.ReadString("editor", "fontname", "Courier New"), "Courier New");
    // Even the default loses its trailing blanks.
    EXPECT_EQ(ini.ReadString("editor", "fontname", "Arial  \t"), "Arial");
    EXPECT_EQ(ini.ReadInteger("editor", "fontsize", 10), 10);
    EXPECT_TRUE(ini.ReadBool("editor", "zeilennummer", true));
    EXPECT_FALSE(ini.ReadBool("editor", "wordwrap", false));
    // Reading alone must not create the file.
    EXPECT_EQ(Content(), "<missing>");
}

TEST_F(IniFileTest, ReadsNumbersAndBooleansFromTheValueText) {
    // ReadBool reads the value as a number, nonzero meaning true: "2" and hex "0x1" are true and
    // "0" is false. "yes" is no number, so the default is returned. Quotes around "$C" are
    // stripped and it reads as hex 12. An empty value also gives the default.
    Put("[editor]\r\nzeilennummer=yes\r\nzeilenmarker=2\r\nwordwrap=0x1\r\nlineal=0\r\n"
        "tabspaces=300\r\nlwsX=-8\r\nfontsize=\"$C\"\r\nlwsY=\r\n");
    const TIniFile ini(IniPath());
    EXPECT_TRUE(ini.ReadBool("editor", "zeilennummer", true));
    EXPECT_FALSE(ini.ReadBool("editor", "zeilennummer", false));
    EXPECT_TRUE(ini.ReadBool("editor", "zeilenmarker", false));
    EXPECT_TRUE(ini.ReadBool("editor", "wordwrap", false));
    EXPECT_FALSE(ini.ReadBool("editor", "lineal", true));
    EXPECT_EQ(ini.ReadInteger("editor", "tabspaces", 4), 300);
    EXPECT_EQ(ini.ReadInteger("editor", "lwsX", 0), -8);
    EXPECT_EQ(ini.ReadInteger("editor", "fontsize", 10), 12);
    EXPECT_EQ(ini.ReadInteger("editor", "lwsY", 7), 7);
}

// The file a first program run leaves behind: bounds at close, then recent files and font.
TEST_F(IniFileTest, WritesKeysInPlaceAndSectionsAtTheEnd) {
    TIniFile ini(IniPath());
    ini.WriteInteger("editor", "lwsX", 0);
    ini.WriteInteger("editor", "lwsY", 0);
    ini.WriteInteger("editor", "lwsWidth", 640);
    ini.WriteInteger("editor", "lwsHeight", 480);
    // The five empty recent-file keys start a second section, so the font keys written next must
    // go back into [editor].
    for (const char* key : {"m1", "m2", "m3", "m4", "m5"}) ini.WriteString("lastfiles", key, "");
    ini.WriteString("editor", "fontname", "Courier New");
    ini.WriteInteger("editor", "fontsize", 10);

    EXPECT_EQ(Content(),
              "[editor]\r\nlwsX=0\r\nlwsY=0\r\nlwsWidth=640\r\nlwsHeight=480\r\n"
              "fontname=Courier New\r\nfontsize=10\r\n"
              "[lastfiles]\r\nm1=\r\nm2=\r\nm3=\r\nm4=\r\nm5=\r\n");

    // Matching ignores case, and the line keeps its old key spelling, as in "lwsWidth=-1".
    ini.WriteInteger("EDITOR", "LWSWIDTH", -1);
    ini.WriteBool("editor", "wordwrap", true);
    ini.WriteBool("editor", "lineal", false);
    EXPECT_EQ(ini.ReadInteger("editor", "lwswidth", 0), -1);
    EXPECT_TRUE(ini.ReadBool("editor", "wordwrap", false));
    EXPECT_TRUE(Content().contains("lwsWidth=-1\r\n"));
    // New keys are placed after the last key of [editor], right before the next section header.
    EXPECT_TRUE(Content().contains("fontsize=10\r\nwordwrap=1\r\nlineal=0\r\n[lastfiles]"));
}

TEST_F(IniFileTest, EveryReadSeesTheFileAsItIsNow) {
    const TIniFile ini(IniPath());
    // Rewriting the file behind the object's back must show up on the next read.
    Put("[lastfiles]\nm1=/a\n");
    EXPECT_EQ(ini.ReadString("lastfiles", "m1", ""), "/a");
    Put("[lastfiles]\nm1=/b\n");
    EXPECT_EQ(ini.ReadString("lastfiles", "m1", ""), "/b");
}

TEST_F(IniFileTest, ValuesRoundTripAndReadsAreCut) {
    TIniFile ini(IniPath());
    const QString umlauts = QString::fromUtf8("/home/jürgen/Übung ß.txt");
    const QString quoted = "\"  padded  \"";
    const QString longValue(3000, u'a');
    ini.WriteString("lastfiles", "m1", umlauts);
    ini.WriteString("lastfiles", "m2", quoted);
    ini.WriteString("lastfiles", "m3", longValue);

    EXPECT_EQ(ini.ReadString("lastfiles", "m1", ""), umlauts);
    // Quotes around a value are stripped on reading, and the spaces inside them are kept.
    EXPECT_EQ(ini.ReadString("lastfiles", "m2", ""), "  padded  ");
    // Reads are cut at 2047 characters, while the file still holds all 3000.
    EXPECT_EQ(ini.ReadString("lastfiles", "m3", ""), QString(2047, u'a'));
    EXPECT_TRUE(Content().contains("m3=" + QByteArray(3000, 'a') + "\r\n"));
}

TEST_F(IniFileTest, DamagedFileIsReadAndKeptByteForByte) {
    // Junk here includes NUL, FF, 1A, lone CRs, an unclosed header, an empty key and 1 MiB of 80
    // bytes. The real section then follows as "[Editor]" with a CR line end, a spaced key and a
    // comment line.
    const QByteArray junk = QByteArray::fromStdString("\0\xff\x1a\r\r\n[editor\n=\n"s) +
                            QByteArray(1 << 20, '\x80') + "\n[Editor]\rFontSize = 12 \r; x\n";
    Put(junk + "[lastfiles]\nm1=a");
    TIniFile ini(IniPath());
    // The differently cased section and the blanks around the key and value still give 12.
    EXPECT_EQ(ini.ReadInteger("editor", "fontsize", 10), 12);
    EXPECT_EQ(ini.ReadString("lastfiles", "m1", ""), "a");

    ini.WriteString("editor", "fontname", "Courier New");
    ini.WriteString("lastfiles", "m2", "b");
    // The new key goes after the comment line that ends [Editor], and the junk stays byte for
    // byte. m1 had no line end, so CR LF is added before m2.
    EXPECT_EQ(Content(), junk + "fontname=Courier New\r\n[lastfiles]\nm1=a\r\nm2=b\r\n");
}

TEST_F(IniFileTest, AFifoIsNeitherReadNorReplaced) {
    // A fifo at the settings path must neither block a read nor be replaced by a write.
    ASSERT_EQ(::mkfifo(QFile::encodeName(IniPath()).constData(), 0600), 0);
    TIniFile ini(IniPath());
    EXPECT_EQ(ini.ReadString("editor", "fontname", "Courier New"), "Courier New");
    EXPECT_THROW(ini.WriteString("editor", "fontname", "Arial"), EPlatformError);
}

// A path below a regular file cannot be written by anyone, root included.
TEST_F(IniFileTest, RefusedWriteNamesTheFile) {
    Put("not a folder");
    // The settings file is itself a regular file, so this path below it cannot exist.
    const QString path = IniPath() + "/Kestrapad.ini";
    TIniFile ini(path);
    try {
        ini.WriteBool("editor", "wordwrap", true);
        FAIL() << "write was not refused";
    } catch (const EPlatformError& error) {
        EXPECT_EQ(error.Message(), "In " + path + " kann nicht geschrieben werden");
    }
}

// What a user who made the file or its folder read-only sees.
TEST_F(IniFileTest, ReadOnlyFileOrFolderRefusesTheWrite) {
    struct Case {
        mode_t folderMode;
        mode_t fileMode;
        bool refused;
    };
    // In order: a read-only file is refused in a writable folder and in a read-only one, a
    // write-only file is refused, and a writable file in a read-only folder is written in place.
    for (const Case c : {Case{0755, 0444, true}, Case{0555, 0444, true}, Case{0755, 0200, true},
                         Case{0555, 0644, false}}) {
        QTemporaryDir parent;
        const QString folder = parent.filePath("program");
        const QString path = folder + "/Kestrapad.ini";
        const QByteArray before = "[editor]\r\nwordwrap=0\r\n";
        ASSERT_TRUE(QDir().mkdir(folder));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(before);
        file.close();
        HandOver(parent.path(), 0755);
        HandOver(path, c.fileMode);
        HandOver(folder, c.folderMode);

        // The lambda returns true only when a refusal carries the expected message, or when no
        // refusal happens where none is expected.
        const auto refusedAsExpected = AsUnprivilegedUser([&] {
            TIniFile ini(path);
            try {
                ini.WriteBool("editor", "wordwrap", true);
            } catch (const EPlatformError& error) {
                return error.Message() == "In " + path + " kann nicht geschrieben werden";
            }
            return !c.refused;
        });
        // An empty result means no unprivileged user was available, so this case is skipped.
        if (!refusedAsExpected) GTEST_SKIP() << "no unprivileged user to run as";
        EXPECT_TRUE(*refusedAsExpected) << std::oct << c.folderMode << " " << c.fileMode;
        ::chmod(QFile::encodeName(folder).constData(), 0755);
        ::chmod(QFile::encodeName(path).constData(), 0644);
        // The modes are restored first so the check can read the file. A refused write must leave
        // the old bytes untouched.
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), c.refused ? before : "[editor]\r\nwordwrap=1\r\n");
    }
}

}  // namespace
