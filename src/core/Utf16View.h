#pragma once
// The UTF-16 view of the editor buffer, for the code that works on UTF-16 text (the wide
// string transforms, dialogs, clipboard). The buffer may hold any bytes; every byte that is
// not part of a valid UTF-8 sequence (surrogate forms, overlong and truncated sequences
// included) appears in the view as U+DC00 + byte, and exactly U+DC80..U+DCFF turn back into
// their byte. So buffer -> view -> buffer gives back every byte string unchanged.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

QString BufferToUtf16(QByteArrayView buffer);

// Lone surrogates other than the escapes get their 3-byte form; everything else is UTF-8.
QByteArray Utf16ToBuffer(QStringView text);
