// The program's acceptance test: a scheduler's school year in the desktop program, through its
// windows only, from an empty program folder to a printed, exported and archived timetable.
// Every step asserts what the person sees: the messages, the cells, the files.
#include "SchoolJourney.h"

#include "archive/Variants.h"
#include "optimise/ClassWindowMeasures.h"
#include "optimise/TeacherTotals.h"
#include "platform/Files.h"
#include "tests/ui/output/OutputUiFixture.h"
#include "timetable/LessonPlacement.h"
#include "timetable/TimetableFiles.h"
#include "timetable/TimetableModel.h"
#include "ui/archive/TFEditVariant.h"
#include "ui/archive/TFVariants.h"
#include "ui/arrange/TFCreateTables.h"
#include "ui/arrange/TFOptimizeTeachers.h"
#include "ui/arrange/TFTablesStatus.h"
#include "ui/editors/EditorTexts.h"
#include "ui/editors/TFEditTimeTable.h"
#include "ui/output/TFPrinterSettings.h"
#include "ui/output/TFExport.h"
#include "ui/output/TFPrintTables.h"
#include "ui/output/TFSelectPages.h"
#include "ui/output/TFShowTables.h"
#include "ui/output/WeekGrid.h"

#include <QFileDialog>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>

namespace horalis {
namespace {

using uitest::SchoolJourney;

// Waits for a condition the program reaches on its own (the worker's ticks, the end of an
// arrangement); never a timed assertion.
constexpr int kPatienceMs = 600000;

class SchoolYear : public SchoolJourney {
protected:
    // Six classes in grades 5 and 6, ten teachers, six rooms, one combined group (mathematics
    // of 5 а and 5 б) and Bulgarian in blocks.
    void EnterTheSchool() {
        EnterSchoolFrame(5, 6, 3);
        ASSERT_EQ(Data().classes.Count(), 6);
        EnterNewSubjects();
        for (EntityId first : {501, 601}) {
            EnterFirstClassOfGrade(first);
            EnterCopiedClass(first + 1);
            EnterCopiedClass(first + 2);
        }
        ASSERT_EQ(Data().classHours.Count(), 24);
        EnterTeachers({
            {"Мария Иванова", {{"5", "04", "а, б", true}}},
            {"Георги Николов", {{"5", "04", "в"}, {"6", "04", "а"}}},
            {"Николай Томов", {{"6", "04", "б, в"}}},
            {"Петър Петров", {{"5", "01", "а, б, в"}}},
            {"Стефка Попова", {{"6", "01", "а, б, в"}}},
            {"Елена Колева", {{"5", "20", "а, б, в"}, {"6", "20", "а, б, в"}}},
            {"Иван Стоянов", {{"5", "25", "а, б, в"}}},
            {"Ана Димова", {{"5", "25", "а, б, в"}}},
            {"Васил Илиев", {{"6", "25", "а, б, в"}}},
            {"Росица Ганева", {{"6", "25", "а, б, в"}}},
        });
        ASSERT_EQ(Data().teachers.Count(), 10);
        EnterRooms({
            {"Математика", "04 Математика", 1, 2},
            {"Математика 2", "04 Математика"},
            {"Математика 3", "04 Математика"},
            {"Физкултурен салон", "25 Физическо"},
            {"Малък салон", "25 Физическо"},
            {"Музика", "20 Музика"},
        });
        ASSERT_EQ(Data().rooms.Count(), 6);
        EnterIncompatibleSubjects(QStringLiteral("5 а, 5 б, 5 в, 6 а, 6 б, 6 в"));
        EnterSubjectRooms();
    }

    // A lesson of the class that the class editor may move to an empty period of the week.
    struct Move {
        EntityId subject = 0;
        int fromDay = 0, fromPeriod = 0, toDay = 0, toPeriod = 0;
    };
    static Move AFreeMove(EntityId classId) {
        const ClassTimetable& record = *FindClassTimetable(classId);
        for (int day = 0; day < WeekDays(); ++day)
            for (int period = 1; period < 8; ++period) {
                const LessonSlot& lesson = record.slots[day][period];
                if (!IsOccupied(lesson) || (lesson.flags & (SlotCombined | SlotFixed))) continue;
                for (int toDay = 0; toDay < WeekDays(); ++toDay)
                    for (int toPeriod = 1; toPeriod < 8; ++toPeriod) {
                        const LessonSlot& target = record.slots[toDay][toPeriod];
                        if (IsOccupied(target) || (target.flags & SlotBlocked)) continue;
                        LessonSlot content = lesson;
                        if (CanPlaceLesson(classId, content, toDay, toPeriod, 1, false, false, false, false))
                            return {lesson.subject[0], day, period, toDay, toPeriod};
                    }
            }
        return {};
    }
    // The day and period of the class's first lesson in the week; -1, -1 for none.
    static std::pair<int, int> FirstLesson(EntityId classId) {
        const ClassTimetable& record = *FindClassTimetable(classId);
        for (int day = 0; day < WeekDays(); ++day)
            for (int period = 0; period < kPeriods; ++period)
                if (IsOccupied(record.slots[day][period])) return {day, period};
        return {-1, -1};
    }
    static QString CellOf(TFEditTimeTable& editor, int day, int period) {
        return editor.Grid->Cell(TFEditTimeTable::ColOfDay(day), TFEditTimeTable::RowOfPeriod(period));
    }
    static QPoint CellCentre(TFEditTimeTable& editor, int day, int period) {
        return editor.Grid->CellRect(TFEditTimeTable::ColOfDay(day), TFEditTimeTable::RowOfPeriod(period)).center();
    }
    // Press on the lesson, move onto the free period, release there.
    static void Drag(TFEditTimeTable& editor, const Move& move) {
        QWidget* viewport = editor.Grid->viewport();
        QTest::mousePress(viewport, Qt::LeftButton, {}, CellCentre(editor, move.fromDay, move.fromPeriod));
        QTest::mouseMove(viewport, CellCentre(editor, move.toDay, move.toPeriod));
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, CellCentre(editor, move.toDay, move.toPeriod));
    }
    // Every non-empty cell of a week grid, "column,row: text".
    static QStringList WeekTexts(const StringGrid& grid) {
        QStringList texts;
        for (int row = 1; row < grid.RowCount(); ++row)
            for (int col = 1; col < grid.ColCount(); ++col)
                if (!grid.Cell(col, row).isEmpty())
                    texts << QStringLiteral("%1,%2: %3").arg(col).arg(row).arg(grid.Cell(col, row));
        return texts;
    }
    // Lesson parts that need a special room and have none.
    static int LessonsWithoutRoom() {
        int missing = 0;
        for (const ClassTimetable& record : Timetable().classes)
            for (const auto& day : record.slots)
                for (const LessonSlot& slot : day)
                    for (int part = 0; part < kLessonParts; ++part) {
                        const bool special = slot.roomKind[part] == RoomKindSpecialised;
                        if (slot.subject[part] != 0 && special && slot.room[part] == 0) ++missing;
                    }
        return missing;
    }
    static EntityId TeacherNamed(const char* name) {
        for (const TeacherRecord& teacher : Data().teachers)
            if (Cp1251ToUtf8(std::string(teacher.name)) == name) return teacher.id;
        return 0;
    }

    static std::string FinalFile() { return TimetableFileName(FinalTimetable); }
    static std::string Bytes(const std::string& path) { return ReadWholeFile(path).value_or(""); }
    static void ReloadFinalTimetable() {
        ClearTimetableStore();
        LoadTimetable(FinalTimetable, true);
    }
    // Start, the worker's clock seen moving on, Stop.
    static void RunAWhile(OptimisationWindow& window) {
        Click(window.BtnStartStop);
        EXPECT_EQ(window.BtnStartStop->text(), QStringLiteral("Стоп"));
        const QString started = window.LblTime->text();
        EXPECT_TRUE(QTest::qWaitFor([&] { return window.LblTime->text() != started; }, kPatienceMs));
        Click(window.BtnStartStop);
        EXPECT_EQ(window.BtnStartStop->text(), QStringLiteral("Старт"));
    }
};

TEST_F(SchoolYear, FromAnEmptyFolderToAnArchivedTimetable) {
    // 1. The school entered through the settings and data dialogs; the lists show it.
    ASSERT_NO_FATAL_FAILURE(EnterTheSchool());
    const QStringList teachers = ListTexts(kTeachersList);
    for (const char* name : {"Мария Иванова", "Георги Николов", "Николай Томов", "Петър Петров", "Стефка Попова",
                             "Елена Колева", "Иван Стоянов", "Ана Димова", "Васил Илиев", "Росица Ганева"})
        EXPECT_TRUE(teachers.contains(QString::fromUtf8(name))) << name;
    const QStringList rooms = ListTexts(kRoomsList);
    for (const char* name : {"Математика", "Математика 2", "Математика 3", "Физкултурен салон", "Малък салон", "Музика"})
        EXPECT_TRUE(rooms.contains(QString::fromUtf8(name))) << name;
    const QStringList classes = ListTexts(kClassesList);
    for (const char* name : {"5 а", "5 б", "5 в", "6 а", "6 б", "6 в"})
        EXPECT_TRUE(classes.contains(QString::fromUtf8(name))) << name;

    // 2. The data check finds nothing to report.
    Trigger("CmCheckData");
    EXPECT_EQ(TakeMessages(),
              QStringList{QStringLiteral("При проверката на данните / не са открити грешки или непълноти.")});

    // 3. The arrangement succeeds and goes straight on to the class optimisation, which
    // 4. runs a moment and on closing saves its best variant.
    VariantMeasures classBest;
    Then<TFCreateTables>([](TFCreateTables& d) {
        if (!d.ChkUseRooms->isChecked()) Click(d.ChkUseRooms); // two gyms for four groups
        Click(d.BtnOk);
        EXPECT_TRUE(QTest::qWaitFor([&d] { return !d.Running(); }, kPatienceMs));
    });
    Then<TFTablesStatus>([&classBest](TFTablesStatus& window) {
        RunAWhile(window);
        classBest = window.Run().Best().classes.variant;
        window.close();
    });
    Trigger("CmCreateFinalTables");
    EXPECT_EQ(TakeMessages(),
              QStringList{QStringLiteral("Първичното подреждане на разписанието / приключи успешно.")});
    ASSERT_TRUE(std::filesystem::exists(FinalFile()));
    ReloadFinalTimetable();
    EXPECT_EQ(MeasureCurrentVariant().windows, classBest.windows);
    EXPECT_EQ(MeasureCurrentVariant().scoreSum, classBest.scoreSum);

    // ... then the teacher optimisation, whose best variant is saved as well.
    TeacherTotals teacherBest;
    Then<TFOptimizeTeachers>([&teacherBest](TFOptimizeTeachers& window) {
        RunAWhile(window);
        teacherBest = window.Run().Best().teachers;
        window.close();
    });
    Run("CmOptimizeTeachersTables");
    ReloadFinalTimetable();
    EXPECT_EQ(ComputeTeacherTotals().windows, teacherBest.windows);
    EXPECT_EQ(ComputeTeacherTotals().hoursOver, teacherBest.hoursOver);

    // 5. The rooms distributed.
    Trigger("CmPlanRooms");
    EXPECT_EQ(TakeMessages(),
              (QStringList{QStringLiteral("Часовете вече са планирани в съответните кабинети. / "
                                          "Искате ли да ги препланираме?"),
                           QStringLiteral("Часовете са планирани успешно / в съответните кабинети.")}));
    ReloadFinalTimetable();
    EXPECT_EQ(LessonsWithoutRoom(), 0);

    // 6. In the class editor a lesson of 5 в is dragged to a free period, the drag undone, done
    // again, and saved.
    const Move move = AFreeMove(503);
    ASSERT_NE(move.subject, 0);
    const std::string arranged = Bytes(FinalFile());
    Then<TFEditTimeTable>([this, move](TFEditTimeTable& editor) {
        editor.SelectClass(503);
        const QString lesson = SubjectName(move.subject);
        EXPECT_EQ(CellOf(editor, move.fromDay, move.fromPeriod), lesson);
        EXPECT_EQ(CellOf(editor, move.toDay, move.toPeriod), QString());
        Drag(editor, move);
        EXPECT_EQ(CellOf(editor, move.fromDay, move.fromPeriod), QString());
        EXPECT_EQ(CellOf(editor, move.toDay, move.toPeriod), lesson);
        EXPECT_TRUE(editor.BtnSave->isEnabled());
        Click(editor.SpBtnUndo);
        EXPECT_EQ(CellOf(editor, move.fromDay, move.fromPeriod), lesson);
        EXPECT_EQ(CellOf(editor, move.toDay, move.toPeriod), QString());
        EXPECT_FALSE(editor.BtnSave->isEnabled());
        Drag(editor, move);
        EXPECT_EQ(CellOf(editor, move.toDay, move.toPeriod), lesson);
        Click(editor.BtnSave);
        EXPECT_FALSE(editor.BtnSave->isEnabled());
        Click(editor.BtnClose);
    });
    Run("CmEditFinalTables");
    EXPECT_NE(Bytes(FinalFile()), arranged);
    ReloadFinalTimetable();
    EXPECT_EQ(FindClassTimetable(503)->slots[move.toDay][move.toPeriod].subject[0], move.subject);
    EXPECT_FALSE(IsOccupied(FindClassTimetable(503)->slots[move.fromDay][move.fromPeriod]));

    // 7. The viewer shows a teacher's week: her four combined lessons of 5 а and 5 б, where
    // her timetable has them.
    QStringList mariasWeek;
    const OccupancyTimetable& maria = *FindTeacherTimetable(TeacherNamed("Мария Иванова"));
    for (int period = 0; period < kPeriods; ++period)
        for (int day = 0; day < WeekDays(); ++day)
            if (maria.cells[day][period].occupant != 0)
                mariasWeek << QStringLiteral("%1,%2: 5 а, б")
                                  .arg(WeekGrid::ColumnOfDay(day))
                                  .arg(WeekGrid::RowOfPeriod(period));
    ASSERT_EQ(mariasWeek.size(), 4);
    Then<TFShowTables>([&mariasWeek](TFShowTables& viewer) {
        viewer.CmbShow->setCurrentIndex(viewer.CmbShow->findText(QStringLiteral("Учители")));
        const auto found = viewer.ListBox->findItems(QStringLiteral("Мария Иванова"), Qt::MatchContains);
        ASSERT_EQ(found.size(), 1);
        viewer.ListBox->setCurrentItem(found.first());
        EXPECT_EQ(WeekTexts(*viewer.Grid), mariasWeek);
        Click(viewer.BtnExit);
    });
    Run("CmShowTables");

    // 8. The PDF file chosen as the printer, and the whole timetable printed class by class
    // into it; its pages name every class.
    Then<TFPrinterSettings>([](TFPrinterSettings& d) {
        if (d.ChkPrinter->isChecked()) Click(d.ChkPrinter);
        const auto pdfEntry = d.ListBoxPrinter->findItems(QStringLiteral("PDF файл"), Qt::MatchExactly);
        ASSERT_EQ(pdfEntry.size(), 1);
        d.ListBoxPrinter->setCurrentItem(pdfEntry.first());
        Click(d.BtnOk);
    });
    Run("CmPrinter");
    const std::string pdf = folder / "Horalis.pdf";
    Then<TFPrintTables>([](TFPrintTables& d) {
        d.CmbTableType->setCurrentIndex(0); // the classes
        Click(d.BtnOk);
    });
    int pagesOffered = 0;
    Then<TFSelectPages>([&pagesOffered](TFSelectPages& d) {
        pagesOffered = d.CmbToPage->count(); // all of them, as offered
        Click(d.BtnOk);
    });
    Then<QFileDialog>([&pdf](QFileDialog& d) {
        auto* name = d.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(name, nullptr);
        name->setText(QString::fromStdString(pdf));
        QTest::keyClick(name, Qt::Key_Return);
    });
    Run("CmPrintHoralis");
    const std::vector<std::string> pages = uitest::PdfPageTexts(pdf);
    ASSERT_GT(pagesOffered, 0);
    EXPECT_EQ(static_cast<int>(pages.size()), pagesOffered);
    std::string printed;
    for (const std::string& page : pages) printed += page;
    for (const char* name : {"5 а", "5 б", "5 в", "6 а", "6 б", "6 в"})
        EXPECT_NE(printed.find(std::string(name) + ", сутрин"), std::string::npos) << name;

    // 9. The timetable exported for the spreadsheet and for the word processor; there is no
    // office program here, so no search for one and no start.
    recorder.choose = [](const MessageRecord& m) {
        return m.lines.value(0).startsWith(QStringLiteral("Местоположението")) ? MessageAnswer::Cancel
                                                                             : MessageAnswer::Yes;
    };
    const std::string csv = folder / "Horalis.csv";
    const std::string rtf = folder / "Horalis.rtf";
    const struct {
        const char* command;
        const char* program;
        std::string file;
    } exports[] = {{"CmSendHoralisToExcel", "Excel.exe", csv}, {"CmSendHoralisToWord", "WinWord.exe", rtf}};
    for (const auto& e : exports) {
        Then<TFExportTables>([&e](TFExportTables& d) {
            d.EditFileName->setText(QString::fromStdString(e.file));
            Click(d.ChkStartProgram);
            EXPECT_FALSE(d.ChkStartProgram->isChecked());
            Click(d.BtnOk);
        });
        Trigger(e.command);
        EXPECT_EQ(TakeMessages(),
                  (QStringList{QStringLiteral("Местоположението на файла %1 е неизвестно. / "
                                              "Искате ли да го потърсим автоматично?")
                                   .arg(QString::fromLatin1(e.program)),
                               QStringLiteral("Създаден е файл / ") + QString::fromStdString(e.file)}));
    }
    recorder.choose = {};
    // The spreadsheet file: each class's heading, then the days of its week.
    const std::vector<std::string> lines = uitest::ReadLines(csv);
    for (const char* name : {"5 а", "5 б", "5 в", "6 а", "6 б", "6 в"}) {
        const auto heading = std::find(lines.begin(), lines.end(), ";" + std::string(name) + ", сутрин");
        ASSERT_NE(heading, lines.end()) << name;
        ASSERT_NE(heading + 1, lines.end()) << name;
        EXPECT_EQ(*(heading + 1), ";Понеделник;Вторник;Сряда;Четвъртък;Петък") << name;
    }
    EXPECT_EQ(uitest::ReadText(rtf).rfind("{\\rtf1\\ansi\\ansicpg1251", 0), 0u);

    // 10. The state stored as a variant of the archive.
    Then<TFEditVariant>([](TFEditVariant& d) { Click(d.BtnOk); });
    Trigger("CmMoveToArchive");
    EXPECT_EQ(TakeMessages(), QStringList{QStringLiteral("Текущите данни са записани / успешно в папката / ") +
                                          QString::fromStdString(folder / "Var_0001")});
    const std::filesystem::path variant = folder / "Var_0001";
    ASSERT_TRUE(std::filesystem::exists(variant / "Horalis2.bin"));

    // 11. The first lesson of 6 а deleted in the class editor and the change saved.
    const std::string stored = Bytes(FinalFile());
    const auto [day, period] = FirstLesson(601);
    ASSERT_GE(day, 0);
    const EntityId deleted = FindClassTimetable(601)->slots[day][period].subject[0];
    Then<TFEditTimeTable>([day, period](TFEditTimeTable& editor) {
        editor.SelectClass(601);
        QTest::mouseClick(editor.Grid->viewport(), Qt::LeftButton, {}, CellCentre(editor, day, period));
        Click(editor.SpBtnDelete);
        EXPECT_EQ(CellOf(editor, day, period), QString());
        Click(editor.BtnSave);
        EXPECT_FALSE(editor.BtnSave->isEnabled());
        Click(editor.BtnClose);
    });
    Run("CmEditFinalTables");
    EXPECT_NE(Bytes(FinalFile()), stored);

    // 12. The variant restored: the program's files are the stored ones again, byte for byte.
    Then<TFVariants>([](TFVariants& window) {
        ASSERT_EQ(window.Grid->RowCount(), 2) << "the heading and the one variant";
        EXPECT_EQ(window.Grid->Cell(1, 1), QStringLiteral("Var_0001"));
        EXPECT_EQ(window.Grid->Cell(2, 1), QStringLiteral("Вариант 1"));
        Click(window.BtnRestore);
    });
    Trigger("CmArchives");
    EXPECT_EQ(TakeMessages(),
              (QStringList{QStringLiteral("Ще заместим текущите данните и разписанието / с тези от избрания "
                                          "архивен вариант. / Искате ли да продължите?"),
                           QStringLiteral("Данните са копирани успешно. / Предишните данни са записани в Var_0002.")}));
    EXPECT_EQ(Bytes(FinalFile()), stored);
    int compared = 0;
    for (const auto& entry : std::filesystem::directory_iterator(variant)) {
        const std::string name = entry.path().filename().string();
        if (name == kVariantDescriptionFile) continue;
        const std::string inData = DataPath(name);
        const std::string restored = std::filesystem::exists(inData) ? inData : folder / name;
        EXPECT_EQ(Bytes(restored), Bytes(entry.path().string())) << name;
        ++compared;
    }
    EXPECT_GT(compared, 10);
    // Nothing in the data folder that the variant did not hold.
    for (const auto& entry : std::filesystem::directory_iterator(folder / "Data"))
        EXPECT_TRUE(std::filesystem::exists(variant / entry.path().filename())) << entry.path();
    // The window works on the restored timetable: the deleted lesson is back.
    EXPECT_EQ(FindClassTimetable(601)->slots[day][period].subject[0], deleted);
}

} // namespace
} // namespace horalis
