#pragma once
// The program's settings: the INI file object and the values that mirror it in memory.

#include <QFont>
#include <QRect>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>

class TIniFile;

extern std::unique_ptr<TIniFile> SettingsFile;
extern QFont EditorFont;
extern std::array<QString, 5> LastFiles;

extern bool Zeilennummer;
extern bool Zeilenmarker;
extern bool Lineal;
extern bool AutoHighlighter;
extern bool WordWrap;
extern bool LastConfigSave;
extern bool LastWindowSettings;
extern bool InTrayMinimize;
extern bool OnStartMaximize;
extern std::uint8_t TabSpaces;

// Globals initialisation: the settings file object on its path and the shared font.
void InitSettingsGlobals();
void FreeSettingsGlobals();
// The settings file path, decided once: beside the program, or the user's config folder
// when the program's folder cannot be written.
QString SettingsFilePath();

// Start: every key of the table up to the recent files, in table order.
void ReadSettings();
// Saved window bounds (left, top, width, height), read only when they are to be applied.
QRect ReadWindowBounds();

// Close: the window's outer bounds. Destroy: recent files, then the font.
void WriteWindowBounds(const QRect& frame);
void WriteRecentFilesAndFont();
// Options confirmed: every value the dialog shows, in its fixed order; switchTray runs
// between the tray setting and the start-up setting. A refused write stops at that key.
void WriteOptionSettings(const std::function<void()>& switchTray);

// Tests: defaults in memory and a settings file at `path`.
void ResetSettingsForTests(const QString& path);
