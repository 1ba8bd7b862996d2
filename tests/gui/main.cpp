#include <gtest/gtest.h>
#include <QApplication>

namespace {
// The offscreen platform warns about window hints and requests it ignores; nothing a test
// must see.
void QuietMessages(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (text.contains(QStringLiteral("propagateSizeHints")) ||
        text.contains(QStringLiteral("does not support raise()")))
        return;
    qt_message_output(type, context, text);
}
}  // namespace

int main(int argc, char** argv) {
    qInstallMessageHandler(QuietMessages);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("KESTRAPAD_CODEPAGE", "UTF-8");  // files in tests are read as the desktop's UTF-8
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
