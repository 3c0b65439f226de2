// The batch companion end to end on the demo school: every command's output agrees with the
// files the others leave behind.
#include "BatchFixture.h"

#include "data/DataFiles.h"
#include "output/TimetableCellText.h"
#include "output/TimetableExport.h"
#include "platform/Codec1251.h"
#include "timetable/TimetableFiles.h"

#include <cstring>
#include <regex>
#include <set>
#include <vector>

namespace horalis::testing {
namespace {

using LessonsByDay = std::map<std::pair<std::string, int>, std::multiset<std::string>>;

// Splits on the exact separator bytes and always returns at least one piece: empty text gives one
// empty piece and a trailing separator gives a trailing empty piece, e.g. "a;;b" on ";" gives "a",
// "", "b".
std::vector<std::string> SplitBytes(const std::string& text, const std::string& separator) {
    std::vector<std::string> pieces;
    size_t start = 0;
    for (size_t at; (at = text.find(separator, start)) != std::string::npos;) {
        pieces.push_back(text.substr(start, at - start));
        start = at + separator.size();
    }
    pieces.push_back(text.substr(start));
    return pieces;
}

// The subjects of the class timetable CSV (subjects only) by heading and day.
LessonsByDay LessonsOfCsv(const std::string& bytes, int days) {
    LessonsByDay lessons;
    // Lines are split on CR LF only, so an LF-only file would read as one line. An empty line
    // opens a class block: the next line is ";" plus the heading and the one after it is the day
    // line.
    const std::vector<std::string> lines = SplitBytes(bytes, "\r\n");
    std::string heading;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].empty()) {
            // The final CR LF leaves one empty piece with nothing after it; this bound stops
            // there, and at any block cut short, instead of reading past the end.
            if (i + 2 >= lines.size()) break;
            heading = lines[i + 1].substr(1); // after the leading ";"
            // Together with the loop's ++i this moves past the heading and the day line to the
            // first lesson row.
            i += 2;                           // the day line
            continue;
        }
        const std::vector<std::string> fields = SplitBytes(lines[i], ";");
        // Each row holds a leading label field plus one field per day; a row of another width is
        // reported in UTF-8 so it can be read.
        EXPECT_EQ(static_cast<int>(fields.size()), days + 1) << Cp1251ToUtf8(lines[i]);
        // The field bound keeps a short row, already reported above, from indexing past its
        // fields.
        for (int day = 0; day < days && day + 1 < static_cast<int>(fields.size()); ++day) {
            if (!fields[static_cast<size_t>(day) + 1].empty()) {
                // Empty cells are free periods. The cells stay undecoded bytes and are compared
                // with SubjectText below, and a multiset keeps a subject that appears twice on one
                // day.
                lessons[{heading, day}].insert(fields[static_cast<size_t>(day) + 1]);
            }
        }
    }
    return lessons;
}

// The subjects of every lesson part of the loaded timetable by heading and day.
LessonsByDay LessonsOfStore(int& parts) {
    // Keyed by the same TimetableHeading text the CSV blocks carry, so the two maps can be
    // compared whole; parts counts each non-empty part of each slot, so a slot split in two counts
    // twice.
    LessonsByDay lessons;
    parts = 0;
    for (const ClassTimetable& record : Timetable().classes) {
        const std::string heading = TimetableHeading(ClassesView, record.classId, false);
        for (int day = 0; day < WeekDays(); ++day) {
            for (const LessonSlot& slot : record.slots[day]) {
                for (EntityId subject : slot.subject) {
                    // A zero subject id marks an unused part of the slot.
                    if (subject == 0) continue;
                    lessons[{heading, day}].insert(SubjectText(subject, false));
                    ++parts;
                }
            }
        }
    }
    return lessons;
}

// Takes the first match of the label, a space and an optionally negative integer; gives -1 when
// there is none, e.g. "Unplaced blocks: 0" with that label gives 0.
int NumberAfter(const std::string& text, const std::string& label) {
    std::smatch match;
    const std::regex pattern(label + " (-?[0-9]+)");
    if (!std::regex_search(text, match, pattern)) return -1;
    return std::stoi(match[1]);
}

// The class measures as PrintClassSide writes them, from "windows" to the score.
std::string ClassSideText(const std::string& line) {
    const size_t from = line.find("windows ");
    const size_t score = line.find("score ", from);
    if (from == std::string::npos || score == std::string::npos) return "?";
    // The +6 skips "score " to reach its digits; if the number runs to the end of the line,
    // find_first_not_of gives npos and substr takes the rest.
    return line.substr(from, line.find_first_not_of("0123456789", score + 6) - from);
}

// The teacher measures as PrintTeacherSide writes them, from "hours over" to the free days.
std::string TeacherSideText(const std::string& line) {
    const size_t from = line.find("hours over ");
    const size_t freeDays = line.find("free days ", from);
    if (from == std::string::npos || freeDays == std::string::npos) return "?";
    // The +10 skips "free days " to reach its digits, as in ClassSideText.
    return line.substr(from, line.find_first_not_of("0123456789", freeDays + 10) - from);
}

class BatchPipelineTest : public BatchTest {};

TEST_F(BatchPipelineTest, ArrangeOptimiseRoomsExportAndStatsAgree) {
    // The steps run in order, each command loading the files the one before left, so the data must
    // first check clean.
    const CommandResult check = Run(RunCheckCommand, {});
    ASSERT_EQ(check.code, kBatchDone) << check.out << check.err;
    EXPECT_EQ(check.out, "При проверката на данните не са открити грешки или непълноти.\n");

    // A fixed seed makes the arrangement the same on every run.
    const CommandResult arrange = Run(RunArrangeCommand, {"--seed", "7"});
    ASSERT_EQ(arrange.code, kBatchDone) << arrange.out << arrange.err;
    EXPECT_NE(arrange.out.find("Първичното подреждане на разписанието приключи успешно."),
              std::string::npos);
    EXPECT_EQ(NumberAfter(arrange.out, "Unplaced blocks:"), 0);
    EXPECT_TRUE(FileExists(TimetableFileName(FinalTimetable)));
    // The progress names the phases of the arrangement dialog.
    for (const char* phase :
         {"Планиране на блокове от три и повече часа", "Планиране на часовете на сборните групи",
          "Планиране на блокове от по два часа", "Планиране на единични предмети",
          "Проверка на разписанието"}) {
        // The progress goes to the error stream, so the report on the output stream stays free of
        // it.
        EXPECT_NE(arrange.err.find(phase), std::string::npos) << phase;
    }

    const CommandResult classes = Run(RunOptimiseCommand, {"--seconds", "0.3", "--seed", "3"});
    ASSERT_EQ(classes.code, kBatchDone) << classes.out << classes.err;
    const std::string start = LineStarting(classes.out, "Start:");
    const std::string end = LineStarting(classes.out, "End:");
    // The best variant has no more windows than the one the run started from.
    EXPECT_LE(NumberAfter(end, "windows"), NumberAfter(start, "windows")) << classes.out;
    // Stats loads the saved timetable afresh, so equal class measures show that the variant
    // reported at End was the one written.
    CommandResult stats = Run(RunStatsCommand, {});
    ASSERT_EQ(stats.code, kBatchDone) << stats.err;
    EXPECT_EQ(ClassSideText(LineStarting(stats.out, "Class measures:")), ClassSideText(end));

    const CommandResult teachers =
        Run(RunOptimiseCommand, {"--mode", "teacher", "--seconds", "0.3", "--seed", "4"});
    ASSERT_EQ(teachers.code, kBatchDone) << teachers.out << teachers.err;
    EXPECT_NE(teachers.out.find("Mode: teacher"), std::string::npos);
    // The teacher optimisation starts from the class side the class optimisation left and never
    // gives it up.
    const std::string teachersStart = LineStarting(teachers.out, "Start:");
    const std::string teachersEnd = LineStarting(teachers.out, "End:");
    EXPECT_EQ(NumberAfter(teachersStart, "class windows"), NumberAfter(end, "windows"))
        << teachers.out;
    EXPECT_LE(NumberAfter(teachersEnd, "class windows"), NumberAfter(end, "windows"))
        << teachers.out;
    // The teacher measures saved must match those the teacher run reported at its end.
    stats = Run(RunStatsCommand, {});
    EXPECT_EQ(TeacherSideText(LineStarting(stats.out, "Teacher measures:")),
              TeacherSideText(LineStarting(teachers.out, "End:")));

    // The distribution plans every room anew, first fit class by class; in a timetable arranged
    // without rooms they may run short.
    const CommandResult rooms = Run(RunRoomsCommand, {});
    // A room shortage is a finding, not a failure; only a failed run stops the test here.
    ASSERT_NE(rooms.code, kBatchFailed) << rooms.out << rooms.err;
    int shortageLines = 0;
    // Counts every shortage line, each ending in " ч." and a line end; ++at starts the next search
    // past the match.
    for (size_t at = 0; (at = rooms.out.find(" ч.\n", at)) != std::string::npos; ++at) {
        ++shortageLines;
    }
    if (rooms.code == kBatchDone) {
        EXPECT_EQ(LineStarting(rooms.out, "Часовете"),
                  "Часовете са планирани успешно в съответните кабинети.");
    } else {
        EXPECT_EQ(rooms.out.rfind("Планирането на часовете е неуспешно. Има недостиг на "
                                  "кабинети.\n Недостиг на кабинети\n",
                                  0),
                  0u)
            << rooms.out;
        EXPECT_GT(shortageLines, 0) << rooms.out;
    }
    EXPECT_FALSE(FileExists(At("Horalis.log"))); // the shortage log never stays

    const CommandResult csv = Run(RunExportCommand, {"--kind", "classes", "--format", "csv",
                                                     "--content", "1", "--out", At("Horalis.csv")});
    ASSERT_EQ(csv.code, kBatchDone) << csv.err;
    // The success line names the exact path given with --out.
    EXPECT_EQ(csv.out, "Създаден е файл " + At("Horalis.csv") + "\n");
    const CommandResult rtf = Run(RunExportCommand, {"--kind", "classes", "--format", "rtf",
                                                     "--full-names", "--out", At("Horalis.rtf")});
    ASSERT_EQ(rtf.code, kBatchDone) << rtf.err;
    const CommandResult days = Run(RunExportCommand, {"--days", "--out", At("TimeTable.csv")});
    ASSERT_EQ(days.code, kBatchDone) << days.err;
    // The JSON stats are taken after the room distribution, so partsWithRoom reflects the rooms it
    // planned.
    const CommandResult json = Run(RunStatsCommand, {"--json"});
    ASSERT_EQ(json.code, kBatchDone) << json.err;

    // The files against the final timetable as the desktop program would load it.
    LoadProgramFolder();
    // The program folder is loaded afresh here, as the commands load it, before the export files
    // are checked against it.
    LoadTimetable(FinalTimetable, true);
    int parts = 0;
    const LessonsByDay stored = LessonsOfStore(parts);
    const std::string csvBytes = ReadWholeFile(At("Horalis.csv")).value_or("");
    EXPECT_EQ(LessonsOfCsv(csvBytes, WeekDays()), stored);
    // More than 600 parts keeps the map comparison from passing on a near-empty timetable.
    EXPECT_GT(parts, 600);
    const std::string rtfBytes = ReadWholeFile(At("Horalis.rtf")).value_or("");
    // The RTF must start with its header naming code page 1251 and a CR LF.
    EXPECT_EQ(rtfBytes.rfind("{\\rtf1\\ansi\\ansicpg1251\r\n", 0), 0u);
    for (const ClassTimetable& record : Timetable().classes) {
        EXPECT_NE(rtfBytes.find(TimetableHeading(ClassesView, record.classId, false)),
                  std::string::npos);
    }
    // The day export is compared in CP1251 bytes, so the day name is converted before the search.
    EXPECT_NE(ReadWholeFile(At("TimeTable.csv")).value_or("").find(Utf8ToCp1251("Понеделник")),
              std::string::npos);

    // lessons counts occupied slots, withRoom counts parts with both a subject and a room.
    int lessons = 0, withRoom = 0;
    for (const ClassTimetable& record : Timetable().classes) {
        for (int day = 0; day < WeekDays(); ++day) {
            for (const LessonSlot& slot : record.slots[day]) {
                // The bool adds 0 or 1.
                lessons += IsOccupied(slot);
                for (int part = 0; part < kLessonParts; ++part) {
                    withRoom += slot.subject[part] != 0 && slot.room[part] != 0;
                }
            }
        }
    }
    EXPECT_EQ(NumberAfter(json.out, "\"lessons\":"), lessons) << json.out;
    EXPECT_EQ(NumberAfter(json.out, "\"parts\":"), parts) << json.out;
    EXPECT_EQ(NumberAfter(json.out, "\"partsWithRoom\":"), withRoom);
    EXPECT_EQ(NumberAfter(rooms.out, "with a room:"), withRoom);
    // Each part left without a room gives exactly one shortage line, so the two counts must match.
    EXPECT_EQ(NumberAfter(rooms.out, "without one:"), shortageLines);
    // At least half the parts must get a room, so a distribution that placed almost nothing still
    // fails.
    EXPECT_GT(withRoom, parts / 2);
    EXPECT_NE(json.out.find("\"consistent\": true"), std::string::npos);
}

TEST_F(BatchPipelineTest, ArrangeReportsTheHoursItCouldNotPlace) {
    // A teacher who is away the whole week cannot be given any lesson.
    LoadProgramFolder();
    PeriodMaskRecord away{};
    int most = 0;
    // The strict comparison keeps the first teacher among equals with the most weekly hours.
    for (const TeacherRecord& teacher : Data().teachers) {
        if (teacher.weeklyHours > most) {
            most = teacher.weeklyHours;
            away.id = teacher.id;
        }
    }
    ASSERT_GT(most, 0);
    std::memset(away.periods, 0x3F, sizeof away.periods);
    Data().teacherPreferences.Append(away);
    // The table is written to disk because the command loads the data afresh rather than using
    // this in-memory copy.
    ASSERT_TRUE(WriteBinaryTable(Data().teacherPreferences,
                                 JoinPath(DataFolder(), kTeacherPreferencesFile)));
    const std::string settingsBefore = ReadWholeFile(At("Horalis.cfg")).value_or("<none>");

    const CommandResult arrange = Run(RunArrangeCommand, {"--seed", "1"});
    EXPECT_EQ(arrange.code, kBatchFindings) << arrange.out << arrange.err;
    EXPECT_NE(arrange.out.find("Неуспешен опит за подреждане на начално разписание."),
              std::string::npos);
    // The failed arrangement retries between five and ten times before giving up.
    EXPECT_GE(NumberAfter(arrange.out, "Attempts:"), 5);
    EXPECT_LE(NumberAfter(arrange.out, "Attempts:"), 10);
    EXPECT_GT(NumberAfter(arrange.out, "Unplaced blocks:"), 0);
    EXPECT_NE(arrange.out.find(" Непланирани часове\n"), std::string::npos) << arrange.out;
    // The teacher text is CP1251 and the report is UTF-8, so it is converted before the search.
    EXPECT_NE(arrange.out.find(Cp1251ToUtf8(TeacherText(away.id))), std::string::npos);
    // A failed arrangement saves no settings.
    EXPECT_EQ(ReadWholeFile(At("Horalis.cfg")).value_or("<none>"), settingsBefore);
}

TEST_F(BatchPipelineTest, CheckListsTheProblemsOfTheData) {
    // Without teaching assignments no class-hours row has a teacher.
    ASSERT_TRUE(DeleteFileRetrying(JoinPath(DataFolder(), "TeachersHours.csv")));
    const CommandResult check = Run(RunCheckCommand, {});
    EXPECT_EQ(check.code, kBatchFindings);
    // The report opens with the heading, a blank line and the first class row.
    EXPECT_EQ(check.out.rfind(" Паралелки без учители\n\n  1 а - ", 0), 0u) << check.out;
    // Console output uses LF line ends only.
    EXPECT_EQ(check.out.find('\r'), std::string::npos);
    // Past the limit of problem lines the report says there are more.
    EXPECT_NE(check.out.find(" и още...\n"), std::string::npos);
}

TEST_F(BatchPipelineTest, OptimiseNeedsAnArrangedTimetable) {
    // On the unarranged copy the optimisation must refuse and create no final timetable.
    const CommandResult run = Run(RunOptimiseCommand, {"--seconds", "0.1"});
    EXPECT_EQ(run.code, kBatchFailed);
    EXPECT_NE(run.err.find("run arrange first"), std::string::npos);
    EXPECT_FALSE(FileExists(TimetableFileName(FinalTimetable)));
}

} // namespace
} // namespace horalis::testing
