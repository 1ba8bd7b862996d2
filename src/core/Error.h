#pragma once
// The one error type of the program. Platform operations throw it with the German
// message the user is to see; the command dispatcher catches it at the event loop
// and shows the message with the application title.

#include <QString>
#include <exception>

class EPlatformError : public std::exception {
  public:
    explicit EPlatformError(QString message)
        : message_(std::move(message)), utf8_(message_.toUtf8()) {}
    const QString& Message() const noexcept { return message_; }
    const char* what() const noexcept override { return utf8_.constData(); }

  private:
    QString message_;
    QByteArray utf8_;
};
