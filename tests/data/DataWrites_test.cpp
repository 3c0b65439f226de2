// Every write of the school data, the configuration records and the arrangement log through the
// fault seam: the operation keeps its change in memory (the user frees space and saves again),
// the failure names the file and the system's reason, and every file on disk stays byte-identical.
#include "SchoolDataSupport.h"

#include "data/ArrangementLog.h"
#include "data/ArrangementSettings.h"
#include "data/ClassHours.h"
#include "data/Classes.h"
#include "data/DataWrites.h"
#include "data/Lookups.h"
#include "data/PeriodMasks.h"
#include "data/Plans.h"
#include "data/Rooms.h"
#include "data/SchoolDataLoad.h"
#include "data/SubjectGroups.h"
#include "data/Subjects.h"
#include "data/Teachers.h"
#include "tests/support/FileFaults.h"
#include "tests/support/TestFolders.h"

#include <algorithm>
#include <functional>
#include <map>
#include <vector>

namespace horalis::sdtest {
namespace {

using testing::FilesBelow;
using testing::kWriteFaults;
using testing::ScopedFileFault;

struct DataWriteCase {
    const char* name;
    const char* file; // the file the failure names, in the program folder ("Data/..." below it)
    std::function<WriteResult()> run;
    std::function<bool()> kept; // the change is in memory
};

// An operation that reports through the DataWrites collection.
WriteResult Collected(const std::function<void()>& operation) {
    const DataWrites writes;
    operation();
    return writes.Result();
}

// The one class of the filled school (its id is derived from grade and letter).
EntityId TheClass() {
    return Data().classes[0].id;
}

PeriodMaskRecord Mask(EntityId id, uint8_t firstPeriod) {
    PeriodMaskRecord r{};
    r.id = id;
    r.periods[0] = firstPeriod;
    return r;
}

// The paths whose bytes differ between two listings of a folder.
std::vector<std::string> Changed(const std::map<std::string, std::string>& before,
                                 const std::map<std::string, std::string>& after) {
    std::vector<std::string> paths;
    for (const auto& [path, bytes] : after) {
        const auto old = before.find(path);
        if (old == before.end() || old->second != bytes) paths.push_back(path);
    }
    for (const auto& [path, bytes] : before)
        if (after.count(path) == 0) paths.push_back(path);
    return paths;
}

class DataWritesTest : public SchoolDataTest {
protected:
    // The filled school's files, written once (their writes are synced to disk, which is slow);
    // each case then starts from copies of them, loaded as at start.
    void Restore() {
        if (filled_.empty()) {
            ASSERT_NO_FATAL_FAILURE(Fill());
            filled_ = FilesBelow(folder_);
        }
        for (const auto& [path, bytes] : filled_)
            if (bytes != "<dir>") testing::WriteText(path, bytes);
        LoadSchoolDataAndTables();
    }

    // Every table filled and written, so that each operation has old files to leave alone.
    void Fill() {
        ResetSchoolData();
        ManualNumbering();
        for (SubjectRecord r : {Subject(1, "01", "Математика"), Subject(2, "02", "Физика"),
                                Subject(3, "03", "Химия")})
            Data().subjects.Append(r);
        ASSERT_NE(AddClass(Class(5, "а")), 0);
        ASSERT_EQ(AddTeacher(Teacher("1", "Иванов")), 1);
        ASSERT_EQ(AddRoom(Room("10")), 1);
        StudyPlanRecord plan{};
        Put(plan.name, "План");
        ASSERT_EQ(AddPlan(plan), 1);
        ASSERT_TRUE(ReplaceClassHours(TheClass(), {Hours(0, 1, 1, 4), Hours(0, 2, 2, 2)}));
        ASSERT_TRUE(ReplaceTeacherHours(1, {Assignment(1, 1, 5, "а")}));
        ASSERT_TRUE(ReplaceRoomSubjects(1, {1}, true));
        ASSERT_TRUE(StoreTeacherPreference(Mask(1, 3)));
        ASSERT_TRUE(StoreRoomRestriction(Mask(1, 5)));
        ASSERT_NE(StoreSubjectGroup(0, {TheClass()}, {1, 2}), 0);
        for (int kind = 0; kind < kDataFileCount; ++kind)
            ASSERT_TRUE(WriteDataFile(static_cast<DataFile>(kind)));
        ASSERT_TRUE(WriteSchoolSettings());
        ASSERT_TRUE(SaveArrangementSettings());
        ASSERT_TRUE(ArrangementLog::Create());
    }

    std::map<std::string, std::string> filled_;
};

const DataWriteCase kCases[] = {
    {"add subject", "Data/Subjects.csv",
     [] { return Collected([] { AddSubject(Subject(0, "04", "Биология"), true); }); },
     [] { return Data().subjects.Count() == 4; }},
    {"update subject", "Data/Subjects.csv",
     [] { return Collected([] { (void)UpdateSubject(Subject(2, "02", "Астрономия")); }); },
     [] { return U(Data().subjects[FindSubject(2)].name) == "Астрономия"; }},
    {"delete subject", "Data/Subjects.csv", [] { return Collected([] { DeleteSubject(2); }); },
     [] { return FindSubject(2) < 0 && Data().classHours.Count() == 1; }},
    {"add class", "Data/Classes.csv", [] { return Collected([] { AddClass(Class(6, "б")); }); },
     [] { return Data().classes.Count() == 2; }},
    {"delete class", "Data/Classes.csv", [] { return Collected([] { DeleteClass(TheClass()); }); },
     [] { return Data().classes.Count() == 0; }},
    {"add teacher", "Data/Teachers.csv",
     [] { return Collected([] { AddTeacher(Teacher("2", "Петров")); }); },
     [] { return Data().teachers.Count() == 2; }},
    {"delete teacher", "Data/Teachers.csv", [] { return Collected([] { DeleteTeacher(1); }); },
     [] { return Data().teachers.Count() == 0; }},
    {"add room", "Data/Rooms.csv", [] { return Collected([] { AddRoom(Room("20")); }); },
     [] { return Data().rooms.Count() == 2; }},
    {"delete room", "Data/Rooms.csv", [] { return Collected([] { DeleteRoom(1); }); },
     [] { return Data().rooms.Count() == 0 && Data().roomSubjects.Count() == 0; }},
    {"delete plan", "Data/Plans.csv", [] { return Collected([] { DeletePlan(1); }); },
     [] { return Data().plans.Count() == 0; }},
    {"store subject group", "Data/SubjectGroups.csv",
     [] { return Collected([] {
              StoreSubjectGroup(0, {TheClass()}, {2, 3});
          }); },
     [] { return Data().subjectGroups.Count() == 4; }},
    {"class hours", "Data/ClassesHours.csv",
     [] { return ReplaceClassHours(TheClass(), {Hours(0, 1, 3, 1)}); },
     [] { return Data().classHours.Count() == 1; }},
    {"teacher hours", "Data/TeachersHours.csv",
     [] { return ReplaceTeacherHours(1, {Assignment(1, 2, 5, "а")}); },
     [] { return Data().teacherHours[0].subject == 2; }},
    {"room subjects", "Data/RoomsSubjects.csv",
     [] {
         return ReplaceRoomSubjects(1, {2, 3}, true);
     },
     [] { return Data().roomSubjects.Count() == 2; }},
    {"teacher preference", "Data/TeachersPreferences.bin",
     [] { return StoreTeacherPreference(Mask(1, 7)); },
     [] { return Data().teacherPreferences[0].periods[0] == 7; }},
    {"room restriction removed", "Data/RoomsRestrictions.bin",
     [] { return RemoveRoomRestriction(1); }, [] { return Data().roomRestrictions.Count() == 0; }},
    {"subject group deleted", "Data/SubjectGroups.csv",
     [] { return DeleteSubjectGroup(Data().subjectGroups[0].group); },
     [] { return Data().subjectGroups.Count() == 0; }},
    {"school settings", "School.cfg", [] { return WriteSchoolSettings(); }, [] { return true; }},
    {"arrangement settings", "Horalis.cfg", [] { return SaveArrangementSettings(); },
     [] { return true; }},
    {"log created", "Horalis.log", [] { return ArrangementLog::Create(); }, [] { return true; }},
    {"log appended", "Horalis.log", [] { return ArrangementLog::AppendLine("line"); },
     [] { return true; }},
};

// A full disk fails every write: no file changes. A single failed write leaves its own file as
// it was; the writes after it go on.
TEST_F(DataWritesTest, AFailedWriteKeepsTheChangeNamesTheFileAndLeavesItsFile) {
    for (const auto& fault : kWriteFaults) {
        for (const DataWriteCase& c : kCases) {
            SCOPED_TRACE(std::string(fault.name) + ", " + c.name);
            ASSERT_NO_FATAL_FAILURE(Restore());
            const auto before = FilesBelow(folder_);
            WriteResult result;
            {
                const ScopedFileFault armed(fault.mode, fault.error);
                result = c.run();
            }
            EXPECT_TRUE(result.Failed());
            EXPECT_EQ(result.Path(), folder_ + "/" + c.file);
            EXPECT_EQ(result.Reason(), fault.reason);
            EXPECT_TRUE(c.kept());
            const std::vector<std::string> changed = Changed(before, FilesBelow(folder_));
            if (fault.mode == FileFault::Every) {
                EXPECT_EQ(changed, std::vector<std::string>());
            } else {
                EXPECT_EQ(std::count(changed.begin(), changed.end(), result.Path()), 0);
            }
        }
    }
}

TEST_F(DataWritesTest, WithoutAFaultEveryOperationWritesAndSucceeds) {
    for (const DataWriteCase& c : kCases) {
        ASSERT_NO_FATAL_FAILURE(Restore());
        const auto before = FilesBelow(folder_);
        EXPECT_TRUE(c.run()) << c.name;
        EXPECT_TRUE(c.kept()) << c.name;
        // Rewriting an unchanged settings record or log may give equal bytes; the tables change.
        if (std::string(c.file).rfind("Data/", 0) == 0) {
            EXPECT_NE(Changed(before, FilesBelow(folder_)), std::vector<std::string>()) << c.name;
        }
    }
}

TEST_F(DataWritesTest, CollectionsNestAndPassTheFirstFailureOutwards) {
    ASSERT_NO_FATAL_FAILURE(Restore());
    const DataWrites outer;
    {
        const DataWrites inner;
        {
            const ScopedFileFault armed(FileFault::Next, ENOSPC);
            AddRoom(Room("30"));
        }
        AddRoom(Room("31"));
        EXPECT_EQ(inner.Result().Path(), DataFilePath(DataFile::Rooms));
    }
    EXPECT_EQ(outer.Result().Path(), DataFilePath(DataFile::Rooms));
    EXPECT_EQ(outer.Result().Error(), ENOSPC);
}

} // namespace
} // namespace horalis::sdtest
