// The message lines shown for a refused move or plan, byte for byte in Windows-1251.
#include "PlacementFixture.h"

#include "platform/Codec1251.h"
#include "timetable/MoveRefusalText.h"

#include <string>
#include <vector>

namespace horalis::testing {
namespace {

std::vector<std::string> Cp1251(const std::vector<std::string>& lines) {
    std::vector<std::string> converted;
    for (const std::string& line : lines) converted.push_back(Utf8ToCp1251(line));
    return converted;
}

TEST(PlacementRefusalText, MoveLinesByReason) {
    const std::string first = "Избраният час не може да бъде";
    const std::string second = "преместен на посоченото място.";
    struct Case {
        int refusal;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {RefusedNone, {first, second}},
        {RefusedSubjectTwice, {first, second}},
        {RefusedTeachersBusy,
         {first, second, "Един или повече учители са заети", "в други паралелки."}},
        {RefusedNoFreeRoom, {first, second, "Няма свободен кабинет."}},
        {RefusedCombinedTarget, {first, second}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MoveRefusalLines(c.refusal), Cp1251(c.lines)) << c.refusal;
    }
}

TEST(PlacementRefusalText, PlanLinesByReason) {
    const std::string first = "Часовете не могат да бъдат планирани.";
    EXPECT_EQ(PlanRefusalLines(RefusedTeachersBusy),
              Cp1251({first, "Един или повече учители са заети", "в други паралелки."}));
    EXPECT_EQ(PlanRefusalLines(RefusedNoFreeRoom), Cp1251({first, "Няма свободен кабинет."}));
    EXPECT_EQ(PlanRefusalLines(RefusedSubjectTwice), Cp1251({first}));
    // The bytes are single-byte Cyrillic: "Ч" is 0xD7.
    EXPECT_EQ(static_cast<unsigned char>(PlanRefusalLines(RefusedNone)[0][0]), 0xD7);
}

class PlacementRefusalFlow : public PlacementTest {};

TEST_F(PlacementRefusalFlow, ARefusedMoveGivesTheLinesOfItsReason) {
    Put(kMorningClass, 0, 1, 1, Lesson(kMaths, kTeacherA));
    BusyTeacher(kTeacherA, 1, 1);
    ASSERT_FALSE(CanMoveLesson(kMorningClass, 0, 1, 1, 1, 1, false, false, false));
    EXPECT_EQ(MoveRefusalLines(LastPlacementRefusal()).size(), 4u);
}

} // namespace
} // namespace horalis::testing
