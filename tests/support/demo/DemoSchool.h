#pragma once
// The demo school of examples/demo-school, loaded from a private copy (loading may touch the
// files it reads) with an empty timetable store over it; the copy is removed at the end.
#include "data/SchoolDataLoad.h"
#include "platform/ProgramFolder.h"
#include "timetable/TimetableModel.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace horalis::bench {

class DemoSchoolCopy {
public:
    DemoSchoolCopy() {
        char pattern[] = "/tmp/horalis-bench-XXXXXX";
        if (!::mkdtemp(pattern)) std::abort();
        folder_ = pattern;
        std::filesystem::copy(std::string(HORALIS_SOURCE_DIR) + "/examples/demo-school", folder_,
                              std::filesystem::copy_options::recursive);
        SetProgramFolder(folder_);
        LoadSchoolDataAndTables();
        ResetTimetableModel();
    }
    ~DemoSchoolCopy() {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    DemoSchoolCopy(const DemoSchoolCopy&) = delete;
    DemoSchoolCopy& operator=(const DemoSchoolCopy&) = delete;
    const std::string& Folder() const { return folder_; }

private:
    std::string folder_;
};

} // namespace horalis::bench
