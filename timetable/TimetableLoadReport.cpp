/*
 * Builds the file names kept beside a timetable file and the warning lines shown after a load that
 * lost something. Both name functions go through BesideTimetable, which joins the data folder with
 * "Horalis", the kind number and an extension. The warning picks one of three explanations, then
 * ends with where the backup copy will go.
 */
#include "timetable/TimetableLoadReport.h"

#include "platform/Codec1251.h"
#include "platform/ProgramFolder.h"

namespace horalis {

namespace {

// For kind 2 and ".bak" the result is Horalis2.bak in the data folder.
std::string BesideTimetable(int kind, const char* extension) {
    return JoinPath(DataFolder(), "Horalis" + std::to_string(kind) + extension);
}

// Turns UTF-8 text into the Windows-1251 form that the warning lines are returned in.
std::string W(const std::string& utf8) {
    return Utf8ToCp1251(utf8);
}

} // namespace

std::string TimetableBackupName(int kind) {
    return BesideTimetable(kind, ".bak");
}

std::string TimetableOldLayoutName(int kind) {
    return BesideTimetable(kind, ".old");
}

std::vector<std::string> TimetableLoadWarning(const TimetableLoadReport& report) {
    if (!report.LostSomething()) return {};
    std::vector<std::string> lines;
    // A file that is too large outranks a foreign layout. Only when neither holds are the lost
    // counts reported.
    if (report.file == FileReadStatus::TooLarge) {
        lines.push_back(W("Файлът на разписанието е твърде голям и не е прочетен:"));
        lines.push_back(report.path);
    } else if (report.foreignLayout) {
        lines.push_back(W("Файлът на разписанието не е във формат, който програмата чете:"));
        lines.push_back(report.path);
    } else {
        lines.push_back(W("Данните не обясняват " + std::to_string(report.lessonsAffected) +
                          " урока от разписанието " + report.path + "."));
        lines.push_back(W("Липсват: паралелки " + std::to_string(report.droppedClasses) +
                          ", изгубени уроци " + std::to_string(report.lessonsDropped) +
                          ", учители " + std::to_string(report.teachersCleared) +
                          ", кабинети " + std::to_string(report.roomsCleared) + "."));
    }
    // These two closing lines are added in every branch, since each cause leaves the file kept
    // until the first save.
    lines.push_back(W("Файлът остава непроменен; преди първия запис ще бъде копиран в"));
    lines.push_back(TimetableBackupName(report.kind) + ".");
    return lines;
}

} // namespace horalis
