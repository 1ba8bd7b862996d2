#pragma once
// The settings file: an INI file read and written key by key as the Windows profile
// functions do. Nothing is cached: every read reads the file, every write replaces the
// file at once. A missing file, section or key, or an unusable value, gives the default.

#include <QString>

class TIniFile {
  public:
    // Does not touch the disk; the file need not exist.
    explicit TIniFile(QString path);

    const QString& FileName() const { return path_; }

    // The value without surrounding blanks and one pair of enclosing quotes, at most 2047
    // characters; def (without trailing blanks) when the key is missing.
    QString ReadString(const QString& section, const QString& key, const QString& def) const;
    // Decimal, or hexadecimal after "$" or "0x"; def for anything else.
    int ReadInteger(const QString& section, const QString& key, int def) const;
    // Any number but 0 is on.
    bool ReadBool(const QString& section, const QString& key, bool def) const;

    // Each write goes to disk at once; a refused write throws EPlatformError
    // "In <path> kann nicht geschrieben werden".
    void WriteString(const QString& section, const QString& key, const QString& value);
    void WriteInteger(const QString& section, const QString& key, int value);
    void WriteBool(const QString& section, const QString& key, bool value);

  private:
    // The file holds text in the system's ANSI code page.
    static QByteArray ToAnsi(const QString& text);
    static QString FromAnsi(QByteArrayView bytes);

    QString path_;
};
