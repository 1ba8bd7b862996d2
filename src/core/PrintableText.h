#pragma once
// The text that goes on paper: the buffer through its UTF-16 view, with every byte that is
// not valid UTF-8 shown as its hexadecimal value in angle brackets ("<E9>"), so a reader of
// the page sees that the byte is there and which it is.

#include <QByteArray>
#include <QByteArrayView>

// Valid UTF-8 that a page can show, with the same line breaks as the buffer.
QByteArray PrintableText(QByteArrayView buffer);
