#pragma once
// Rows of the school data that name a class, subject, teacher or room that does not exist: the
// teacher assignments, the class-hours rows, the room links and the teacher preferences and room
// restrictions. Such a row cannot be planned, and it makes the arrangement fail in ways that
// tell the user nothing, so the data check and the arrangement list them.
#include "data/Records.h"

#include <string>
#include <vector>

namespace horalis {

enum class ReferenceKind : uint8_t { Class, Subject, Teacher, Room };

enum class ReferringRow : uint8_t {
    Assignment,      // TeachersHours.csv
    ClassHours,      // ClassesHours.csv (its teachers included)
    RoomTeacher,     // RoomsTeachers.csv
    RoomSubject,     // RoomsSubjects.csv
    Preference,      // TeachersPreferences.bin
    RoomRestriction, // RoomsRestrictions.bin
};

struct MissingReference {
    ReferringRow row;
    ReferenceKind missing;
    EntityId id = 0; // the id named that does not exist
    // The row itself, so that the line can name what it belongs to.
    EntityId owner = 0;   // teacher of an assignment, class of a class-hours row, room of a link
    EntityId subject = 0; // subject of an assignment or class-hours row, partner of a link
    uint8_t grade = 0;    // grade of an assignment
};

// Every such reference, in the order of the tables above and their rows.
std::vector<MissingReference> FindMissingReferences();

// The line of one reference (Windows-1251, "  " in front, CR LF at the end), in the format of the
// data check's lines: "  Учител 999 (липсва) - Математика, 5 клас". Names that exist are written
// as the data check writes them; a missing one by its kind and id with "(липсва)".
std::string MissingReferenceLine(const MissingReference& reference);

// The heading of the data check's section and of the arrangement's explanation.
std::string MissingReferencesHeading();

} // namespace horalis
