#pragma once
// The demo school an installation ships (share/horalis/examples/demo-school beside the
// installed program), offered at the first start of a program folder with no school data.
#include <string>

namespace horalis {

// The installed demo school's folder, "" when the program was not installed with one.
std::string InstalledExampleSchool();

// True when the program folder holds no school yet: its "Data" folder has no classes file.
bool ProgramFolderHasNoSchool(const std::string& programFolder);

// Copies the example's "Data" files into the program folder's "Data" folder (created), each
// file atomically. False at the first file that fails, named in failedPath, with errno set.
bool CopyExampleSchool(const std::string& example, const std::string& programFolder,
                       std::string& failedPath);

} // namespace horalis
