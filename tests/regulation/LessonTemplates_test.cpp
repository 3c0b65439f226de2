// Lesson contents built from the class-hours rows of a block.
#include "RegulationFixture.h"
#include "regulation/LessonTemplates.h"

#include <ostream>
#include <vector>

namespace horalis::testing {
namespace {

ClassHoursRecord Row(EntityId subject, uint8_t groups, std::initializer_list<EntityId> teachers,
                     uint8_t roomKind) {
    ClassHoursRecord row{};
    row.classId = kClass10a;
    row.block = 1;
    row.subject = subject;
    row.term1Hours = 2;
    row.groups = groups;
    row.roomKind = roomKind;
    int i = 0;
    for (EntityId teacher : teachers) row.teachers[i++] = teacher;
    return row;
}

struct Part {
    EntityId subject;
    EntityId teacher;
    uint8_t roomKind;
};

struct TemplateCase {
    const char* name;
    std::vector<ClassHoursRecord> rows;
    bool group; // BuildGroupLesson instead of BuildBlockLesson
    bool useTeachers;
    bool useRooms;
    std::vector<Part> parts;
};

std::ostream& operator<<(std::ostream& out, const TemplateCase& c) {
    return out << c.name;
}

const auto kA = kTeacherA, kB = kTeacherB, kC = kTeacherC, kD = kTeacherD, kE = kTeacherE;

// clang-format off
const TemplateCase kTemplateCases[] = {
    {"WholeClassRow", {Row(kMaths, 0, {kA}, 1)}, false, true, true, {{kMaths, kA, 1}}},
    {"GroupCountAboveSixCountsAsOne", {Row(kMaths, 7, {kA, kB}, 2)}, false, true, true,
     {{kMaths, kA, 2}}},
    {"TwoGroups", {Row(kSport, 2, {kA, kB}, 2)}, false, true, true,
     {{kSport, kA, 2}, {kSport, kB, 2}}},
    {"TwoGroupsOneTeacher", {Row(kSport, 2, {kA}, 0)}, false, true, true,
     {{kSport, kA, 0}, {kSport, 0, 0}}},
    {"WithoutTeachersAndRooms", {Row(kSport, 2, {kA, kB}, 2)}, false, false, false,
     {{kSport, 0, 0}, {kSport, 0, 0}}},
    // Two rows at the same time, 2 and 5 groups: two parts of the first and the first four
    // groups of the second; the fifth group and any further row are dropped.
    {"SixPartsAtMost",
     {Row(kMusic, 2, {kA, kB}, 0), Row(kArt, 5, {kC, kD, kE, kTeacherF, kA}, 2),
      Row(kSport, 1, {kB}, 0)},
     false, true, true,
     {{kMusic, kA, 0}, {kMusic, kB, 0}, {kArt, kC, 2}, {kArt, kD, 2}, {kArt, kE, 2},
      {kArt, kTeacherF, 2}}},
    // Only the first part asking for the class's own room keeps that kind.
    {"FirstClassRoomOnly", {Row(kHistory, 1, {kA}, 1), Row(kGeography, 2, {kB, kC}, 1)}, false,
     true, true, {{kHistory, kA, 1}, {kGeography, kB, 0}, {kGeography, kC, 0}}},
    {"RowWithoutSubjectGivesNoPart", {Row(0, 1, {kA}, 1), Row(kHistory, 1, {kB}, 1)}, false,
     true, true, {{kHistory, kB, 1}}},
    // A member of a combined group: a group gives a part only when it has a teacher; teachers
    // and room kinds are always copied.
    {"GroupLessonSkipsGroupsWithoutTeacher", {Row(kSport, 3, {kA, 0, kC}, 2)}, true, false,
     false, {{kSport, kA, 2}, {kSport, kC, 2}}},
    {"GroupLessonFirstClassRoomOnly", {Row(kMusic, 2, {kA, kB}, 1)}, true, false, false,
     {{kMusic, kA, 1}, {kMusic, kB, 0}}},
    {"GroupLessonWithoutTeachers", {Row(kMusic, 2, {}, 1)}, true, false, false, {}},
};
// clang-format on

class TemplateCaseTest : public ::testing::TestWithParam<TemplateCase> {};

TEST_P(TemplateCaseTest, BuildsTheParts) {
    const TemplateCase& c = GetParam();
    LessonSlot content;
    std::memset(&content, 0xAB, sizeof content); // every byte must be written
    const int parts = c.group ? BuildGroupLesson(c.rows, content)
                              : BuildBlockLesson(c.rows, c.useTeachers, c.useRooms, content);
    ASSERT_EQ(parts, static_cast<int>(c.parts.size()));
    EXPECT_EQ(content.flags, 0);
    EXPECT_EQ(content.combinedNumber, 0);
    for (int part = 0; part < kLessonParts; ++part) {
        SCOPED_TRACE(part);
        const Part expected = part < parts ? c.parts[part] : Part{0, 0, 0};
        EXPECT_EQ(content.subject[part], expected.subject);
        EXPECT_EQ(content.teacher[part], expected.teacher);
        EXPECT_EQ(content.roomKind[part], expected.roomKind);
        EXPECT_EQ(content.room[part], 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Blocks, TemplateCaseTest, ::testing::ValuesIn(kTemplateCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace horalis::testing
