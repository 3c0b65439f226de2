/*
 * Tests copying the demo school from the source tree into a program folder. An empty temporary
 * folder has no school, and after CopyExampleSchool succeeds it has one, with the four named data
 * files matching the example byte for byte. With every file write failing with ENOSPC, the copy
 * returns false, its failed text holds a path under the target Data folder, and the folder still
 * counts as having no school.
 */
#include "data/ExampleSchool.h"

#include "platform/FaultSeam.h"
#include "platform/Files.h"
#include "tests/support/TestFolders.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

namespace horalis {
namespace {

const std::string kExample = std::string(HORALIS_SOURCE_DIR) + "/examples/demo-school";

TEST(ExampleSchool, AFolderWithoutClassesHasNoSchoolAndGetsTheExampleByteForByte) {
    testing::TempFolder home;
    EXPECT_TRUE(ProgramFolderHasNoSchool(home.Path()));
    std::string failed;
    ASSERT_TRUE(CopyExampleSchool(kExample, home.Path(), failed)) << failed;
    EXPECT_FALSE(ProgramFolderHasNoSchool(home.Path()));
    for (const char* name : {"Classes.csv", "Subjects.csv", "Teachers.csv", "Rooms.csv"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(ReadWholeFile(home.Path() + "/Data/" + name),
                  ReadWholeFile(kExample + "/Data/" + name));
    }
}

TEST(ExampleSchool, AFailedCopyNamesTheFile) {
    testing::TempFolder home;
    ASSERT_TRUE(MakeFolders(home.Path() + "/Data"));
    InjectFileFault(FileFault::Every, ENOSPC);
    std::string failed;
    EXPECT_FALSE(CopyExampleSchool(kExample, home.Path(), failed));
    // Faults are switched off before the checks, so the folder test reads files normally.
    InjectFileFault(FileFault::Off, 0);
    EXPECT_NE(failed.find(home.Path() + "/Data/"), std::string::npos) << failed;
    EXPECT_TRUE(ProgramFolderHasNoSchool(home.Path()));
}

} // namespace
} // namespace horalis
