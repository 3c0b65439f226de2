#pragma once
// The room distribution command's work and texts. The main window asks first, runs PlanRooms,
// and then shows the outcome: with a shortage the error box and the report in the results
// window, otherwise the information box. It runs on the user-interface thread while the
// optimisation worker is paused.
#include "platform/WriteResult.h"

#include <string>

namespace horalis {

// Creates the arrangement log anew with the heading "\r\n Недостиг на кабинети\r\n" (without a
// log the run goes on unreported), loads the final timetable unless it is loaded, distributes
// the rooms with the shortage lines going to the log, switches UseRooms on (saving
// "Horalis.cfg" when it was off) and saves the timetable. The rooms stay distributed in memory
// when a file could not be written.
struct [[nodiscard]] RoomPlan {
    int shortage = 0;    // lesson parts left without a room
    WriteResult written; // the first failed write: the log, "Horalis.cfg" or the final timetable
};
RoomPlan PlanRooms();

// The text of the arrangement log, which is then deleted: the report is only ever seen in the
// results window, and no log stays in the program folder. Empty when there is no log.
std::string TakeRoomShortageReport();

// The command's texts in Windows-1251; each message has two lines.
struct RoomPlanTexts {
    std::string reportHeading;     // "\r\n Недостиг на кабинети\r\n"
    std::string replanQuestion[2]; // when UseRooms is on: the lessons are planned already
    std::string planQuestion[2];   // when it is off
    std::string failure[2];        // error box after a shortage
    std::string success[2];        // information box
    std::string resultsCaption;    // " Резултати"
};
const RoomPlanTexts& RoomPlanMessages();

} // namespace horalis
