// The school, environment and interface settings, the groups of incompatible subjects and the
// bulk room requirements.
#include "DataDialogFixture.h"

#include "data/ClassHours.h"
#include "data/Lookups.h"
#include "data/SubjectGroups.h"
#include "platform/Files.h"
#include "ui/base/PeriodMarkGrid.h"
#include "ui/base/StringGrid.h"
#include "ui/data/DialogParts.h"
#include "ui/data/ScolmarImport.h"
#include "ui/data/TFEnvironmentSettings.h"
#include "ui/data/TFInterfaceSettings.h"
#include "ui/data/TFSchoolSettings.h"
#include "ui/data/TFSubjectGroups.h"
#include "ui/data/TFSubjectRoomsOperation.h"

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>

namespace horalis::uitest {
namespace {

class SettingsDialogs : public DataDialogTest {};

TEST_F(SettingsDialogs, SchoolSettingsKeepTheWeekAndAskBeforeRemovingClasses) {
    // Non-default week and caption values are set, so the end of the test can confirm that OK
    // keeps them.
    School().daysPerWeek = 6;
    School().gradeWord = 1;
    ClassHoursRecord row{};
    row.classId = 502;
    row.subject = 1;
    row.term1Hours = 2;
    // Class 502 gets an hours row, so the test can prove the row goes when the class is removed.
    ASSERT_TRUE(ReplaceClassHours(502, {row}));
    TFSchoolSettings dialog;
    dialog.show();
    EXPECT_EQ(dialog.Grid->Cell(0, 5), QStringLiteral("5 клас"));
    EXPECT_TRUE(dialog.Grid->Marked(1, 4));
    // 5 б goes, 5 в comes
    QTest::mouseClick(dialog.Grid->viewport(), Qt::LeftButton, {},
                      dialog.Grid->CellRect(2, 5).center());
    // The two clicks on row 5 drop 5 б and add 5 в. Removing a class triggers the confirmation
    // question.
    QTest::mouseClick(dialog.Grid->viewport(), Qt::LeftButton, {},
                      dialog.Grid->CellRect(3, 5).center());
    // Answering no to the question keeps both classes and leaves the dialog open.
    answer = false;
    Click(dialog.BtnOk);
    EXPECT_EQ(TakeMessages(),
              QStringList{QStringLiteral("Вашият подбор изисква една или повече/паралелки да бъдат "
                                         "изтрити./Наистина ли искате да ги изтриете?")});
    EXPECT_EQ(Data().classes.Count(), 2);
    // After a yes, 502 is deleted, 503 is created and the dialog is accepted.
    answer = true;
    Click(dialog.BtnOk);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(FindClass(502), -1);
    EXPECT_GE(FindClass(503), 0);
    EXPECT_EQ(Data().classHours.Count(), 0); // the removed class's hours went with it
    EXPECT_EQ(School().daysPerWeek, 6);
    // Neither the week nor the caption setting is reset by OK.
    EXPECT_EQ(School().gradeWord, 1);
}

TEST_F(SettingsDialogs, SchoolSettingsRefuseTwoClassesOfOneHomeRoomInOneShift) {
    ClassRecord a = Data().classes[0];
    a.homeRoom = 1;
    UpdateClass(a);
    ClassRecord six{};
    six.grade = 6;
    six.letter = a.letter;
    six.homeRoom = 1;
    six.shift = 1;
    // 6 а shares room id 1 with 5 а but starts in shift 1, where no conflict exists.
    AddClass(six);
    // Index 5 is grade 6, as with CmbShift[5] below.
    School().gradeShift[5] = 1;
    AssignHomeRooms();
    TFSchoolSettings dialog;
    dialog.CmbShift[5]->setCurrentIndex(0); // grade 6 to the morning, beside 5 а in room 7
    Click(dialog.BtnOk);
    EXPECT_EQ(TakeMessages(),
              QStringList{QStringLiteral("Паралелките 5 а и 6 а имат обща класна стая 7/и не могат "
                                         "да учат в една и съща смяна.")});
    // The refused dialog stays open, and class 601 keeps shift 1.
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(Data().classes[FindClass(601)].shift, 1);
}

TEST_F(SettingsDialogs, EnvironmentSettingsWriteOnlyWhatChanged) {
    Lists().teacherNameStyle = 0;
    {
        TFEnvironmentSettings dialog;
        Click(dialog.BtnOk);
        // OK with nothing changed is not accepted, and the lists file is never written.
        EXPECT_NE(dialog.result(), QDialog::Accepted);
        EXPECT_FALSE(FileExists(ProgramFilePath("", kListsFile)));
    }
    TeacherRecord t = Data().teachers[0];
    // A lowercase name with outer spaces lets the test see the new name style applied to stored
    // teachers.
    SetFixedText(t.name, W("  иванова-петрова  "));
    UpdateTeacher(t);
    // The answer picks name style 2 and automatic subject numbering before clicking OK.
    dialogs.answer = [](QDialog& d) {
        auto& env = dynamic_cast<TFEnvironmentSettings&>(d);
        env.CmbTeacherName->setCurrentIndex(2);
        env.ChkSubjectsAuto->setChecked(true);
        Click(env.BtnOk);
        return env.result();
    };
    EXPECT_TRUE(EditEnvironmentSettings());
    EXPECT_TRUE(FileExists(ProgramFilePath("", kListsFile)));
    // The stored name comes back trimmed and in capitals.
    EXPECT_EQ(FieldText(Data().teachers[0].name), QStringLiteral("ИВАНОВА-ПЕТРОВА"));
}

TEST_F(SettingsDialogs, InterfaceSettingsLabelsAndFlags) {
    FontSetting font{};
    SetFixedText(font.name, "Tahoma");
    font.size = 9;
    font.bold = 1;
    // The label reads name, size in pt, then Bold and Italic as they are set.
    EXPECT_EQ(FontLabel(font), QStringLiteral("Tahoma, 9 pt, Bold"));
    font.italic = 1;
    EXPECT_EQ(FontLabel(font), QStringLiteral("Tahoma, 9 pt, Bold, Italic"));
    TFInterfaceSettings unchanged({{QIcon(), QStringLiteral(" Нов запис ")}});
    Click(unchanged.findChild<QPushButton*>(QStringLiteral("BtnOk")));
    // An untouched interface dialog is not accepted on OK.
    EXPECT_NE(unchanged.result(), QDialog::Accepted);
    dialogs.answer = [](QDialog& d) {
        auto& view = dynamic_cast<TFInterfaceSettings&>(d);
        view.ChkButtons[0]->setChecked(false);
        Click(view.findChild<QPushButton*>(QStringLiteral("BtnOk")));
        return view.result();
    };
    EXPECT_TRUE(EditInterfaceSettings({{QIcon(), QStringLiteral(" Нов запис ")}}));
    // Unticking the first tool button stores 0 for it in the view settings.
    EXPECT_EQ(View().toolButtons[0], 0);
}

TEST_F(SettingsDialogs, GroupsOfIncompatibleSubjects) {
    TFEditSubjectGroup editor(0);
    Click(editor.BtnOk);
    // With no class ticked, OK shows this message first.
    EXPECT_EQ(TakeMessages(), QStringList{QStringLiteral("Моля, изберете поне една паралелка.")});
    editor.ChkListClasses->item(0)->setCheckState(Qt::Checked);
    editor.ListAllSubjects->setCurrentRow(0);
    // One class is ticked and one subject added, so the next OK fails on the count of two
    // subjects.
    Click(editor.BtnAdd);
    Click(editor.BtnOk);
    EXPECT_EQ(TakeMessages(), QStringList{QStringLiteral("Моля, изберете поне два предмета.")});
    EXPECT_EQ(editor.ListAllSubjects->currentRow(), 0); // the next item moved up
    // The second Add takes the subject that moved up into row 0.
    Click(editor.BtnAdd);
    Click(editor.BtnOk);
    ASSERT_EQ(editor.result(), QDialog::Accepted);
    EXPECT_EQ(editor.Group(), 1);
    // One class with two subjects gives two rows.
    EXPECT_EQ(Data().subjectGroups.Count(), 2); // one class, two subjects: two rows
    TFSubjectGroups list;
    EXPECT_EQ(list.Grid->Cell(1, 1), QStringLiteral("5 а"));
    EXPECT_EQ(list.Grid->Cell(2, 1), QStringLiteral("Математика, Музика"));
    // Answering no keeps both rows. The second delete, answered yes, removes them.
    answer = false;
    Click(list.BtnDelete);
    EXPECT_EQ(TakeMessages(), QStringList{QStringLiteral(
                                  "Избраната група ще бъде изтрита от списъка./Искате ли да "
                                  "продължите?")});
    EXPECT_EQ(Data().subjectGroups.Count(), 2);
    answer = true;
    Click(list.BtnDelete);
    EXPECT_EQ(Data().subjectGroups.Count(), 0);
}

TEST_F(SettingsDialogs, BulkRoomRequirements) {
    ClassHoursRecord row{};
    row.classId = 501;
    row.subject = 2;
    row.term1Hours = 1;
    // Class 501 gets an hours row for subject 2, the row whose room kind the operation should set.
    ASSERT_TRUE(ReplaceClassHours(501, {row}));
    TFSubjectRoomsOperation dialog;
    Click(dialog.BtnOk);
    EXPECT_EQ(TakeMessages(), QStringList{QStringLiteral("Моля, изберете поне една паралелка.")});
    SetAllChecked(dialog.ChkListClasses, true);
    Click(dialog.BtnOk);
    // After the classes, the subjects are checked next, each with its own message.
    EXPECT_EQ(TakeMessages(), QStringList{QStringLiteral("Моля, изберете поне един предмет.")});
    SetAllChecked(dialog.ChkListSubjects, true);
    dialog.CmbRoomType->setCurrentIndex(1);
    Click(dialog.BtnOk);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // Room kind index 1 is written into the ticked class's hours row.
    EXPECT_EQ(Data().classHours[0].roomKind, 1);
}

TEST_F(SettingsDialogs, TheImportNeedsBothOutsidePrograms) {
    const auto scolmar = folder / "Scolmar";
    std::filesystem::create_directories(scolmar);
    // In the empty Scolmar folder, the first missing file reported is VudareRazazo.exe.
    EXPECT_FALSE(StartScolmarImport("/bin/true"));
    EXPECT_EQ(TakeMessages(), QStringList{QStringLiteral("Липсващ файл/") +
                                          QString::fromStdString(scolmar + "/VudareRazazo.exe")});
    ASSERT_TRUE(WriteFileAtomically(scolmar + "/VudareRazazo", "x"));
    // Once VudareRazazo is written, the next missing file reported is Importer.exe.
    EXPECT_FALSE(StartScolmarImport("/bin/true"));
    EXPECT_EQ(TakeMessages(), QStringList{QStringLiteral("Липсващ файл/") +
                                          QString::fromStdString(scolmar + "/Importer.exe")});
    // The importer is started with the program's own path as its argument.
    const std::string log = scolmar + "/args.txt";
    ASSERT_TRUE(WriteFileAtomically(scolmar + "/Importer.exe",
                                    "#!/bin/sh\necho \"$1\" > '" + log + "'\n"));
    // owner_all gives the owner execute permission, so the script can be started.
    std::filesystem::permissions(scolmar + "/Importer.exe", std::filesystem::perms::owner_all);
    // The path with blanks must arrive as a single argument.
    ASSERT_TRUE(StartScolmarImport("/path with blanks/Horalis"));
    // The importer runs on its own, so the test polls for its log for up to 200 × 10 ms.
    for (int i = 0; i < 200 && !FileExists(log); ++i) QTest::qWait(10);
    EXPECT_EQ(ReadWholeFile(log).value_or(""), "/path with blanks/Horalis\n");
}

} // namespace
} // namespace horalis::uitest
