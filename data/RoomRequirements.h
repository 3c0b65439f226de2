#pragma once
// The room requirement of many class-hours rows at once.
#include "data/Records.h"
#include "platform/WriteResult.h"

#include <vector>

namespace horalis {

struct RoomRequirementChange {
    int rows = 0;        // rows whose requirement changed
    WriteResult written; // fails when ClassesHours.csv could not be written
};

// Every hours row of a listed class whose subject is listed gets the room kind (0..2);
// ClassesHours.csv is written when a row changed.
RoomRequirementChange SetRoomRequirements(const std::vector<EntityId>& classes,
                                          const std::vector<EntityId>& subjects, uint8_t roomKind);

} // namespace horalis
