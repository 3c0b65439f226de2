/*
 * Decides whether a timetable command may run. The class and teacher tables count only when they
 * have rows and their file read without a recorded problem; a refusal returns two message lines.
 */
#include "data/CommandGuards.h"

#include "data/DataFiles.h"
#include "data/SchoolData.h"
#include "platform/Codec1251.h"

namespace horalis {

std::vector<std::string> CommandRefusal(CommandNeeds needs) {
    const SchoolData& data = Data();
    const bool classes =
        !data.classes.Empty() && !DataFileHadProblem(DataFilePath(DataFile::Classes));
    const bool teachers =
        !data.teachers.Empty() && !DataFileHadProblem(DataFilePath(DataFile::Teachers));
    if (needs == CommandNeeds::TeachersAndClasses && !(classes && teachers)) {
        return {Utf8ToCp1251("Няма въведени учители и паралелки."),
                Utf8ToCp1251("Командата изисква учители и паралелки.")};
    }
    // Also reached with TeachersAndClasses once both checks passed, when classes is true and the
    // result is empty; with Classes needs, teachers are never consulted.
    if (!classes) {
        return {Utf8ToCp1251("Няма въведени паралелки."),
                Utf8ToCp1251("Командата изисква поне една паралелка.")};
    }
    return {};
}

} // namespace horalis
