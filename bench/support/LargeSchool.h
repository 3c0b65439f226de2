#pragma once
// A large school made in code for the benchmarks: 13 grades of 6 parallel classes (78 classes),
// about 150 teachers, home rooms and specialised rooms. Grades 1 to 4 learn in the afternoon
// with a primary teacher for most of their lessons; grades 5 to 13 in the morning with subject
// teachers, languages and informatics in two groups, and in grades 11 to 13 an elective taught
// to pairs of parallel classes together (combined groups). The school is placed in the stores of
// a temporary program folder (the arrangement writes its log and timetable files there).
#include <string>

namespace horalis::bench {

struct LargeSchoolSize {
    int classes = 0;
    int teachers = 0;
    int rooms = 0;
    int classHoursRows = 0;
    int weeklyLessons = 0; // class periods a complete timetable holds
    int combinedGroups = 0;
};

// Replaces the school data by the large school, with default settings and an empty timetable
// store over it. The same school every time.
LargeSchoolSize BuildLargeSchool();

// A temporary program folder (with "Data") holding the large school; removed at the end.
class LargeSchoolFolder {
public:
    LargeSchoolFolder();
    ~LargeSchoolFolder();
    LargeSchoolFolder(const LargeSchoolFolder&) = delete;
    LargeSchoolFolder& operator=(const LargeSchoolFolder&) = delete;
    const std::string& Folder() const { return folder_; }
    const LargeSchoolSize& Size() const { return size_; }

private:
    std::string folder_;
    LargeSchoolSize size_;
};

// A school far wider than any real one, written to the data files of a temporary program folder
// (removed at the end), for the load benchmarks: `teachers` teachers with four assignment rows
// each, every class the class keys allow up to `classes` (grades 1 to 13 with 16 letters: at
// most 208), ten class-hours rows per class, a room per ten teachers, preferences for every
// tenth teacher, and an empty timetable of every class in "Horalis2.bin". The stores are left
// empty.
class WideSchoolFolder {
public:
    WideSchoolFolder(int teachers, int classes);
    ~WideSchoolFolder();
    WideSchoolFolder(const WideSchoolFolder&) = delete;
    WideSchoolFolder& operator=(const WideSchoolFolder&) = delete;
    const std::string& Folder() const { return folder_; }
    int Classes() const { return classes_; }

private:
    std::string folder_;
    int classes_ = 0;
};

} // namespace horalis::bench
