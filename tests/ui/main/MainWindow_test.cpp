// The main window on a copy of the demo school: the tree and the lists, header sorting, the
// delete command with its question, the term switch, the commands that are enabled, and what
// closing the window stores.
#include "data/ArrangementLog.h"
#include "data/ClassHours.h"
#include "data/DataFiles.h"
#include "data/Lookups.h"
#include "data/PeriodMasks.h"
#include "optimise/OptimisationWorker.h"
#include "output/DataCheck.h"
#include "platform/FaultSeam.h"
#include "platform/Files.h"
#include "timetable/LessonPlacement.h"
#include "timetable/TimetableFiles.h"
#include "ui/base/StringGrid.h"
#include "ui/base/Text1251.h"
#include "ui/main/CommandBindings.h"
#include "ui/main/EntityLists.h"
#include "ui/main/Environment.h"
#include "ui/main/ListCommands.h"
#include "ui/output/TFContextHelp.h"
#include "ui/main/TFFind.h"
#include "ui/main/TFMain.h"

#include "tests/ui/UiFixture.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <initializer_list>
#include <memory>
#include <unistd.h>

namespace horalis {
namespace {

using uitest::Fields;
using uitest::ReadLines;

constexpr EntityId kPhysics = 504;

// Each test calls Start itself, so a test can first write view settings or change data files and
// have the window read them. TearDown destroys the window before the base fixture's teardown runs.
class MainWindowTest : public uitest::UiTest {
protected:
    void Start() {
        // The demo school is copied only when the Data folder is missing. A second Start after
        // main.reset() therefore keeps the files a test has just rewritten, and a test that copied
        // and changed the files itself keeps its changes.
        if (!std::filesystem::exists(folder / "Data")) CopyDemoSchool();
        main = std::make_unique<TFMain>();
        // The find window is not held by the fixture; the tests later look it up with FFind().
        new TFFind(main.get());
    }
    void TearDown() override {
        // Resetting the window first makes its destructor run while everything the base fixture
        // tears down still exists.
        main.reset();
        uitest::UiTest::TearDown();
    }

    // Collects the children of every top-level node, in order. The tests expect this to be exactly
    // the list of grade nodes, so the other top-level nodes must have no children.
    QStringList GradeNodes() const {
        QStringList texts;
        for (int i = 0; i < main->Tree->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* item = main->Tree->topLevelItem(i);
            for (int c = 0; c < item->childCount(); ++c) texts << item->child(c)->text(0);
        }
        return texts;
    }
    // Row 0 is the header, so the column is read from row 1 to the last data row.
    QStringList GridColumn(int col) const {
        QStringList texts;
        for (int row = 1; row < main->Grid->RowCount(); ++row) texts << main->Grid->Cell(col, row);
        return texts;
    }
    // Clicks the centre of the header cell (row 0) inside the viewport, so sorting goes through
    // the grid's own mouse handling as a user's click would.
    void ClickHeader(int col) {
        QTest::mouseClick(main->Grid->viewport(), Qt::LeftButton, {},
                          main->Grid->CellRect(col, 0).center());
    }
    // Reads Classes.csv from disk rather than memory, so it shows what a delete actually wrote.
    // The first field of a line is the class identifier.
    bool ClassInFile(const std::string& id) const {
        for (const std::string& line : ReadLines(DataPath("Classes.csv")))
            if (Fields(line).at(0) == id) return true;
        return false;
    }
    // Each matching line adds the bool result, 1 or 0, so the result is the number of hours rows
    // the file holds for the class.
    int HoursRowsInFile(const std::string& id) const {
        int rows = 0;
        for (const std::string& line : ReadLines(DataPath("ClassesHours.csv")))
            rows += Fields(line).at(0) == id;
        return rows;
    }

    // The class-hours row of physics (taught in a specialised room) of the class; a class
    // without one stops the test before anything reads past the table.
    static void FindPhysicsRow(EntityId classId, const ClassHoursRecord*& found) {
        // The helper is a static void function with an out parameter because gtest's ASSERT_*
        // macros can only return from functions returning void.
        const auto& hours = Data().classHours;
        int row = 0;
        // The search stops at the first row with this class and subject kPhysics; if there is
        // none, row ends equal to Count().
        while (row < hours.Count() &&
               !(hours[row].classId == classId && hours[row].subject == kPhysics))
            ++row;
        // A failure here returns from this helper only. The caller then stops through
        // ASSERT_NO_FATAL_FAILURE before it can dereference the null pointer.
        ASSERT_LT(row, hours.Count()) << "no physics row in class " << classId;
        EXPECT_EQ(hours[row].roomKind, RoomKindSpecialised);
        found = &hours[row];
    }
    // A physics lesson on Monday, period 1, in each class, saved as the final timetable.
    static void PutPhysics(std::initializer_list<EntityId> classes) {
        for (EntityId classId : classes) {
            // The slot is value-initialised, so only the first subject and the first teacher are
            // set and the room stays 0. PhysicsRoomIn7a therefore reads 0 until a room
            // distribution fills it in.
            LessonSlot lesson{};
            lesson.subject[0] = kPhysics;
            const ClassHoursRecord* physics = nullptr;
            // Stops PutPhysics too if FindPhysicsRow failed, because physics would still be null.
            ASSERT_NO_FATAL_FAILURE(FindPhysicsRow(classId, physics));
            lesson.teacher[0] = physics->teachers[0];
            ClassTimetable* record = FindClassTimetable(classId);
            ASSERT_NE(record, nullptr);
            PutLesson(*record, 0, 1, 1, lesson);
        }
        // The timetable is saved and then loaded back from the file, so later steps start from
        // what is on disk.
        ASSERT_TRUE(SaveTimetable(FinalTimetable));
        LoadTimetable(FinalTimetable, true);
    }
    // The room of that lesson in the final timetable file.
    static EntityId PhysicsRoomIn7a() {
        // Reloads the final timetable first, so the room reported is the one saved, not one still
        // held in memory.
        LoadTimetable(FinalTimetable, true);
        const ClassTimetable* record = FindClassTimetable(701);
        // slots[0][1] is the slot PutPhysics filled, day 0 and period 1. A missing record for
        // class 701 gives 0, the same value as an unplanned room.
        return record ? record->slots[0][1].room[0] : 0;
    }

    // Created by Start and destroyed in TearDown, or earlier by the tests that restart the window.
    std::unique_ptr<TFMain> main;
};

TEST_F(MainWindowTest, StartShowsTheTreeAndTheClassesOfTheFiles) {
    Start();
    EXPECT_EQ(main->windowTitle(), QStringLiteral(" Седмично разписание"));
    QStringList top;
    for (int i = 0; i < main->Tree->topLevelItemCount(); ++i)
        top << main->Tree->topLevelItem(i)->text(0);
    EXPECT_EQ(top, QStringList({"Предмети", "Паралелки", "Учители", "Кабинети"}));
    QStringList grades;
    // Builds the expected texts "1 клас" to "12 клас"; the demo school has classes in all twelve
    // grades.
    for (int grade = 1; grade <= 12; ++grade) grades << QStringLiteral("%1 клас").arg(grade);
    EXPECT_EQ(GradeNodes(), grades);
    EXPECT_TRUE(main->Tree->topLevelItem(1)->isExpanded());
    // At start the classes node is both expanded and current, so the whole classes list is shown.
    EXPECT_EQ(main->Tree->currentItem(), main->Tree->topLevelItem(1));
    EXPECT_EQ(main->ListKind(), kClassesList);
    EXPECT_EQ(main->LblYearHalf->text(), QStringLiteral("1 срок"));

    const auto file = ReadLines(DataPath("Classes.csv"));
    // The grid has one header row plus one row per data line, the same count as the file's lines
    // including its header line.
    ASSERT_EQ(main->Grid->RowCount(), static_cast<int>(file.size()));
    for (size_t i = 1; i < file.size(); ++i) {
        const int row = static_cast<int>(i);
        // Column 0 numbers the rows from 1, column 1 shows the file's fourth field, and the row
        // object is the class identifier from the first field.
        EXPECT_EQ(main->Grid->Cell(0, row), QString::number(row));
        EXPECT_EQ(main->Grid->Cell(1, row).toStdString(), Fields(file[i])[3]);
        EXPECT_EQ(main->Grid->Object(0, row), std::stoi(Fields(file[i])[0]));
    }
    // The '|' in the header text marks where the two-line header breaks, which is why row 0 is
    // taller than a data row.
    EXPECT_EQ(main->Grid->Cell(5, 0), QStringLiteral("Класна|стая"));
    EXPECT_EQ(main->Grid->Row(), 1);
    // the two-line header is one text line taller
    EXPECT_GT(main->Grid->RowHeight(0), main->Grid->RowHeight(1));
}

TEST_F(MainWindowTest, SwitchingNodesFillsEachList) {
    Start();
    // Each entry is a node to select: parameter 0 means the whole list, and classes with parameter
    // 7 means grade 7, which has two classes.
    const struct {
        int kind;
        int parameter;
        int rows;
        const char* firstHeader;
    } lists[] = {
        {kSubjectsList, 0, Data().subjects.Count(), "Номер"},
        {kTeachersList, 0, Data().teachers.Count(), "Номер"},
        {kRoomsList, 0, Data().rooms.Count(), "Номер"},
        {kClassesList, 7, 2, "Паралелка"},
        {kClassesList, 0, Data().classes.Count(), "Паралелка"},
    };
    for (const auto& list : lists) {
        SCOPED_TRACE(list.kind + list.parameter);
        ASSERT_TRUE(main->SelectList(list.kind, list.parameter));
        EXPECT_EQ(main->ListKind(), list.kind);
        EXPECT_EQ(main->ListParameter(), list.parameter);
        // One extra grid row for the header.
        EXPECT_EQ(main->Grid->RowCount(), list.rows + 1);
        // One extra grid column for the row number column in front of the listed headers.
        EXPECT_EQ(main->Grid->ColCount(), ListHeaders(list.kind).size() + 1);
        EXPECT_EQ(main->Grid->Cell(1, 0), QString::fromUtf8(list.firstHeader));
        EXPECT_EQ(main->Grid->Row(), 1);
        // -1 means no sort column: every newly filled list starts unsorted.
        EXPECT_EQ(main->Grid->SortColumn(), -1);
        EXPECT_GE(main->Grid->ColWidth(1), 20);
    }
    // SelectList returns false when no node matches, as for a grade with no classes.
    EXPECT_FALSE(main->SelectList(kClassesList, 13)); // no class in grade 13
}

TEST_F(MainWindowTest, HeaderClicksSortTheTermHoursWithEmptyHoursFirst) {
    Start();
    main->show();
    // 5 а without any hours shows "-" in both term columns
    ASSERT_TRUE(ReplaceClassHours(501, {}));
    main->FillList();
    ClickHeader(2);
    EXPECT_EQ(main->Grid->SortColumn(), 2);
    QStringList hours = GridColumn(2);
    EXPECT_EQ(hours.first(), QStringLiteral("-"));
    EXPECT_EQ(main->Grid->Cell(1, 1), QStringLiteral("5 а"));
    // The comparison starts at index 2, skipping the "-" at index 0.
    for (int i = 2; i < hours.size(); ++i) EXPECT_LE(hours[i - 1].toInt(), hours[i].toInt());
    ClickHeader(2);
    // A second click on the same header reverses the order.
    EXPECT_TRUE(main->Grid->SortDescending());
    hours = GridColumn(2);
    EXPECT_EQ(hours.last(), QStringLiteral("-"));
    // The bound i + 1 < size leaves out the last entry, the "-" row. QString::toInt returns 0 for
    // text that is not a number.
    for (int i = 1; i + 1 < hours.size(); ++i) EXPECT_GE(hours[i - 1].toInt(), hours[i].toInt());
    // the identifiers moved with their rows
    EXPECT_EQ(main->Grid->Object(0, main->Grid->RowCount() - 1), 501);
    // The current row stays at row 1 through the sort, so the selection follows whatever row now
    // sits there.
    EXPECT_EQ(main->SelectedId(), main->Grid->Object(0, 1));
    // a new node starts unsorted
    main->SelectList(kTeachersList);
    EXPECT_EQ(main->Grid->SortColumn(), -1);
}

TEST_F(MainWindowTest, HeaderClickWithOneDataRowDoesNothing) {
    Start();
    main->show();
    // Deleting through DeleteListRecord skips the question. UpdateGradeNodes is then needed
    // because the tree is not rebuilt by the data call.
    DeleteListRecord(kClassesList, 1202);
    main->UpdateGradeNodes();
    ASSERT_TRUE(main->SelectList(kClassesList, 12));
    ASSERT_EQ(main->Grid->RowCount(), 2);
    ClickHeader(1);
    // With one data row there is nothing to sort, so no sort column is set and the row keeps its
    // place.
    EXPECT_EQ(main->Grid->SortColumn(), -1);
    EXPECT_EQ(main->Grid->Cell(1, 1), QStringLiteral("12 а"));
}

TEST_F(MainWindowTest, DeletingTheLastClassOfAGradeRemovesItsNode) {
    Start();
    ASSERT_TRUE(main->SelectList(kClassesList, 12));
    // Column 1, row 2: the second class of grade 12.
    main->Grid->SetCurrent(1, 2);
    ASSERT_EQ(main->SelectedId(), 1202);
    // The fixture's default answer confirms the question, so the class is deleted.
    main->Command("CmDelete")->trigger();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].kind, MessageKind::Question);
    EXPECT_EQ(messages[0].lines, QStringList({"Паралелката 12 б ще бъде", "изтрита от списъка.",
                                              "Искате ли да продължите?"}));
    // Both the class and its hours rows are gone from the files on disk, while the other class of
    // the grade keeps its hours.
    EXPECT_FALSE(ClassInFile("1202"));
    EXPECT_EQ(HoursRowsInFile("1202"), 0);
    EXPECT_GT(HoursRowsInFile("1201"), 0);
    EXPECT_EQ(GridColumn(1), QStringList({"12 а"}));
    EXPECT_EQ(main->Grid->Row(), 1); // the row at the same place is gone: the last row
    EXPECT_TRUE(GradeNodes().contains(QStringLiteral("12 клас")));

    // This deletes the one remaining row, class 1201, which empties grade 12.
    main->Command("CmDelete")->trigger();
    EXPECT_FALSE(ClassInFile("1201"));
    EXPECT_EQ(HoursRowsInFile("1201"), 0);
    EXPECT_FALSE(GradeNodes().contains(QStringLiteral("12 клас")));
    EXPECT_EQ(GradeNodes().size(), 11);
    // the node went while selected: the whole classes list is shown
    EXPECT_EQ(main->ListKind(), kClassesList);
    EXPECT_EQ(main->ListParameter(), 0);
    // 23 rows is the header plus the 22 classes left after the two deletes.
    EXPECT_EQ(main->Grid->RowCount(), 23);
}

TEST_F(MainWindowTest, ACancelledDeleteChangesNothing) {
    Start();
    // Declines the question that the delete asks.
    answer = false;
    const int classes = Data().classes.Count();
    main->Command("CmDelete")->trigger();
    EXPECT_EQ(messages.size(), 1u);
    EXPECT_EQ(Data().classes.Count(), classes);
    // The class still in the file is the one still selected.
    EXPECT_TRUE(ClassInFile(std::to_string(main->SelectedId())));
    // subjects: the one of the first hours row is in use
    main->SelectList(kSubjectsList);
    // With a subject that is in use, the only message checked is the refusal, whose first line
    // says the subject appears in the curriculum.
    main->Command("CmDelete")->trigger();
    EXPECT_EQ(messages.back().lines.value(0),
              QStringLiteral("Избраният предмет фигурира в учебния план"));
}

TEST_F(MainWindowTest, DeletingARoomKeepsTheRowPosition) {
    Start();
    main->SelectList(kRoomsList);
    // Row 3 of the rooms list is selected; after the delete the row index stays 3, now showing the
    // next room.
    main->Grid->SetCurrent(1, 3);
    const EntityId room = main->SelectedId();
    main->Command("CmDelete")->trigger();
    // FindRoom gives a negative index when no room has that identifier.
    EXPECT_LT(FindRoom(room), 0);
    EXPECT_EQ(main->Grid->Row(), 3);
    EXPECT_EQ(main->Grid->RowCount() - 1, Data().rooms.Count());
}

TEST_F(MainWindowTest, ADeleteWhoseFileCannotBeWrittenNamesTheFile) {
    Start();
    main->SelectList(kRoomsList);
    main->Grid->SetCurrent(1, 2);
    const EntityId room = main->SelectedId();
    const std::string path = DataPath("Rooms.csv");
    // An unreadable file compares as an empty string, so the later comparison still works.
    const std::string before = ReadWholeFile(path).value_or("");
    // Every file write fails with ENOSPC until the fault is switched off right after the command,
    // so later reads and teardown are unaffected.
    InjectFileFault(FileFault::Every, ENOSPC);
    main->Command("CmDelete")->trigger();
    InjectFileFault(FileFault::Off, 0);
    ASSERT_EQ(messages.size(), 2u); // the question, then the failure
    // The failure names the file and gives the system text for the error code.
    EXPECT_EQ(messages[1].lines,
              QStringList({QStringLiteral("Грешка при запис на файла."),
                           QString::fromStdString(path),
                           QString::fromLocal8Bit(std::strerror(ENOSPC))}));
    // the room is gone from the list and memory; its file keeps its bytes for a later save
    EXPECT_LT(FindRoom(room), 0);
    EXPECT_EQ(main->Grid->RowCount() - 1, Data().rooms.Count());
    // The list and memory changed, but the file on disk keeps its old bytes.
    EXPECT_EQ(ReadWholeFile(path).value_or(""), before);
}

TEST_F(MainWindowTest, TermSwitchAsksAndDeletesBothTimetableFiles) {
    Start();
    const std::string start = DataPath("Horalis1.bin");
    const std::string final = DataPath("Horalis2.bin");
    // One-byte files stand in place of both timetables; the test only checks whether they exist.
    auto makeFiles = [&] {
        std::ofstream(start, std::ios::binary) << "x";
        std::ofstream(final, std::ios::binary) << "y";
    };
    makeFiles();
    // Declining keeps both files and leaves the term at 1.
    answer = false;
    main->Command("CmYearHalf")->trigger();
    EXPECT_TRUE(std::filesystem::exists(start));
    EXPECT_EQ(main->LblYearHalf->text(), QStringLiteral("1 срок"));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].lines,
              QStringList({"Напомняме Ви, че при преминаване от първи към втори срок",
                           "или обратно текущото разписание става невалидно.",
                           "Предварително планираните часове в ръчен режим се изтриват.",
                           "Искате ли да продължите?"}));
    answer = true;
    // Each confirmed switch toggles the term, so two switches go to 2 and then back to 1.
    for (int term : {2, 1}) {
        makeFiles();
        main->Command("CmYearHalf")->trigger();
        EXPECT_FALSE(std::filesystem::exists(start));
        EXPECT_FALSE(std::filesystem::exists(final));
        EXPECT_EQ(main->LblYearHalf->text(), QStringLiteral("%1 срок").arg(term));
        // Rereads the settings from disk to check that the new term was stored, not only shown in
        // the label.
        ASSERT_TRUE(ReadSchoolSettings());
        EXPECT_EQ(CurrentTerm(), term);
    }
}

TEST_F(MainWindowTest, ATermSwitchWhoseFilesCannotBeChangedSaysSo) {
    Start();
    // The settings file sits in the school folder itself, not in Data.
    const std::string settings = folder / "School.cfg";
    const std::string before = ReadWholeFile(settings).value_or("");
    answer = true;
    InjectFileFault(FileFault::Every, EACCES);
    main->Command("CmYearHalf")->trigger();
    InjectFileFault(FileFault::Off, 0);
    ASSERT_EQ(messages.size(), 2u); // the question, then the failure
    EXPECT_EQ(messages[1].lines,
              QStringList({QStringLiteral("Грешка при запис на файла."),
                           QString::fromStdString(settings),
                           QString::fromLocal8Bit(std::strerror(EACCES))}));
    // After the failed write the settings file is unchanged, byte for byte.
    EXPECT_EQ(ReadWholeFile(settings).value_or(""), before);
}

TEST_F(MainWindowTest, NoCommandIsDisabled) {
    Start();
    int commands = 0;
    for (const MainCommand& command : MainCommands()) {
        SCOPED_TRACE(command.name);
        QAction* action = main->Command(command.name);
        ASSERT_NE(action, nullptr);
        EXPECT_EQ(action->text(), QString::fromUtf8(command.caption));
        EXPECT_TRUE(action->isEnabled());
        ++commands;
    }
    // Counts the whole command table, so adding or removing a command changes this number.
    EXPECT_EQ(commands, 39); // the whole menu
    for (int i = 0; i < kToolButtonCount; ++i) {
        QToolButton* button = main->ToolButton(i);
        SCOPED_TRACE(ToolButtons()[i].name);
        EXPECT_EQ(button->objectName(), QString::fromLatin1(ToolButtons()[i].name));
        EXPECT_EQ(button->toolTip(), QString::fromUtf8(ToolButtons()[i].hint));
        EXPECT_TRUE(button->isEnabled());
        EXPECT_TRUE(button->isVisibleTo(main.get()));
        // Every tool button has the same fixed width.
        EXPECT_EQ(button->width(), 32 + 10);
    }
    // a double click on a data cell asks for the edit command (its dialog is not answered)
    main->GridDblClick(1, 1);
    // The double click opens a dialog that the fixture leaves unanswered, and no message box is
    // shown.
    EXPECT_TRUE(messages.empty());
    // buttons switched off in the interface settings close up
    View().toolButtons[2] = 0;
    main->LayoutToolButtons();
    EXPECT_FALSE(main->ToolButton(2)->isVisibleTo(main.get()));
}

TEST_F(MainWindowTest, TheDataCheckShowsItsReportOrTheAllClear) {
    Start();
    // Runs the same check the command runs, to confirm that the demo data gives an empty report.
    ASSERT_TRUE(CheckSchoolData(WeekDays()).Empty()); // the demo school is complete
    main->Command("CmCheckData")->trigger();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].kind, MessageKind::Information);
    EXPECT_EQ(messages[0].lines,
              QStringList({"При проверката на данните", "не са открити грешки или непълноти."}));
    EXPECT_TRUE(dialogs.shown.isEmpty());

    // Without its teacher the hours of a class have nobody to teach them.
    const EntityId teacher = Data().classHours[0].teachers[0];
    // Deletes the teacher of the first hours row, which leaves those hours with no teacher.
    ASSERT_EQ(DeleteListRecord(kTeachersList, teacher), DeleteResult::Done);
    const DataCheckReport report = CheckSchoolData(WeekDays());
    ASSERT_FALSE(report.Empty());
    QString shown;
    // Captures the text of the help window when the fixture shows it, then accepts the dialog.
    dialogs.answer = [&](QDialog& dialog) {
        if (auto* window = qobject_cast<TFContextHelp*>(&dialog)) shown = window->Text();
        return static_cast<int>(QDialog::Accepted);
    };
    main->Command("CmCheckData")->trigger();
    // messages still holds only the first run's all-clear: a report is shown in a window, not in a
    // message.
    EXPECT_EQ(messages.size(), 1u); // the report alone
    EXPECT_EQ(dialogs.shown, QStringList{QStringLiteral("FContextHelp")});
    EXPECT_TRUE(shown.startsWith(QStringLiteral("\n Паралелки без учители\n\n  ")));
    // The report is kept in CP1251 with CRLF line ends, and the window shows it decoded with plain
    // '\n' line ends.
    EXPECT_EQ(shown, FromCp1251(report.text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

TEST_F(MainWindowTest, RoomDistributionAsksFirstAndChangesNothingOnCancel) {
    Start();
    PutPhysics({701});
    for (const bool roomsPlanned : {false, true}) {
        messages.clear();
        // The question's wording depends on whether rooms are already in use.
        Settings().UseRooms = roomsPlanned ? 1 : 0;
        answer = false;
        main->Command("CmPlanRooms")->trigger();
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].kind, MessageKind::Question);
        EXPECT_EQ(messages[0].lines,
                  roomsPlanned ? QStringList({"Часовете вече са планирани в съответните кабинети.",
                                              "Искате ли да ги препланираме?"})
                               : QStringList({"Часовете ще бъдат планирани в съответните кабинети.",
                                              "Искате ли да продължите?"}));
        // On cancel nothing is written: no log file, no arrangement settings file, and no room in
        // the lesson.
        EXPECT_FALSE(std::filesystem::exists(ArrangementLog::Path()));
        EXPECT_FALSE(std::filesystem::exists(ArrangementSettingsPath()));
        EXPECT_EQ(PhysicsRoomIn7a(), 0);
    }
}

TEST_F(MainWindowTest, RoomDistributionWithoutShortageSavesTheRoomsAndDeletesTheLog) {
    Start();
    PutPhysics({701});
    // The default answer confirms, so two messages follow: the question, then the result.
    main->Command("CmPlanRooms")->trigger();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[1].kind, MessageKind::Information);
    EXPECT_EQ(messages[1].lines,
              QStringList({"Часовете са планирани успешно", "в съответните кабинети."}));
    EXPECT_TRUE(dialogs.shown.isEmpty());
    EXPECT_FALSE(std::filesystem::exists(ArrangementLog::Path()));
    // A successful distribution turns on room use and stores the arrangement settings.
    EXPECT_TRUE(Settings().UseRooms);
    EXPECT_TRUE(std::filesystem::exists(ArrangementSettingsPath()));
    // the physics lab, as the saved timetable holds it
    LoadTimetable(FinalTimetable, true);
    const int lab = FindRoom(PhysicsRoomIn7a());
    ASSERT_GE(lab, 0);
    // The saved lesson got room "103", the only specialised room FindPhysicsRow expects physics to
    // need.
    EXPECT_STREQ(Data().rooms[lab].number, "103");
}

TEST_F(MainWindowTest, RoomShortageIsReportedInTheResultsWindowAndTheLogDeleted) {
    Start();
    // The physics lab, the one room left, is closed at the hour of the lesson.
    for (int i = Data().rooms.Count() - 1; i >= 0; --i) {
        if (std::strcmp(Data().rooms[i].number, "103") != 0) {
            ASSERT_EQ(DeleteListRecord(kRoomsList, Data().rooms[i].id), DeleteResult::Done);
        }
    }
    ASSERT_EQ(Data().rooms.Count(), 1);
    RoomRestrictionRecord closed{Data().rooms[0].id, {}};
    // The existing comment names periods[1] as Monday, period 1, the slot PutPhysics fills.
    closed.periods[1] = 1; // Monday, period 1
    ASSERT_TRUE(StoreRoomRestriction(closed));
    // The restriction only matters if the settings respect room restrictions, which the demo
    // settings are required to do here.
    ASSERT_TRUE(Settings().RespectRoomRestrictions);
    PutPhysics({701});
    QString shown;
    dialogs.answer = [&](QDialog& dialog) {
        if (auto* window = qobject_cast<TFContextHelp*>(&dialog)) shown = window->Text();
        return static_cast<int>(QDialog::Accepted);
    };
    main->Command("CmPlanRooms")->trigger();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[1].kind, MessageKind::Error);
    EXPECT_EQ(messages[1].lines,
              QStringList({"Планирането на часовете е неуспешно.", "Има недостиг на кабинети."}));
    EXPECT_EQ(dialogs.shown, QStringList{QStringLiteral("FContextHelp")});
    // Three newlines means the heading line, a blank line and exactly one shortage line with no
    // newline after it.
    ASSERT_EQ(shown.count(QLatin1Char('\n')), 3); // the heading and one shortage
    EXPECT_TRUE(shown.startsWith(QStringLiteral("\n Недостиг на кабинети\n\n 7 а, Физика, ")));
    EXPECT_TRUE(shown.endsWith(QStringLiteral(", Понеделник, 1 ч.")));
    // The log is deleted even though planning failed, and room use is still switched on.
    EXPECT_FALSE(std::filesystem::exists(ArrangementLog::Path()));
    EXPECT_TRUE(Settings().UseRooms);
}

// With no readable class the room distribution is refused with the window's message, before
// its question, and the timetable file stays byte for byte.
TEST_F(MainWindowTest, RoomDistributionNeedsClasses) {
    Start();
    PutPhysics({701});
    // An unreadable file compares as an empty string.
    const std::string before = ReadWholeFile(TimetableFileName(FinalTimetable)).value_or("");
    // The window is destroyed before Classes is emptied and then restarted. Start does not copy
    // again because Data exists.
    main.reset();
    ASSERT_TRUE(WriteFileAtomically(DataFilePath(DataFile::Classes), ""));
    Start();
    // Drops whatever the start itself reported, so only the command's messages are counted.
    messages.clear();
    main->Command("CmPlanRooms")->trigger();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].kind, MessageKind::Error);
    EXPECT_EQ(messages[0].lines, QStringList({"Няма въведени паралелки.",
                                              "Командата изисква поне една паралелка."}));
    // The file is compared as read, so a file that became unreadable would also fail the check.
    EXPECT_EQ(ReadWholeFile(TimetableFileName(FinalTimetable)), before);
    EXPECT_FALSE(std::filesystem::exists(ArrangementLog::Path()));
}

// Teachers that read as empty strip the teachers of the lessons: the start says how many lessons
// the data could not account for and where the copy goes, the file stays until a save, and the
// save keeps the old file as "Horalis2.bak".
TEST_F(MainWindowTest, AStartThatLosesLessonsWarnsAndTheSaveKeepsACopy) {
    Start();
    PutPhysics({701});
    const std::string before = ReadWholeFile(TimetableFileName(FinalTimetable)).value_or("");
    main.reset();
    // With the teachers file empty, the saved lesson's teacher is unknown, and this lesson is the
    // one the warning counts.
    ASSERT_TRUE(WriteFileAtomically(DataFilePath(DataFile::Teachers), ""));
    Start();
    messages.clear();
    main->ShowLoadWarnings();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].kind, MessageKind::Warning);
    ASSERT_GE(messages[0].lines.size(), 3);
    // The first line gives the number of lessons and the timetable file; the last line names the
    // backup file.
    EXPECT_EQ(messages[0].lines[0], "Данните не обясняват 1 урока от разписанието " +
                                        QString::fromStdString(TimetableFileName(FinalTimetable)) +
                                        ".");
    EXPECT_EQ(messages[0].lines.last(),
              QString::fromStdString(TimetableBackupName(FinalTimetable)) + ".");
    // Loading alone does not rewrite the file.
    EXPECT_EQ(ReadWholeFile(TimetableFileName(FinalTimetable)), before);
    // Messages are not cleared here, so a second call that adds nothing leaves the count at 1.
    main->ShowLoadWarnings(); // each warning once
    EXPECT_EQ(messages.size(), 1u);
    ASSERT_TRUE(SaveTimetable(FinalTimetable));
    // The save moved the old bytes to the backup name.
    EXPECT_EQ(ReadWholeFile(TimetableBackupName(FinalTimetable)), before);
}

// A data file of gigabytes is refused by its size and named at the start.
TEST_F(MainWindowTest, AnOversizedDataFileIsNamedAtTheStart) {
    // The copy happens here, not in Start, because the rooms file must be enlarged before the
    // window reads it.
    CopyDemoSchool();
    const std::string path = DataFilePath(DataFile::Rooms);
    // truncate enlarges the file to 3 << 30 = 3221225472 bytes, the size the message quotes.
    ASSERT_EQ(::truncate(path.c_str(), static_cast<off_t>(3ull << 30)), 0);
    Start();
    messages.clear();
    main->ShowLoadWarnings();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].kind, MessageKind::Error);
    EXPECT_EQ(messages[0].lines,
              QStringList({"Файлът е твърде голям и не е прочетен:", QString::fromStdString(path),
                           "(3221225472 байта; най-много 64 MB)"}));
    // The refused file leaves the rooms list empty.
    EXPECT_EQ(Data().rooms.Count(), 0);
}

TEST_F(MainWindowTest, TheWorkerLivesFromStartToClose) {
    Start();
    EXPECT_TRUE(WorkerThreadExists());
    // The timetable holds one entry per class from the start.
    EXPECT_EQ(Timetable().classes.size(), static_cast<size_t>(Data().classes.Count()));
    // an optimisation still running when the window closes is stopped
    StartOptimisation();
    // Closing stops the running optimisation, ends the worker thread and empties the timetable.
    main->close();
    EXPECT_FALSE(WorkerThreadExists());
    EXPECT_TRUE(Timetable().classes.empty());
}

TEST_F(MainWindowTest, FindCommandAttachesTheFindWindowToTheList) {
    Start();
    main->SelectList(kTeachersList);
    main->Command("CmFind")->trigger();
    TFFind* find = FFind();
    ASSERT_NE(find, nullptr);
    EXPECT_TRUE(find->isVisible());
    // The columns of the teachers list are offered. The data of an item need not equal its index:
    // item 6 carries 7.
    ASSERT_EQ(find->CmbColumn->count(), 7);
    EXPECT_EQ(find->CmbColumn->itemText(0), QStringLiteral("Номер"));
    EXPECT_EQ(find->CmbColumn->itemText(6), QStringLiteral("Предпочитания"));
    EXPECT_EQ(find->CmbColumn->itemData(6).toInt(), 7);
}

TEST_F(MainWindowTest, ClosingStoresThePlacementAndReleasesTheData) {
    Start();
    main->show();
    // The normal state is set before moving and resizing, so the stored placement is the normal
    // geometry.
    main->setWindowState(Qt::WindowNoState);
    main->move(30, 40);
    main->resize(700, 500);
    main->Command("CmExit")->trigger();
    EXPECT_FALSE(main->isVisible());
    EXPECT_EQ(Data().classes.Count(), 0);
    EXPECT_TRUE(Timetable().classes.empty());
    // The records are cleared and reread from disk, so the checks see what closing wrote, not what
    // is still in memory.
    ResetConfigRecords();
    ASSERT_TRUE(ReadViewSettings());
    EXPECT_EQ(View().maximised, 0);
    EXPECT_EQ(int32_t{View().width}, main->width());
    EXPECT_EQ(int32_t{View().height}, main->height());
    EXPECT_EQ(int32_t{View().left}, main->x());
    EXPECT_EQ(int32_t{View().top}, main->y());
    // Only the first flag is set, for the classes node.
    EXPECT_EQ(View().treeNodeFlags[0], 1); // the classes node has children
    for (int i = 1; i < 32; ++i) EXPECT_EQ(View().treeNodeFlags[i], 0);
}

TEST_F(MainWindowTest, TheFindWindowGoesToItsStoredPlaceOnTheScreen) {
    // The folder is created so the view settings can be written before Start. Start still copies
    // the demo school because Data is missing.
    std::filesystem::create_directories(folder.Path());
    View().findLeft = -50;
    // Both stored values lie off the screen, so the window is moved inside it: to the left edge
    // and flush with the bottom edge.
    View().findTop = 100000;
    ASSERT_TRUE(WriteViewSettings());
    ResetConfigRecords();
    Start();
    main->show();
    const TFFind* find = FFind();
    EXPECT_EQ(find->x(), 0);
    EXPECT_EQ(find->y(), ScreenSize().height() - find->frameGeometry().height());
    // and it is stored where it is at close
    main->close();
    ResetConfigRecords();
    ASSERT_TRUE(ReadViewSettings());
    EXPECT_EQ(int32_t{View().findLeft}, 0);
    // Closing stores the corrected position, not the off-screen values written before the start.
    EXPECT_EQ(int32_t{View().findTop}, find->y());
}

TEST_F(MainWindowTest, AMaximisedWindowKeepsTheStoredPlacement) {
    std::filesystem::create_directories(folder.Path());
    View().maximised = 1;
    View().left = 10;
    View().top = 20;
    View().width = 600;
    View().height = 400;
    ASSERT_TRUE(WriteViewSettings());
    ResetConfigRecords();
    Start();
    main->show();
    // The stored maximised flag is applied when the window is shown.
    ASSERT_TRUE(main->isMaximized());
    main->close();
    ResetConfigRecords();
    ASSERT_TRUE(ReadViewSettings());
    // A maximised window closes without overwriting its stored normal placement.
    EXPECT_EQ(View().maximised, 1);
    EXPECT_EQ(int32_t{View().left}, 10);
    EXPECT_EQ(int32_t{View().top}, 20);
    EXPECT_EQ(int32_t{View().width}, 600);
    EXPECT_EQ(int32_t{View().height}, 400);
}

} // namespace
} // namespace horalis
