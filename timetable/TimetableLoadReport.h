#pragma once
// What loading a timetable file found: how much of it the school data could not account for,
// whether it was of the older layout, and whether it could be read at all. A file that lost
// anything to the cleaning is kept as it was until the first save, which keeps a copy of it
// first ("Horalis2.bak" beside it).
#include "platform/Files.h"

#include <cstdint>
#include <string>
#include <vector>

namespace horalis {

struct TimetableLoadReport {
    int kind = 0;
    std::string path;
    FileReadStatus file = FileReadStatus::Missing;
    uint64_t size = 0;
    bool oldLayout = false;        // converted from the older layout (in memory at least)
    bool oldLayoutOnDisk = false;  // and rewritten, the original kept as "HoralisN.old"
    bool foreignLayout = false;    // neither layout (or an implausible older one): not loaded
    int droppedClasses = 0;        // records of classes that are not in the class table
    int lessonsAffected = 0;       // lessons that lost a class, subject, teacher or room
    int lessonsDropped = 0;        // of them, lessons gone whole (class or subject unknown)
    int teachersCleared = 0;       // lesson parts whose teacher is not in the teacher table
    int roomsCleared = 0;          // lesson parts whose room is not in the room table

    // The file holds lessons that this load does not: it must be kept before it is replaced.
    bool LostSomething() const {
        return lessonsAffected != 0 || droppedClasses != 0 || foreignLayout ||
               file == FileReadStatus::TooLarge;
    }
};

// "Horalis1.bak" / "Horalis2.bak" and "Horalis1.old" / "Horalis2.old" beside the file.
std::string TimetableBackupName(int kind);
std::string TimetableOldLayoutName(int kind);

// The lines (Windows-1251) of the warning about a load that lost something: how many lessons the
// data could not account for, and where the copy of the file goes. Empty when nothing was lost.
std::vector<std::string> TimetableLoadWarning(const TimetableLoadReport& report);

} // namespace horalis
