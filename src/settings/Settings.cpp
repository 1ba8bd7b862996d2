/*
 * Keeps the program's settings as globals and moves them to and from one TIniFile held in
 * SettingsFile. InitSettingsGlobals or ResetSettingsForTests sets the defaults and creates the
 * file object. Every Read and Write function dereferences SettingsFile, so they need one of those
 * calls first and must not run after FreeSettingsGlobals. ReadSettings fills the globals at start,
 * and the Write functions send them back key by key.
 */
#include "settings/Settings.h"

#include <QDir>
#include <QStandardPaths>

#include "kpcl/kpcl_FileSystem.h"
#include "platform/os/CodePage.h"
#include "platform/os/FileIO.h"
#include "settings/IniFile.h"

std::unique_ptr<TIniFile> SettingsFile;
QFont EditorFont;
std::array<QString, 5> LastFiles;

// These initial values, ResetValues and the defaults passed in ReadSettings all agree, so a
// missing key reads as the value the program starts with.
bool Zeilennummer = true;
bool Zeilenmarker = true;
bool Lineal = true;
bool AutoHighlighter = true;
bool WordWrap = false;
bool LastConfigSave = false;
bool LastWindowSettings = false;
bool InTrayMinimize = false;
bool OnStartMaximize = true;
std::uint8_t TabSpaces = 4;

namespace {

const QString kEditor = QStringLiteral("editor");
const QString kAnwendung = QStringLiteral("anwendung");
const QString kLastFiles = QStringLiteral("lastfiles");
const QString kDefaultFontName = QStringLiteral("Courier New");
constexpr int kDefaultFontSize = 10;

// A value with a line break would end its line in the file and start a line of its own; a
// path holding one cannot be stored and is written as an empty place.
QString StorableValue(const QString& value) {
    return value.contains(QLatin1Char('\n')) || value.contains(QLatin1Char('\r')) ? QString()
                                                                                  : value;
}

// Places count from 0 but keys from 1: place 0 is "m1", place 4 is "m5".
QString RecentFileKey(int place) {
    return QStringLiteral("m%1").arg(place + 1);
}

void ResetValues() {
    // These are the same defaults as the initialisers above, set again for each init and each test
    // reset.
    Zeilennummer = Zeilenmarker = Lineal = AutoHighlighter = true;
    WordWrap = LastConfigSave = LastWindowSettings = InTrayMinimize = false;
    OnStartMaximize = true;
    TabSpaces = 4;
    EditorFont = QFont(kDefaultFontName, kDefaultFontSize);
    LastFiles.fill(QString());
}

}  // namespace

QString SettingsFilePath() {
    const QString programDir = kpFileSystem::ProgramDirectory();
    // The file name is appended to ProgramDirectory's result directly, with no separator added
    // here.
    if (os::IsWritableDirectory(programDir)) return programDir + QStringLiteral("Kestrapad.ini");
    const QString configDir =
        QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
        QStringLiteral("/kestrapad");
    // mkpath creates the folder with any missing parents, so a later write has a folder to create
    // the file in.
    QDir().mkpath(configDir);
    return FileNameFromQt(configDir) + QStringLiteral("/Kestrapad.ini");
}

void InitSettingsGlobals() {
    ResetValues();
    SettingsFile = std::make_unique<TIniFile>(SettingsFilePath());
}

void FreeSettingsGlobals() {
    SettingsFile.reset();
}

void ResetSettingsForTests(const QString& path) {
    ResetValues();
    SettingsFile = std::make_unique<TIniFile>(path);
}

void ReadSettings() {
    const TIniFile& ini = *SettingsFile;
    Zeilennummer = ini.ReadBool(kEditor, QStringLiteral("zeilennummer"), true);
    Zeilenmarker = ini.ReadBool(kEditor, QStringLiteral("zeilenmarker"), true);
    Lineal = ini.ReadBool(kEditor, QStringLiteral("lineal"), true);
    AutoHighlighter = ini.ReadBool(kEditor, QStringLiteral("autohighlighter"), true);
    WordWrap = ini.ReadBool(kEditor, QStringLiteral("wordwrap"), false);
    LastConfigSave = ini.ReadBool(kEditor, QStringLiteral("lastconfigsave"), false);
    LastWindowSettings = ini.ReadBool(kEditor, QStringLiteral("lastwindowsettings"), false);
    InTrayMinimize = ini.ReadBool(kAnwendung, QStringLiteral("intrayminimize"), false);
    OnStartMaximize = ini.ReadBool(kAnwendung, QStringLiteral("onstartmaximize"), true);
    // setFamily and setPointSize change the existing EditorFont, so other attributes set on it
    // stay.
    EditorFont.setFamily(ini.ReadString(kEditor, QStringLiteral("fontname"), kDefaultFontName));
    const int size = ini.ReadInteger(kEditor, QStringLiteral("fontsize"), kDefaultFontSize);
    // A size of 0 or below, like a missing or unreadable one, gives 10 points.
    EditorFont.setPointSize(size > 0 ? size : kDefaultFontSize);
    // The value is cut to 8 bits: 260 becomes 4 and -1 becomes 255.
    TabSpaces = std::uint8_t(ini.ReadInteger(kEditor, QStringLiteral("tabspaces"), 4));
    for (int place = 0; place < int(LastFiles.size()); ++place)
        LastFiles[place] = ini.ReadString(kLastFiles, RecentFileKey(place), QString());
}

QRect ReadWindowBounds() {
    const TIniFile& ini = *SettingsFile;
    // Each key falls back on its own, so a file with only some of them mixes saved values with the
    // 0, 0, 640, 480 defaults.
    return QRect(ini.ReadInteger(kEditor, QStringLiteral("lwsX"), 0),
                 ini.ReadInteger(kEditor, QStringLiteral("lwsY"), 0),
                 ini.ReadInteger(kEditor, QStringLiteral("lwsWidth"), 640),
                 ini.ReadInteger(kEditor, QStringLiteral("lwsHeight"), 480));
}

void WriteWindowBounds(const QRect& frame) {
    TIniFile& ini = *SettingsFile;
    ini.WriteInteger(kEditor, QStringLiteral("lwsX"), frame.x());
    ini.WriteInteger(kEditor, QStringLiteral("lwsY"), frame.y());
    ini.WriteInteger(kEditor, QStringLiteral("lwsWidth"), frame.width());
    ini.WriteInteger(kEditor, QStringLiteral("lwsHeight"), frame.height());
}

void WriteRecentFilesAndFont() {
    TIniFile& ini = *SettingsFile;
    // All five places are written, empty ones too, so a key left from a longer list is overwritten
    // with an empty value.
    for (int place = 0; place < int(LastFiles.size()); ++place)
        ini.WriteString(kLastFiles, RecentFileKey(place), StorableValue(LastFiles[place]));
    ini.WriteString(kEditor, QStringLiteral("fontname"), EditorFont.family());
    ini.WriteInteger(kEditor, QStringLiteral("fontsize"), EditorFont.pointSize());
}

void WriteOptionSettings(const std::function<void()>& switchTray) {
    TIniFile& ini = *SettingsFile;
    ini.WriteBool(kEditor, QStringLiteral("zeilennummer"), Zeilennummer);
    ini.WriteBool(kEditor, QStringLiteral("zeilenmarker"), Zeilenmarker);
    ini.WriteBool(kEditor, QStringLiteral("lineal"), Lineal);
    ini.WriteBool(kEditor, QStringLiteral("autohighlighter"), AutoHighlighter);
    ini.WriteBool(kEditor, QStringLiteral("wordwrap"), WordWrap);
    ini.WriteBool(kEditor, QStringLiteral("lastconfigsave"), LastConfigSave);
    ini.WriteBool(kEditor, QStringLiteral("lastwindowsettings"), LastWindowSettings);
    ini.WriteBool(kAnwendung, QStringLiteral("intrayminimize"), InTrayMinimize);
    // Writes run in order, so if a write at or before the tray key throws, switchTray does not
    // run. A failure after it leaves the tray already switched.
    switchTray();
    ini.WriteBool(kAnwendung, QStringLiteral("onstartmaximize"), OnStartMaximize);
    ini.WriteInteger(kEditor, QStringLiteral("tabspaces"), TabSpaces);
}
