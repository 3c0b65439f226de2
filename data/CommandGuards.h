#pragma once
// What the commands that work on the timetable need in the school data, shared by the main
// window and horalis-batch: a command refused here does nothing but show the message.
#include <string>
#include <vector>

namespace horalis {

enum class CommandNeeds {
    Classes,            // the editors, the arrangement, the room distribution, the export
    TeachersAndClasses, // the two optimisations
};

// Empty when the school data allow the command; otherwise the lines of the message that
// refuses it (Windows-1251). The class table counts as empty when Classes.csv could not be read.
std::vector<std::string> CommandRefusal(CommandNeeds needs);

} // namespace horalis
