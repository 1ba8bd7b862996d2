#pragma once
// File-system helpers of the utility library: class methods only, never instantiated.

#include <QString>

class kpFileSystem {
  public:
    kpFileSystem() = delete;

    // Directory of the program file, with a trailing '/'.
    static QString ProgramDirectory();
    // Full path of the program file ('/' separators).
    static QString ProgramFileName();
};
