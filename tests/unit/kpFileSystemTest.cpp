/*
 * Checks that kpFileSystem reports this test binary's absolute, executable path and its directory.
 */
#include "kpcl/kpcl_FileSystem.h"

#include <gtest/gtest.h>
#include <QFileInfo>

TEST(kpFileSystem, NamesThisProgramAndItsDirectory) {
    const QString fileName = kpFileSystem::ProgramFileName();
    const QString directory = kpFileSystem::ProgramDirectory();

    EXPECT_TRUE(QFileInfo(fileName).isAbsolute());
    EXPECT_TRUE(QFileInfo(fileName).isExecutable());
    EXPECT_EQ(QFileInfo(fileName).fileName(), "unit_tests");
    EXPECT_TRUE(directory.endsWith(u'/'));
    // The directory ends in a slash, so adding the binary's name must rebuild the full path
    // exactly.
    EXPECT_EQ(directory + "unit_tests", fileName);
}
