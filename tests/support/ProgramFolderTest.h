#pragma once
// A test in a program folder of its own: a fresh folder under /tmp becomes the program folder
// for the test (with an empty "Data" folder when the fixture asks for one) and goes afterwards.
// Derived fixtures fill and empty the stores they use; they call SetUp through
// ASSERT_NO_FATAL_FAILURE so that nothing runs against another folder when this one failed.
#include "platform/Files.h"
#include "platform/ProgramFolder.h"
#include "tests/support/TestFolders.h"

#include <gtest/gtest.h>

#include <string>

namespace horalis::testing {

class ProgramFolderTest : public ::testing::Test {
protected:
    explicit ProgramFolderTest(const std::string& prefix = "horalis-test",
                               bool withDataFolder = false)
        : temp_(prefix), withDataFolder_(withDataFolder) {}

    void SetUp() override {
        ASSERT_FALSE(folder_.empty()) << "no temporary folder";
        SetProgramFolder(folder_);
        if (withDataFolder_) {
            ASSERT_TRUE(MakeFolders(DataFolder()));
        }
    }
    void TearDown() override { SetProgramFolder(""); }

private:
    TempFolder temp_;
    bool withDataFolder_;

protected:
    const std::string folder_ = temp_.Path();
};

} // namespace horalis::testing
