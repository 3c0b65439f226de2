// The demo school of examples/demo-school loads whole: no row of any file is refused, and the
// derived values come out as the school was planned.
#include "SchoolDataSupport.h"

#include "data/ClassLetters.h"
#include "data/Lookups.h"
#include "data/PeriodMasks.h"
#include "data/SchoolDataLoad.h"
#include "data/Teachers.h"

#include <cstring>
#include <filesystem>
#include <set>
#include <vector>

namespace horalis::sdtest {
namespace {

namespace fs = std::filesystem;

// Fixture on a copy of the demo school: SetUp copies the whole Data folder, subfolders included,
// over the test's data folder and only then loads data and tables, so each test starts from the
// demo files and may change them.
class DemoSchool : public SchoolDataTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(SchoolDataTest::SetUp());
        const fs::path demo = testing::DemoSchoolPath("Data");
        ASSERT_TRUE(fs::is_directory(demo)) << demo;
        fs::copy(demo, DataFolder(),
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        LoadSchoolDataAndTables();
    }
};

// The three kinds named here are written without a header row, so DataRows never strips a first
// row from them.
bool HasHeader(DataFile kind) {
    return kind != DataFile::UserHourBlocks && kind != DataFile::ClassGroups &&
           kind != DataFile::ClassGroupsTeachers;
}

// The rows of a text file as the reader splits them: at CR, blanks before a row skipped.
std::vector<std::string> Rows(const std::string& bytes) {
    std::vector<std::string> rows;
    size_t at = 0;
    while (at < bytes.size()) {
        while (at < bytes.size() && static_cast<unsigned char>(bytes[at]) <= 0x20) ++at;
        if (at == bytes.size()) break;
        // find gives npos when no CR follows; clamping to the size makes the last row run to the
        // end of the bytes.
        const size_t end = std::min(bytes.find('\r', at), bytes.size());
        rows.push_back(bytes.substr(at, end - at));
        // Stepping past the CR leaves any LF after it to the blank-skipping loop, so the bytes a,
        // CR, LF, b yield the rows a and b.
        at = end + 1;
    }
    return rows;
}

// The data rows of a file (header excluded); rows repeated word for word count once where the
// load removes repeats.
int DataRows(DataFile kind) {
    const auto bytes = ReadWholeFile(DataFilePath(kind));
    // When ReadWholeFile gives nothing, the file counts as having no rows.
    if (!bytes) return 0;
    std::vector<std::string> rows = Rows(*bytes);
    // A first row is taken as the header only when it starts with a quote; otherwise it counts as
    // data.
    if (HasHeader(kind) && !rows.empty() && rows.front().starts_with('"')) rows.erase(rows.begin());
    if (kind == DataFile::TeachersHours)
        return static_cast<int>(std::set(rows.begin(), rows.end()).size());
    return static_cast<int>(rows.size());
}

// Reads the record count held as a 32-bit value at byte 10 of a binary file, in the machine's byte
// order; memcpy reads it from the unaligned offset, and a file too short for those four bytes
// gives 0.
uint32_t BinaryRecords(const std::string& path) {
    const auto bytes = ReadWholeFile(path);
    if (!bytes || bytes->size() < 14) return 0;
    uint32_t count = 0;
    std::memcpy(&count, bytes->data() + 10, sizeof count);
    return count;
}

// Id of the first subject whose U(name) equals the given text, or 0 when none does, which the
// caller's ASSERT_NE turns into a failure.
EntityId SubjectNamed(const char* utf8) {
    for (const SubjectRecord& r : Data().subjects)
        if (U(r.name) == utf8) return r.id;
    return 0;
}

TEST_F(DemoSchool, EveryRowOfEveryFileIsTaken) {
    for (int k = 0; k < kDataFileCount; ++k) {
        const auto kind = static_cast<DataFile>(k);
        // Each loaded table must hold exactly as many records as its file has data rows; the
        // message names the file that differs.
        EXPECT_EQ(TableCount(kind), DataRows(kind)) << DataFileName(kind);
    }
    EXPECT_EQ(static_cast<uint32_t>(Data().teacherPreferences.Count()),
              BinaryRecords(TeacherPreferencesPath()));
    EXPECT_EQ(static_cast<uint32_t>(Data().roomRestrictions.Count()),
              BinaryRecords(RoomRestrictionsPath()));
    // The binary files must hold records, so the count checks above cannot pass as 0 against 0.
    EXPECT_GT(Data().teacherPreferences.Count(), 0);
    EXPECT_GT(Data().roomRestrictions.Count(), 0);
}

TEST_F(DemoSchool, NoAssignmentLosesAClassAndNoHomeRoomIsDropped) {
    for (const TeacherHoursRecord& r : Data().teacherHours) EXPECT_GT(LetterCount(r.letters), 0);
    for (const ClassRecord& c : Data().classes) {
        EXPECT_NE(c.homeRoom, 0) << U(c.symbol);
        const int room = FindRoom(c.homeRoom);
        // Stops the test before a missing room's index of -1 is used below.
        ASSERT_GE(room, 0);
        const RoomRecord& r = Data().rooms[room];
        // The room names the class back in the slot of its shift: morning for shift 0, afternoon
        // otherwise.
        EXPECT_EQ(c.shift == 0 ? r.morningClass : r.afternoonClass, c.id) << U(c.symbol);
    }
}

TEST_F(DemoSchool, TotalsOfTheSchool) {
    EXPECT_EQ(Data().classes.Count(), 24);
    EXPECT_EQ(Data().subjects.Count(), 31);
    EXPECT_EQ(Data().rooms.Count(), 34);
    EXPECT_GE(Data().teachers.Count(), 40);
    EXPECT_LE(Data().teachers.Count(), 60);
    for (const ClassRecord& c : Data().classes) {
        EXPECT_GE(c.term1Total, 20) << U(c.symbol);
        EXPECT_LE(c.term1Total, 35) << U(c.symbol);
    }
    int taught = 0;
    for (const TeacherRecord& t : Data().teachers) {
        EXPECT_GT(t.weeklyHours, 0) << U(t.name);
        taught += t.weeklyHours;
    }
    EXPECT_GT(taught, 0);
    // Every class-hours row has a teacher.
    for (const ClassHoursRecord& row : Data().classHours)
        EXPECT_NE(+row.teachers[0], 0) << row.classId << " " << row.subject;
}

TEST_F(DemoSchool, ParallelClassesTaughtTogetherShareACombinedNumber) {
    const EntityId programming = SubjectNamed("Програмиране");
    ASSERT_NE(programming, 0);
    for (int grade : {11, 12}) {
        // Zeroed so that a class without a row for the subject fails the nonzero check.
        uint8_t numbers[2] = {};
        for (int k = 0; k < 2; ++k) {
            const EntityId classId = ClassKey(grade, LetterAt(k));
            for (const ClassHoursRecord& row : Data().classHours)
                if (row.classId == classId && row.subject == programming) {
                    numbers[k] = row.combinedNumber;
                    EXPECT_EQ(LettersOf(row.combinedLetters), "аб");
                }
        }
        EXPECT_NE(numbers[0], 0) << grade;
        // Both classes of the grade must carry the same nonzero combined number.
        EXPECT_EQ(numbers[0], numbers[1]) << grade;
    }
}

} // namespace
} // namespace horalis::sdtest

namespace horalis::sdtest {
namespace {

// The one-pass recomputation of every teacher's load gives the very tables that recomputing each
// teacher in turn gives, rows of missing teachers and subjects included.
TEST_F(DemoSchool, AllTeacherLoadsInOnePassEqualEachTeachersOwn) {
    // Two rows naming ids that do not exist make both recomputation paths face missing teachers
    // and subjects.
    TeacherHoursRecord stray = Data().teacherHours[0];
    stray.teacher = 999; // no such teacher: left alone
    Data().teacherHours.Append(stray);
    TeacherHoursRecord gone = Data().teacherHours[1];
    gone.subject = 777; // no such subject: removed
    Data().teacherHours.Insert(2, gone);
    School().currentTerm = 1; // the second term
    const std::vector<TeacherRecord> teachersBefore = Data().teachers.Copy();
    const std::vector<TeacherHoursRecord> hoursBefore = Data().teacherHours.Copy();
    // Reference result: each teacher recomputed alone, looping over a copy so changes
    // RecomputeTeacherLoad makes to the table do not disturb the loop.
    for (const TeacherRecord& row : Data().teachers.Copy()) RecomputeTeacherLoad(row.id);
    const std::vector<TeacherRecord> eachTeachers = Data().teachers.Copy();
    const std::vector<TeacherHoursRecord> eachHours = Data().teacherHours.Copy();
    // Restoring the snapshots lets RecomputeAllTeacherLoads start from exactly the tables the
    // reference run started from.
    Data().teachers.Assign(teachersBefore);
    Data().teacherHours.Assign(hoursBefore);
    RecomputeAllTeacherLoads();
    ASSERT_EQ(Data().teachers.Count(), static_cast<int>(eachTeachers.size()));
    ASSERT_EQ(Data().teacherHours.Count(), static_cast<int>(eachHours.size()));
    // Compares the records byte for byte, so every field, and any padding, must match.
    EXPECT_EQ(std::memcmp(Data().teachers.Data(), eachTeachers.data(),
                          eachTeachers.size() * sizeof(TeacherRecord)),
              0);
    EXPECT_EQ(std::memcmp(Data().teacherHours.Data(), eachHours.data(),
                          eachHours.size() * sizeof(TeacherHoursRecord)),
              0);
    int withHours = 0;
    for (const TeacherRecord& row : Data().teachers) withHours += row.weeklyHours != 0;
    // More than 30 teachers must keep weekly hours, so the equality above cannot come from both
    // paths clearing every load.
    EXPECT_GT(withHours, 30);
}

} // namespace
} // namespace horalis::sdtest
