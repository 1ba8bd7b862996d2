#pragma once
// Where the running program file lives.

#include <QString>

namespace os {

// Full path of the running program file with '/' separators; empty when the system
// cannot tell.
QString ProgramFileName();

}  // namespace os
