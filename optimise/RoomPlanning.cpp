/*
 * Plans the rooms end to end and returns the shortage count with the outcome of the writes. It
 * recreates the arrangement log with its heading, loads the final timetable, and runs
 * DistributeRooms with a report only when the log is open. It then forces UseRooms on, saving the
 * settings when needed, and saves the timetable. TakeRoomShortageReport later reads the log and
 * deletes it.
 */
#include "optimise/RoomPlanning.h"

#include "data/ArrangementLog.h"
#include "data/ArrangementSettings.h"
#include "optimise/RoomDistribution.h"
#include "platform/Codec1251.h"
#include "platform/Files.h"
#include "timetable/TimetableFiles.h"
#include "timetable/TimetableRecords.h"

namespace horalis {

RoomPlan PlanRooms() {
    RoomPlan plan;
    plan.written = ArrangementLog::Create();
    if (plan.written) plan.written = ArrangementLog::Append(RoomPlanMessages().reportHeading);
    // Fixed here, before the later writes reuse written, so a failed heading keeps the report off
    // for the whole run.
    const bool logOpen = static_cast<bool>(plan.written);
    const bool roomsWereOff = !Settings().UseRooms;
    LoadTimetable(FinalTimetable, false);
    std::string report;
    plan.shortage = DistributeRooms(logOpen ? &report : nullptr);
    if (logOpen) plan.written = ArrangementLog::Append(report); // an empty report writes nothing
    // Loading may have switched the setting too: the file must say on afterwards.
    if (roomsWereOff || !Settings().UseRooms) {
        Settings().UseRooms = 1;
        plan.written &= SaveArrangementSettings();
    }
    plan.written &= SaveCurrentTimetable();
    return plan;
}

std::string TakeRoomShortageReport() {
    const std::string path = ArrangementLog::Path();
    // A missing or unreadable log gives an empty report through value_or.
    std::string text = ReadWholeFile(path).value_or(std::string());
    // A log that cannot be deleted only stays in the program folder; the next run recreates it.
    (void)DeleteFileRetrying(path);
    return text;
}

const RoomPlanTexts& RoomPlanMessages() {
    // Built once on first use, so the encoding conversions run a single time.
    static const RoomPlanTexts texts = {
        Utf8ToCp1251("\r\n Недостиг на кабинети\r\n"),
        {Utf8ToCp1251("Часовете вече са планирани в съответните кабинети."),
         Utf8ToCp1251("Искате ли да ги препланираме?")},
        {Utf8ToCp1251("Часовете ще бъдат планирани в съответните кабинети."),
         Utf8ToCp1251("Искате ли да продължите?")},
        {Utf8ToCp1251("Планирането на часовете е неуспешно."),
         Utf8ToCp1251("Има недостиг на кабинети.")},
        {Utf8ToCp1251("Часовете са планирани успешно"), Utf8ToCp1251("в съответните кабинети.")},
        Utf8ToCp1251(" Резултати"),
    };
    return texts;
}

} // namespace horalis
