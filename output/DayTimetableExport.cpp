#include "output/DayTimetableExport.h"

#include "data/AfternoonStart.h"
#include "data/SchoolData.h"
#include "output/TimetableCellText.h"
#include "platform/Codec1251.h"
#include "platform/Files.h"
#include "timetable/TimetableFiles.h"
#include "timetable/TimetableModel.h"

#include <algorithm>
#include <vector>

namespace horalis {

namespace {

// The class timetables of one shift, in the order of the class table.
std::vector<const ClassTimetable*> ShiftTimetables(bool afternoon) {
    std::vector<const ClassTimetable*> records;
    for (const ClassRecord& row : Data().classes) {
        if ((row.shift != 0) != afternoon) continue;
        if (const ClassTimetable* record = FindClassTimetable(row.id)) records.push_back(record);
    }
    return records;
}

// From the earliest first period to the latest end period of the shift's lessons. Empty days
// are left out: their bounds of 0 would stretch every shift back to period 0.
void ShiftBounds(const std::vector<const ClassTimetable*>& records, int& first, int& end) {
    first = kPeriods;
    end = 0;
    const int days = WeekDays();
    for (const ClassTimetable* record : records) {
        for (int day = 0; day < days; ++day) {
            int dayFirst = 0;
            int dayEnd = 0;
            FindDayBounds(*record, 0, day, dayFirst, dayEnd);
            if (dayEnd == 0) continue;
            first = std::min(first, dayFirst);
            end = std::max(end, dayEnd);
        }
    }
    if (end == 0) first = 0;
}

// The full names of the parts from part 0 to the last occupied one, one per line (LF), quoted
// when there is more than one line; an inner quotation mark is doubled so that the spreadsheet
// reads the field whole.
std::string LessonText(const LessonSlot& slot) {
    if (!IsOccupied(slot)) return {};
    const int parts = OccupiedParts(slot);
    std::string text;
    for (int part = 0; part < parts; ++part) {
        if (part > 0) text += '\n';
        text += SubjectText(slot.subject[part], true);
    }
    if (parts == 1) return text;
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + "\"";
}

void WriteShift(std::string& out, const std::vector<const ClassTimetable*>& records,
                bool afternoon) {
    int first = 0;
    int end = 0;
    ShiftBounds(records, first, end);
    const int start = AfternoonStartPeriod();
    const int days = WeekDays();
    for (int day = 0; day < days; ++day) {
        out += "\r\n;" + DayName(day) + "\r\n";
        for (int period = first; period < end; ++period) {
            out += ";" + std::to_string(afternoon ? period - start + 1 : period);
        }
        out += "\r\n";
        for (const ClassTimetable* record : records) {
            out += ClassText(record->classId);
            for (int period = first; period < end; ++period) {
                out += ";" + LessonText(record->slots[day][period]);
            }
            out += "\r\n";
        }
    }
}

} // namespace

std::string DayTimetableCsvBytes() {
    static const std::string morningTitle = Utf8ToCp1251("Сутрин");
    static const std::string afternoonTitle = Utf8ToCp1251("Следобед");
    const std::vector<const ClassTimetable*> morning = ShiftTimetables(false);
    const std::vector<const ClassTimetable*> afternoon = ShiftTimetables(true);
    const bool both = !morning.empty() && !afternoon.empty();
    std::string out;
    if (!morning.empty()) {
        if (both) out += ";" + morningTitle + "\r\n";
        WriteShift(out, morning, false);
    }
    if (!afternoon.empty()) {
        if (both) out += "\r\n;" + afternoonTitle + "\r\n";
        WriteShift(out, afternoon, true);
    }
    return out;
}

WriteResult WriteDayTimetableCsv(const std::string& path) {
    return WriteFileAtomically(path, DayTimetableCsvBytes());
}

WriteResult ExportDayTimetableCsv(const std::string& path) {
    LoadTimetable(FinalTimetable, true);
    return WriteDayTimetableCsv(path);
}

} // namespace horalis
