#pragma once
// A private copy of the demo school as the program folder of the batch commands, which run
// in-process, each on stores it loads afresh as a new process would.
#include "cli/BatchCommands.h"
#include "cli/BatchSupport.h"

#include "data/ArrangementSettings.h"
#include "data/ConfigFiles.h"
#include "data/SchoolData.h"
#include "data/SchoolDataLoad.h"
#include "platform/Files.h"
#include "platform/ProgramFolder.h"
#include "tests/support/TestFolders.h"
#include "timetable/TimetableModel.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sstream>
#include <string>

namespace horalis::testing {

struct CommandResult {
    int code = -1;
    std::string out;
    std::string err;
};

using BatchCommand = int (*)(const BatchArguments&, std::ostream&, std::ostream&);

class BatchTest : public ::testing::Test {
protected:
    void SetUp() override {
        CopyDemoSchool(home.Path());
        SetProgramFolder(home.Path());
        SetProgressOnTerminal(false);
    }
    void TearDown() override {
        ClearTimetableStore();
        ReleaseSchoolData();
        ResetArrangementSettings();
        ResetConfigRecords();
        SetProgramFolder("");
    }

    static CommandResult Run(BatchCommand command, const BatchArguments& args) {
        std::ostringstream out, err;
        CommandResult result;
        result.code = command(args, out, err);
        result.out = out.str();
        result.err = err.str();
        return result;
    }

    // Every file below the program folder with its bytes.
    std::map<std::string, std::string> FolderContents() const { return FilesBelow(home.Path()); }

    std::string At(const std::string& name) const { return home / name; }

    testing::TempFolder home;
};

// The line of text that starts with prefix (without its line end); empty when none.
inline std::string LineStarting(const std::string& text, const std::string& prefix) {
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        if (line.rfind(prefix, 0) == 0) return line;
    }
    return {};
}

} // namespace horalis::testing
