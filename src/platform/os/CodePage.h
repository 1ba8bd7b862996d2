#pragma once
// The ANSI code page: how the program's 8-bit strings (file names, settings values, text
// files saved as ANSI) map to Unicode. It is the character set of the user's locale, or the
// one named by the environment variable KESTRAPAD_CODEPAGE (an iconv name such as CP1252);
// an ASCII locale (C, POSIX) counts as UTF-8.
//
// - UTF-8: bytes pass through unchanged, also bytes that are not valid UTF-8.
// - Other code pages: a byte that is no character (undefined in a single-byte code page,
//   refused by the system's converter in the others, such as EUC-JP or GBK) is kept as that
//   byte and written back as itself. Characters the code page cannot represent are written
//   as its '?'.
//
// A kept byte is, in UTF-16, U+DC00 + byte. In UTF-8 text it is the plain byte where that
// byte is not valid UTF-8 by itself, as the editor buffer holds such bytes; where plain
// bytes would spell a character (refused C3 A0 would read as U+00E0) or a surrogate form,
// it is the 3-byte form of U+DC00 + byte instead, which no character has. Writing takes both
// forms back to the byte.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <memory>

struct TSingleByteTables;

class TCodePage {
  public:
    // The code page of this process, decided on first use from FromEnvironment().
    static const TCodePage& Current();
    // KESTRAPAD_CODEPAGE when set, else the locale's character set, read now.
    static TCodePage FromEnvironment();
    // The code page the converter knows by this name. A name the converter does not know,
    // or of a code page in which ASCII text is not itself (UTF-16, UTF-32), gives UTF-8, the
    // one choice that loses no byte; Name() then says "UTF-8".
    static TCodePage FromName(const QByteArray& iconvName);

    bool IsUtf8() const { return kind_ == TKind::Utf8; }
    bool IsSingleByte() const { return kind_ == TKind::SingleByte; }
    QByteArray Name() const { return name_; }

    // 8-bit strings and UTF-16 (file names, settings values). In UTF-8 these follow the
    // UTF-16 view of the editor buffer, so a byte that is not valid UTF-8 survives the
    // round trip as U+DC00 + byte.
    QString ToUnicode(QByteArrayView ansi) const;
    QByteArray FromUnicode(QStringView text) const;

    // 8-bit text and the editor's UTF-8 buffer (text files). From the buffer, a byte that is
    // not valid UTF-8 is written as that byte, and outside UTF-8 the 3-byte form of
    // U+DC00 + byte as that byte and of any other lone surrogate as '?'.
    QByteArray ToUtf8(QByteArrayView ansi) const;
    QByteArray FromUtf8(QByteArrayView utf8) const;

  private:
    enum class TKind { Utf8, SingleByte, MultiByte };
    TCodePage(TKind kind, QByteArray name, std::shared_ptr<const TSingleByteTables> tables);

    TKind kind_;
    QByteArray name_;
    std::shared_ptr<const TSingleByteTables> tables_;  // single-byte code pages only
};

// File names. The file system holds them as 8-bit strings in the ANSI code page; the
// program holds them as that code page's Unicode form. Every name that comes in from the
// outside (arguments, the handoff slot, drops, dialogs) enters through FileNameFromBytes
// or FileNameFromQt, and every call into the file system leaves through FileNameToBytes,
// so any byte string names the same file after the round trip, as do the settings file's
// values, which pass the same code page.
QString FileNameFromBytes(QByteArrayView name);
QByteArray FileNameToBytes(QStringView name);
// A name as Qt reports it (file dialogs, the desktop's folders); bytes Qt could not
// decode are lost before they reach us.
QString FileNameFromQt(const QString& name);
