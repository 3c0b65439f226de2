// A small school entered into an empty program folder through the main window's commands and
// the dialogs, the way a person would; then the data check finds nothing and every data file
// equals its expected bytes (tests/ui/data/journey).
#include "SchoolJourney.h"

#include "data/DataFiles.h"
#include "output/DataCheck.h"
#include "platform/Files.h"

#include <cstdlib>
#include <filesystem>

namespace horalis {
namespace {

const std::string kExpected = std::string(HORALIS_SOURCE_DIR) + "/tests/ui/data/journey";

using DataJourney = uitest::SchoolJourney;

TEST_F(DataJourney, ASmallSchoolFromAnEmptyFolder) {
    // The school: grade 5 only, two parallel classes, afternoon from period 8.
    EnterSchoolFrame(5, 5, 2);
    ASSERT_EQ(Data().classes.Count(), 2);

    EnterNewSubjects();
    ASSERT_EQ(Data().subjects.Count(), 28);

    // Classes: 5 а with its study plan, requirements and the sample week; 5 б copies it.
    EnterFirstClassOfGrade(501);
    ASSERT_EQ(Data().classHours.Count(), 4);
    ASSERT_EQ(Data().hourBlocks.Count(), 1);
    EnterCopiedClass(502);
    ASSERT_EQ(Data().classHours.Count(), 8);

    // Teachers with assignments, a combined group and a preference.
    EnterTeachers({
        {"Мария Иванова", {{"5", "04", "а, б", true}}},
        {"Петър Петров", {{"5", "01", "а, б"}}},
        {"Елена Колева", {{"5", "20", "а, б"}}},
        {"Иван Стоянов", {{"5", "25", "а, б"}}},
        {"Ана Димова", {{"5", "25", "а, б"}}},
    });
    ASSERT_EQ(Data().teachers.Count(), 5);

    // Rooms: a mathematics room closed on Monday's first period, and the gym.
    EnterRooms({{"Математика", "04 Математика", 1, 2}, {"Физкултурен салон", "25 Физическо"}});
    ASSERT_EQ(Data().rooms.Count(), 2);

    EnterIncompatibleSubjects(QStringLiteral("5 а, 5 б"));
    ASSERT_EQ(Data().subjectGroups.Count(), 4);
    EnterSubjectRooms();

    // The data check finds nothing.
    const DataCheckReport report = CheckSchoolData(School().daysPerWeek);
    EXPECT_TRUE(report.Empty()) << Cp1251ToUtf8(report.text);

    // Every data file equals its expected bytes.
    std::vector<std::string> names{"TeachersPreferences.bin", "RoomsRestrictions.bin"};
    for (int kind = 0; kind < kDataFileCount; ++kind)
        names.push_back(DataFileName(static_cast<DataFile>(kind)));
    for (const std::string& name : names) {
        const auto actual = ReadWholeFile(DataPath(name));
        const auto expected = ReadWholeFile(kExpected + "/" + name);
        EXPECT_EQ(actual.has_value(), expected.has_value()) << name;
        if (actual && expected) {
            EXPECT_EQ(*actual, *expected) << name;
        }
    }
    if (std::getenv("HORALIS_JOURNEY_OUT"))
        std::filesystem::copy(folder / "Data", std::getenv("HORALIS_JOURNEY_OUT"),
                              std::filesystem::copy_options::overwrite_existing |
                                  std::filesystem::copy_options::recursive);
}

} // namespace
} // namespace horalis
