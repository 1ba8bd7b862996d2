/*
 * ProgramFileName forwards to the os layer; ProgramDirectory cuts that path after its last '/'.
 */
#include "kpcl/kpcl_FileSystem.h"

#include "platform/os/ProgramPath.h"

QString kpFileSystem::ProgramDirectory() {
    const QString fileName = ProgramFileName();
    return fileName.left(fileName.lastIndexOf(u'/') + 1);
}

QString kpFileSystem::ProgramFileName() {
    return os::ProgramFileName();
}
