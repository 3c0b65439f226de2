/*
 * Builds two benchmark schools in the program's global data stores. SchoolBuilder fills subjects,
 * rooms, classes, class-hours rows, electives and teacher preferences in a fixed order. It hires
 * teachers while the hours are added and keeps per-subject teacher pools and a home-room map as
 * its own state. LargeSchoolFolder makes a temporary program folder and builds the school there.
 * WideSchoolFolder instead writes a synthetic school straight to the data and timetable files,
 * then empties the stores again; both folders are deleted recursively on destruction.
 */
#include "bench/support/LargeSchool.h"

#include "data/ArrangementSettings.h"
#include "data/ClassLetters.h"
#include "data/Classes.h"
#include "data/ConfigFiles.h"
#include "data/DataFiles.h"
#include "data/PeriodMasks.h"
#include "data/Rooms.h"
#include "data/SchoolData.h"
#include "platform/Codec1251.h"
#include "platform/Files.h"
#include "platform/ProgramFolder.h"
#include "timetable/TimetableFiles.h"
#include "timetable/TimetableModel.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <unistd.h>
#include <vector>

namespace horalis::bench {

namespace {

constexpr int kGradesInSchool = 13;
constexpr int kParallelClasses = 6;
// A subject teacher takes classes until one more would push the weekly load past 20 hours: five
// classes of 4 maths hours fill exactly 20, so the sixth class hires a new teacher.
constexpr int kTeacherLoad = 20;
constexpr int kClassLetters = 16; // а..р: the letters a class key can hold // weekly hours a subject teacher takes before the next is hired

// Ids run in order from 1 (Bulgarian) to 18 (Programming); AddSubjects also writes each id as the
// subject's number.
enum SubjectId : EntityId {
    Bulgarian = 1, Maths, World, English, German, History, Geography, Biology, Physics,
    Chemistry, Philosophy, Informatics, Music, Art, Technology, Sport, ClassHour, Programming
};

// The difficult flag becomes competence group 1 of the subject record; easy and special are copied
// as they are.
struct SubjectSpec {
    EntityId id;
    const char* name;
    bool easy;
    bool difficult;
    bool special;
};

const SubjectSpec kSubjects[] = {
    {Bulgarian, "Български език", false, true, false}, {Maths, "Математика", false, true, false},
    {World, "Околен свят", false, false, false},      {English, "Английски", false, false, false},
    {German, "Немски", false, false, false},          {History, "История", false, false, false},
    {Geography, "География", false, false, false},   {Biology, "Биология", false, false, false},
    {Physics, "Физика", false, true, false},         {Chemistry, "Химия", false, true, false},
    {Philosophy, "Философия", false, false, false},  {Informatics, "Информатика", false, true, false},
    {Music, "Музика", true, false, false},            {Art, "Изобразително", true, false, false},
    {Technology, "Технологии", true, false, false},  {Sport, "Физкултура", true, false, false},
    {ClassHour, "Час на класа", false, false, true}, {Programming, "Програмиране", false, true, false},
};

// Who teaches a row: the class's primary teacher (grades 1 to 4), its class teacher (the one who
// teaches it Bulgarian), or teachers of the subject hired as their loads fill up.
enum class Staff { Primary, ClassTeacher, Subject };

// Fields not given in the tables keep the defaults here; groups of 2 split the class, and
// fromGrade skips the course for classes below that grade.
struct Course {
    EntityId subject;
    uint8_t hours;
    uint8_t layout;
    uint8_t roomKind;
    uint8_t groups = 0;
    bool secondTeacher = false; // each of the two groups has its own teacher
    Staff staff = Staff::Subject;
    int fromGrade = 1;
};

// The three curricula are static, built on the first call and shared by every class of their band.
const std::vector<Course>& CoursesOf(int grade) {
    static const std::vector<Course> junior = {
        {Bulgarian, 7, BlockingEven, RoomKindClassRoom, 0, false, Staff::Primary},
        {Maths, 4, BlockingEven, RoomKindClassRoom, 0, false, Staff::Primary},
        {World, 2, BlockingEven, RoomKindClassRoom, 0, false, Staff::Primary},
        {English, 2, BlockingEven, RoomKindClassRoom, 0, false, Staff::Subject, 2},
        {Music, 2, BlockingEven, RoomKindSpecialised},
        {Art, 2, BlockingDoubles, RoomKindNone, 0, false, Staff::Primary},
        {Technology, 1, BlockingEven, RoomKindNone, 0, false, Staff::Primary},
        {Sport, 3, BlockingEven, RoomKindSpecialised},
        {ClassHour, 1, BlockingEven, RoomKindNone, 0, false, Staff::Primary},
    };
    static const std::vector<Course> middle = {
        {Bulgarian, 5, BlockingEven, RoomKindClassRoom},
        {Maths, 4, BlockingOneDouble, RoomKindClassRoom},
        {English, 3, BlockingEven, RoomKindNone, 2, true},
        {History, 2, BlockingEven, RoomKindClassRoom},
        {Geography, 2, BlockingEven, RoomKindClassRoom},
        {Biology, 2, BlockingEven, RoomKindSpecialised},
        {Physics, 2, BlockingDoubles, RoomKindSpecialised, 0, false, Staff::Subject, 7},
        {Chemistry, 2, BlockingEven, RoomKindSpecialised, 0, false, Staff::Subject, 7},
        {Music, 1, BlockingEven, RoomKindSpecialised},
        {Art, 1, BlockingEven, RoomKindNone},
        {Technology, 1, BlockingEven, RoomKindNone},
        // One teacher for both groups: the lesson is given twice.
        {Informatics, 1, BlockingEven, RoomKindSpecialised, 2},
        {Sport, 3, BlockingEven, RoomKindSpecialised},
        {ClassHour, 1, BlockingEven, RoomKindNone, 0, false, Staff::ClassTeacher},
    };
    static const std::vector<Course> senior = {
        {Bulgarian, 4, BlockingEven, RoomKindClassRoom},
        {Maths, 4, BlockingOneDouble, RoomKindClassRoom},
        {English, 4, BlockingEven, RoomKindNone, 2, true},
        {German, 2, BlockingEven, RoomKindNone, 2, true},
        {History, 2, BlockingEven, RoomKindClassRoom},
        {Geography, 2, BlockingEven, RoomKindClassRoom},
        {Biology, 2, BlockingEven, RoomKindSpecialised},
        {Physics, 2, BlockingDoubles, RoomKindSpecialised},
        {Chemistry, 2, BlockingEven, RoomKindSpecialised},
        {Philosophy, 2, BlockingEven, RoomKindClassRoom},
        {Informatics, 2, BlockingEven, RoomKindSpecialised, 2, true},
        {Sport, 2, BlockingEven, RoomKindSpecialised},
        {ClassHour, 1, BlockingEven, RoomKindNone, 0, false, Staff::ClassTeacher},
    };
    // Grades 1 to 4 take junior, 5 to 7 middle, 8 and above senior.
    return grade <= 4 ? junior : grade <= 7 ? middle : senior;
}

// Rooms: home rooms of the morning classes (shared with the afternoon classes), then the
// specialised rooms and the subjects they take.
struct RoomGroup {
    int count;
    std::vector<EntityId> subjects;
};
// 16 specialised rooms in all, numbered S1 to S16 and added after the 54 home rooms, so their ids
// are 55 to 70.
const RoomGroup kSpecialisedRooms[] = {
    {5, {Biology, Physics, Chemistry}}, {6, {Informatics, Programming}}, {3, {Sport}},
    {2, {Music}}};
// Each of the 54 home rooms gets one room-subject link for each of these eight subjects.
const EntityId kHomeRoomSubjects[] = {Bulgarian, Maths, World,   English, German,
                                      History,   Geography, Philosophy};

// Zero-fills the fixed field and copies at most N−1 bytes, so the text always ends in a zero byte
// and longer text is cut rather than overflowed.
template <size_t N> void SetText(char (&field)[N], const std::string& bytes) {
    std::memset(field, 0, N);
    std::memcpy(field, bytes.data(), std::min(bytes.size(), N - 1));
}

class SchoolBuilder {
public:
    // Rooms come before classes because AddClasses reads the home-room map that AddRooms fills.
    // Preferences come after the class hours and electives because teachers are hired only while
    // those rows are added. The returned counts are read from the stores at the end; weeklyLessons
    // and combinedGroups are summed along the way.
    LargeSchoolSize Build() {
        ResetSchoolData();
        ResetConfigRecords();
        ResetArrangementSettings();
        AddSubjects();
        AddRooms();
        AddClasses();
        for (int grade = 1; grade <= kGradesInSchool; ++grade) {
            for (int letter = 0; letter < kParallelClasses; ++letter) AddClassHours(grade, letter);
        }
        AddElectives();
        AddPreferences();
        RebuildClassGrid();
        AssignHomeRooms();
        ClearTimetableStore();
        ResetTimetableModel();
        const SchoolData& data = Data();
        size_.classes = data.classes.Count();
        size_.teachers = data.teachers.Count();
        size_.rooms = data.rooms.Count();
        size_.classHoursRows = data.classHours.Count();
        return size_;
    }

private:
    // The grade goes in the hundreds and the letter index plus one below it: grade 7 with letter
    // index 2 gives 703.
    static EntityId ClassId(int grade, int letter) {
        return static_cast<EntityId>(grade * 100 + letter + 1);
    }

    void AddSubjects() {
        for (const SubjectSpec& spec : kSubjects) {
            SubjectRecord row{};
            row.id = spec.id;
            SetText(row.number, std::to_string(spec.id));
            SetText(row.name, Utf8ToCp1251(spec.name));
            row.colour = kNoColour;
            row.easy = spec.easy;
            row.competenceGroup = spec.difficult ? 1 : 0;
            row.special = spec.special;
            Data().subjects.Append(row);
        }
    }

    // Room ids are the store's count plus one, so they follow insertion order from 1 when the
    // store starts empty.
    EntityId AddRoom(const std::string& number) {
        RoomRecord row{};
        row.id = static_cast<EntityId>(Data().rooms.Count() + 1);
        SetText(row.number, number);
        Data().rooms.Append(row);
        return row.id;
    }

    void AddRooms() {
        for (int grade = 5; grade <= kGradesInSchool; ++grade) {
            for (int letter = 0; letter < kParallelClasses; ++letter) {
                // Home rooms exist only for grades 5 to 13 and take their class's id as their
                // number, for example "905".
                const EntityId room = AddRoom(std::to_string(grade * 100 + letter + 1));
                homeRooms_[ClassId(grade, letter)] = room;
                for (EntityId subject : kHomeRoomSubjects) {
                    Data().roomSubjects.Append(RoomLink{room, subject});
                }
            }
        }
        int number = 1;
        for (const RoomGroup& group : kSpecialisedRooms) {
            for (int i = 0; i < group.count; ++i) {
                const EntityId room = AddRoom("S" + std::to_string(number++));
                for (EntityId subject : group.subjects) {
                    Data().roomSubjects.Append(RoomLink{room, subject});
                }
            }
        }
    }

    // Classes of grades 1 to 4 use the home rooms of grades 5 to 8 in the afternoon.
    void AddClasses() {
        for (int grade = 1; grade <= kGradesInSchool; ++grade) {
            for (int letter = 0; letter < kParallelClasses; ++letter) {
                ClassRecord row{};
                row.id = ClassId(grade, letter);
                row.grade = static_cast<uint8_t>(grade);
                row.letter = LetterAt(letter);
                SetText(row.symbol, std::to_string(grade) + " " + std::string(1, row.letter));
                row.shift = grade <= 4 ? 1 : 0;
                // An afternoon class borrows the home room of the class four grades up with the
                // same letter: grade 2, letter index 2 gets the home room of class 603.
                row.homeRoom = homeRooms_[grade <= 4 ? ClassId(grade + 4, letter) : row.id];
                Data().classes.Append(row);
            }
        }
    }

    // Teacher ids are sequential and the id is appended to the name, so names of hired teachers
    // never repeat.
    EntityId HireTeacher(const std::string& name) {
        TeacherRecord row{};
        row.id = static_cast<EntityId>(Data().teachers.Count() + 1);
        SetText(row.number, std::to_string(row.id));
        SetText(row.name, Utf8ToCp1251(name) + " " + std::to_string(row.id));
        row.colour = kNoColour;
        Data().teachers.Append(row);
        return row.id;
    }

    // The subject's current teacher of the pool (0 or 1 for the second groups), a new one when
    // the hours would pass the load.
    EntityId SubjectTeacher(EntityId subject, int pool, int hours) {
        // operator[] creates an empty pool (teacher 0) on first use, which forces the first hire
        // for that subject and pool.
        Pool& current = pools_[{subject, pool}];
        // A new hire starts from zero load even when this one request alone exceeds kTeacherLoad.
        if (current.teacher == 0 || current.load + hours > kTeacherLoad) {
            current.teacher = HireTeacher("Учител");
            current.load = 0;
        }
        current.load += hours;
        return current.teacher;
    }

    void AddClassHours(int grade, int letter) {
        const EntityId classId = ClassId(grade, letter);
        // Each of the 24 junior classes hires its own primary teacher; older classes get 0, which
        // no Primary course of their tables reads.
        const EntityId primary = grade <= 4 ? HireTeacher("Начален учител") : 0;
        EntityId classTeacher = 0;
        // Block numbers count only the rows actually added, so a skipped course leaves no gap.
        uint8_t block = 1;
        for (const Course& course : CoursesOf(grade)) {
            if (grade < course.fromGrade) continue;
            ClassHoursRecord row{};
            row.classId = classId;
            row.block = block++;
            row.subject = course.subject;
            row.term1Hours = row.term2Hours = course.hours;
            row.groups = course.groups;
            row.layout = course.layout;
            row.roomKind = course.roomKind;
            // With two groups and one teacher, the lesson is given once per group, so load and
            // lesson count double: middle informatics, 1 hour in 2 groups, counts 2. With a second
            // teacher, each teacher counts the plain hours.
            const int taught = course.groups >= 2 && !course.secondTeacher ? 2 * course.hours
                                                                           : course.hours;
            switch (course.staff) {
            case Staff::Primary:
                row.teachers[0] = primary;
                break;
            case Staff::ClassTeacher:
                row.teachers[0] = classTeacher;
                break;
            case Staff::Subject:
                row.teachers[0] = SubjectTeacher(course.subject, 0, taught);
                if (course.secondTeacher) {
                    row.teachers[1] = SubjectTeacher(course.subject, 1, course.hours);
                }
                break;
            }
            // Bulgarian comes first in the middle and senior tables, so the class-hour row later
            // in the list gets this teacher.
            if (course.subject == Bulgarian) classTeacher = row.teachers[0];
            Data().classHours.Append(row);
            size_.weeklyLessons += taught;
        }
    }

    // Programming in grades 11 to 13, taught to а and б, в and г, д and е together.
    void AddElectives() {
        uint8_t group = 0;
        for (int grade = 11; grade <= kGradesInSchool; ++grade) {
            // Letters step by two, giving three pairs per grade and nine combined groups over
            // grades 11 to 13, numbered 1 to 9.
            for (int letter = 0; letter < kParallelClasses; letter += 2) {
                ++group;
                // One request of 2 hours per pair means a teacher takes ten pairs before the next
                // hire, so all nine pairs share the first Programming teacher.
                const EntityId teacher = SubjectTeacher(Programming, 0, 2);
                for (int member = letter; member < letter + 2; ++member) {
                    ClassHoursRecord row{};
                    row.classId = ClassId(grade, member);
                    // Block 100 lies above every curriculum block number, which stay at 14 or
                    // below.
                    row.block = 100;
                    row.subject = Programming;
                    row.term1Hours = row.term2Hours = 2;
                    row.layout = BlockingDoubles;
                    row.roomKind = RoomKindSpecialised;
                    row.teachers[0] = teacher;
                    row.combinedNumber = group;
                    InsertAtClassEnd(row);
                    // Both member classes count their 2 periods, so one pair adds 4 to
                    // weeklyLessons.
                    size_.weeklyLessons += 2;
                }
            }
        }
        size_.combinedGroups = group;
    }

    // The rows of a class stay together in the table.
    static void InsertAtClassEnd(const ClassHoursRecord& row) {
        auto& table = Data().classHours;
        // The insert position is one past the class's last row, or the table's end if the class
        // has no row yet; each insert scans the whole table.
        int at = table.Count();
        for (int i = 0; i < table.Count(); ++i) {
            if (table[i].classId == row.classId) at = i + 1;
        }
        table.Insert(at, row);
    }

    // Every eleventh teacher has Monday's first two periods and Friday's last ones off.
    static void AddPreferences() {
        for (const TeacherRecord& teacher : Data().teachers) {
            // Only teachers whose id is a multiple of 11 (11, 22, 33 and so on) get a mask, keyed
            // by the teacher id.
            if (teacher.id % 11 != 0) continue;
            PeriodMaskRecord mask{};
            mask.id = teacher.id;
            mask.periods[1] = mask.periods[2] = 1;
            mask.periods[6] = mask.periods[7] = 1u << 4;
            Data().teacherPreferences.Append(mask);
        }
    }

    struct Pool {
        EntityId teacher = 0;
        int load = 0;
    };
    // Keyed by subject and pool index: 0 for the first-group teacher, 1 for the teacher of the
    // second groups.
    std::map<std::pair<EntityId, int>, Pool> pools_;
    // Maps a morning class id to its home-room id; filled by AddRooms and read by AddClasses.
    std::map<EntityId, EntityId> homeRooms_;
    LargeSchoolSize size_;
};

} // namespace

LargeSchoolSize BuildLargeSchool() {
    // Each call uses a fresh builder, so pools and the home-room map start empty and the same ids
    // come out every time.
    return SchoolBuilder().Build();
}

LargeSchoolFolder::LargeSchoolFolder() {
    char pattern[] = "/tmp/horalis-large-XXXXXX";
    // mkdtemp replaces the XXXXXX with a unique suffix and creates the directory; a failure here,
    // or in making the data folder, aborts the process.
    if (!::mkdtemp(pattern)) std::abort();
    folder_ = pattern;
    // The program folder is set before DataFolder() is asked for and before the school is built,
    // so the data folder and later arrangement files lie under the temporary folder.
    SetProgramFolder(folder_);
    if (!MakeFolders(DataFolder())) std::abort();
    size_ = BuildLargeSchool();
}

WideSchoolFolder::WideSchoolFolder(int teachers, int classes) {
    char pattern[] = "/tmp/horalis-wide-XXXXXX";
    if (!::mkdtemp(pattern)) std::abort();
    folder_ = pattern;
    SetProgramFolder(folder_);
    if (!MakeFolders(DataFolder())) std::abort();
    ResetSchoolData();
    ResetConfigRecords();
    ResetArrangementSettings();
    SchoolData& data = Data();
    // Only ids, numbers, names and colour are set; the easy, difficult and special flags stay
    // zero.
    for (const SubjectSpec& spec : kSubjects) {
        SubjectRecord row{};
        row.id = spec.id;
        SetText(row.number, std::to_string(spec.id));
        SetText(row.name, Utf8ToCp1251(spec.name));
        row.colour = kNoColour;
        data.subjects.Append(row);
    }
    // Classes are taken grade by grade, 16 letters each, until the requested count is reached. For
    // example, 20 classes gives all 16 letters of grade 1 and the first four of grade 2; any
    // request above 208 stops at 208.
    for (int grade = 1; grade <= kGradesInSchool && classes_ < classes; ++grade) {
        for (int letter = 0; letter < kClassLetters && classes_ < classes; ++letter, ++classes_) {
            ClassRecord row{};
            // Ids here come from ClassKey, not from the grade*100 scheme of SchoolBuilder.
            row.id = ClassKey(grade, LetterAt(letter));
            row.grade = static_cast<uint8_t>(grade);
            row.letter = LetterAt(letter);
            SetText(row.symbol, ClassDisplayName(grade, row.letter));
            data.classes.Append(row);
            // Each class gets subjects 1 to 10 at 2 hours each term, with the block number equal
            // to the subject id.
            for (EntityId subject = 1; subject <= 10; ++subject) {
                ClassHoursRecord hours{};
                hours.classId = row.id;
                hours.block = static_cast<uint8_t>(subject);
                hours.subject = subject;
                hours.term1Hours = hours.term2Hours = 2;
                data.classHours.Append(hours);
            }
        }
    }
    for (int i = 1; i <= teachers; ++i) {
        TeacherRecord row{};
        row.id = static_cast<EntityId>(i);
        SetText(row.number, std::to_string(i));
        SetText(row.name, Utf8ToCp1251("Учител ") + std::to_string(i));
        row.colour = kNoColour;
        data.teachers.Append(row);
        // The four rows spread over subjects, grades and letters by modular steps. Teacher 1 gets
        // subject 2, grade 2, letter index 1 for k = 0, and subject 3, grade 5, letter index 2 for
        // k = 1.
        for (int k = 0; k < 4; ++k) {
            TeacherHoursRecord hours{};
            hours.teacher = row.id;
            hours.subject = static_cast<EntityId>(1 + (i + k) % 10);
            hours.grade = static_cast<uint8_t>(1 + (i + 3 * k) % kGradesInSchool);
            hours.letters[0] = LetterAt((i + k) % kClassLetters);
            data.teacherHours.Append(hours);
        }
        // Teacher 10 gets room 1, teacher 20 room 2, and so on, so room ids run from 1 and there
        // are teachers/10 rooms.
        if (i % 10 == 0) {
            PeriodMaskRecord mask{};
            mask.id = row.id;
            mask.periods[1] = 1;
            data.teacherPreferences.Append(mask);
            RoomRecord room{};
            room.id = static_cast<EntityId>(i / 10);
            SetText(room.number, std::to_string(i / 10));
            SetText(room.name, "R" + std::to_string(i / 10));
            room.colour = kNoColour;
            data.rooms.Append(room);
        }
    }
    WriteResult written;
    // The write results are combined with &=, and the constructor aborts if the combined result is
    // false. The teacher preferences and room restrictions tables are written besides the data
    // files.
    for (int kind = 0; kind < kDataFileCount; ++kind) written &= WriteDataFile(static_cast<DataFile>(kind));
    written &= WriteBinaryTable(data.teacherPreferences, TeacherPreferencesPath());
    written &= WriteBinaryTable(data.roomRestrictions, RoomRestrictionsPath());
    // The store is cleared and the model reset over the new classes before TimetableFileBytes() is
    // taken.
    ClearTimetableStore();
    ResetTimetableModel();
    written &= WriteFileAtomically(JoinPath(DataFolder(), "Horalis2.bin"), TimetableFileBytes());
    if (!written) std::abort();
    // After this, only the files in the folder hold the school.
    ClearTimetableStore();
    ResetSchoolData();
}

WideSchoolFolder::~WideSchoolFolder() {
    std::error_code ignored;
    // The error_code overload keeps remove_all from throwing in a destructor; a folder that cannot
    // be removed is left behind without notice.
    std::filesystem::remove_all(folder_, ignored);
}

// The same removal as the wide folder, also ignoring errors.
LargeSchoolFolder::~LargeSchoolFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
}

} // namespace horalis::bench
