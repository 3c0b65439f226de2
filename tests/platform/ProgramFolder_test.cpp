/*
 * Tests how the program folder is chosen. First comes the pure rule over its sources, then the
 * process-wide functions that read HORALIS_HOME, an explicit override and the executable's folder.
 * `SavedVariable` restores HORALIS_HOME after each fixture test, and the fixture clears the
 * override. As a result, changes to the environment and to the process-wide setting stay inside
 * one test.
 */
#include "platform/ProgramFolder.h"

#include "platform/Files.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <optional>
#include <unistd.h>

namespace horalis {
namespace {

// Keeps an environment variable as it was before the test.
class SavedVariable {
public:
    // An empty `value_` records that the variable was unset, so the destructor unsets it instead
    // of setting an empty string.
    explicit SavedVariable(const char* name) : name_(name) {
        if (const char* value = std::getenv(name)) value_ = value;
    }
    ~SavedVariable() {
        if (value_)
            ::setenv(name_, value_->c_str(), 1);
        else
            ::unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> value_;
};

class ProgramFolderTest : public ::testing::Test {
protected:
    // Runs before the members are destroyed, so the override is cleared before HORALIS_HOME is
    // restored.
    ~ProgramFolderTest() override { SetProgramFolder(""); }
    SavedVariable home_{"HORALIS_HOME"};
};

// By position: a non-empty first source wins with trailing slashes trimmed. Failing that, a true
// flag picks the second. Otherwise an absolute fourth source gets `/Horalis` appended. Otherwise
// the fifth gets `/.local/share/Horalis`.
TEST(ChooseProgramFolder, FollowsTheRuleInOrder) {
    const struct {
        ProgramFolderSources sources;
        const char* folder;
    } cases[] = {
        {{"/srv/school", "/opt/horalis", true, "/x", "/home/u"}, "/srv/school"},
        {{"/srv/school//", "/opt/horalis", true, "", ""}, "/srv/school"},
        {{"", "/opt/horalis", true, "/x", "/home/u"}, "/opt/horalis"},
        {{"", "/opt/horalis", false, "/home/u/data", "/home/u"}, "/home/u/data/Horalis"},
        {{"", "/opt/horalis", false, "/home/u/data/", "/home/u"}, "/home/u/data/Horalis"},
        {{"", "/opt/horalis", false, "", "/home/u"}, "/home/u/.local/share/Horalis"},
        {{"", "/opt/horalis", false, "", "/home/u/"}, "/home/u/.local/share/Horalis"},
        // a relative XDG_DATA_HOME is not valid and is ignored
        {{"", "/opt/horalis", false, "data", "/home/u"}, "/home/u/.local/share/Horalis"},
    };
    // Streams the expected folder so a failing case is identifiable.
    for (const auto& c : cases) EXPECT_EQ(ChooseProgramFolder(c.sources), c.folder) << c.folder;
}

TEST_F(ProgramFolderTest, HoralisHomeWinsWhenSet) {
    ::setenv("HORALIS_HOME", "/srv/school/", 1);
    // The trailing slash is trimmed, and the data folder is the program folder plus `/Data`.
    EXPECT_EQ(ProgramFolder(), "/srv/school");
    EXPECT_EQ(DataFolder(), "/srv/school/Data");
}

TEST_F(ProgramFolderTest, SetProgramFolderWinsOverTheEnvironmentUntilCleared) {
    ::setenv("HORALIS_HOME", "/srv/school", 1);
    SetProgramFolder("/work/demo/");
    EXPECT_EQ(ProgramFolder(), "/work/demo");
    EXPECT_EQ(DataFolder(), "/work/demo/Data");
    // An empty string clears the override, so the environment decides again.
    SetProgramFolder("");
    EXPECT_EQ(ProgramFolder(), "/srv/school");
}

TEST_F(ProgramFolderTest, WithoutSettingsAWritableExecutableFolderIsTheProgramFolder) {
    ::unsetenv("HORALIS_HOME");
    const std::string executable = ExecutableFolder();
    if (::access(executable.c_str(), W_OK) != 0)
        GTEST_SKIP() << "the test program's folder is not writable here";
    EXPECT_EQ(ProgramFolder(), executable);
}

TEST(ExecutableFolder, IsTheFolderOfTheTestProgram) {
    char expected[PATH_MAX];
    // `realpath` resolves links, so the comparison uses the canonical form of the build's test
    // folder.
    ASSERT_NE(::realpath(HORALIS_BINARY_DIR "/tests/platform", expected), nullptr);
    EXPECT_EQ(ExecutableFolder(), expected);
}

} // namespace
} // namespace horalis
