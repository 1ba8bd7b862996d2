#pragma once
// Permission checks for tests. Root passes every permission check, so when the tests run as
// root the checks run in a child process as the user "nobody", on files handed to that user.

#include <QByteArray>
#include <QFile>
#include <QString>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <optional>

namespace testing_unprivileged {

constexpr uid_t kNobody = 65534;

// Gives path to the unprivileged user with the given mode.
inline void HandOver(const QString& path, mode_t mode) {
    const QByteArray name = QFile::encodeName(path);
    if (geteuid() == 0) {
        const int ignored = ::chown(name.constData(), kNobody, kNobody);
        (void)ignored;
    }
    ::chmod(name.constData(), mode);
}

// check's result as seen by an unprivileged user; nothing when no such user can be had.
inline std::optional<bool> AsUnprivilegedUser(const std::function<bool()>& check) {
    if (geteuid() != 0) return check();
    const pid_t child = ::fork();
    if (child == 0) {
        if (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) ::_exit(77);
        ::_exit(check() ? 0 : 1);
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return std::nullopt;
    if (WEXITSTATUS(status) == 77) return std::nullopt;
    return WEXITSTATUS(status) == 0;
}

}  // namespace testing_unprivileged
