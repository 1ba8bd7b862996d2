#pragma once
// The ANSI code page: how the program's 8-bit strings (file names, settings values, text
// files saved as ANSI) map to Unicode. It is the character set of the user's locale, or the
// one named by the environment variable KESTRAPAD_CODEPAGE (an iconv name such as CP1252);
// an ASCII locale (C, POSIX) counts as UTF-8.
//
// - UTF-8: bytes pass through unchanged, also bytes that are not valid UTF-8.
// - Single-byte code pages: every byte is mapped; a byte the code page leaves undefined
//   stands for U+0000 + byte, as Windows maps 0x81 of CP1252 to U+0081. Characters the code
//   page cannot represent are written as its '?'.
// - Other code pages (EUC-JP, GBK, ...): the system's converter; a byte sequence it refuses
//   is kept as raw bytes, a character it cannot represent becomes '?'.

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
    // The code page the converter knows by this name. A name the converter does not know
    // gives UTF-8, the one choice that loses no byte; Name() then says "UTF-8".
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
    // not valid UTF-8 is written as that byte and a lone surrogate's 3-byte form as '?'.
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
