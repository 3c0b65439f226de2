/*
 * Runs the summary batch command against a copy of the demo school in a fresh temporary folder
 * that serves as the program folder. Report and error text go to separate string streams, so each
 * test can check exact report lines, the exit code and whether anything was written as an error.
 * TearDown clears the program folder afterwards.
 */
#include "cli/BatchCommands.h"

#include "data/SchoolData.h"
#include "platform/ProgramFolder.h"
#include "tests/support/TestFolders.h"

#include <gtest/gtest.h>
#include <sstream>

namespace horalis {
namespace {

class SummaryCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        testing::CopyDemoSchool(home.Path());
        SetProgramFolder(home.Path());
    }
    void TearDown() override { SetProgramFolder(""); }
    testing::TempFolder home;
};

TEST_F(SummaryCommandTest, PrintsTheCountsOfTheDemoSchool) {
    std::ostringstream out, err;
    ASSERT_EQ(RunSummaryCommand({}, out, err), 0);
    const std::string text = out.str();
    EXPECT_NE(text.find("Classes:              24 (16 morning, 8 afternoon)"), std::string::npos)
        << text;
    EXPECT_NE(text.find("Weekly class hours:   680"), std::string::npos) << text;
    EXPECT_TRUE(err.str().empty());
}

TEST_F(SummaryCommandTest, RefusesAnUnexpectedArgument) {
    std::ostringstream out, err;
    // Exit code 2 marks a refused argument, and the error text must name it.
    EXPECT_EQ(RunSummaryCommand({"--bogus"}, out, err), 2);
    EXPECT_NE(err.str().find("--bogus"), std::string::npos);
}

} // namespace
} // namespace horalis
