/*
 * Turns the buffer's UTF-16 view back into UTF-8, writing each escaped byte as two upper-case hex
 * digits in angle brackets.
 */
#include "core/PrintableText.h"

#include <QString>

#include "core/Utf16View.h"

namespace {

constexpr char16_t kFirstEscape = 0xDC80;
constexpr char16_t kLastEscape = 0xDCFF;

}  // namespace

QByteArray PrintableText(QByteArrayView buffer) {
    const QString view = BufferToUtf16(buffer);
    QString printable;
    printable.reserve(view.size());
    for (const QChar c : view) {
        // U+DCE9 gives 0xE9, written "<E9>".
        if (c.unicode() >= kFirstEscape && c.unicode() <= kLastEscape)
            printable +=
                QStringLiteral("<%1>").arg(c.unicode() - 0xDC00, 2, 16, QLatin1Char('0')).toUpper();
        else
            printable += c;
    }
    return printable.toUtf8();
}
