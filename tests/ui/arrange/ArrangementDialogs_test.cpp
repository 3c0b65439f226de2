// The arrangement dialog on the demo school (success, failure with the log, interruption) and
// the settings dialogs with their validations and exact message lines.
#include "ArrangeWindowFixture.h"

#include "data/ArrangementLog.h"
#include "data/ConfigFiles.h"
#include "data/DataFiles.h"
#include "data/Lookups.h"
#include "data/SchoolData.h"
#include "platform/FaultSeam.h"
#include "ui/arrange/TFCreateTables.h"
#include "ui/arrange/TFCulturalGroupColors.h"
#include "ui/arrange/TFExtraSettigs.h"
#include "ui/arrange/TFRegulationSettings.h"
#include "ui/arrange/TFSubjectsSettings.h"
#include "ui/base/CheckList.h"
#include "ui/base/ColourPanel.h"
#include "ui/base/Colours.h"
#include "ui/base/StringGrid.h"
#include "ui/output/TFContextHelp.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <cerrno>
#include <cstring>

namespace horalis {
namespace {

using uitest::ArrangeWindowTest;

// QTRY_VERIFY_WITH_TIMEOUT polls and returns as soon as its condition holds, so this ten-minute
// (600000 ms) bound only fails a run that never finishes; a quick run still ends the wait early.
constexpr int kWaitMs = 600000; // an arrangement takes its time; the run is waited for, not timed

// Each test gets the demo school, its settings, the final timetable and the worker from
// ArrangeWindowTest, plus helpers to make an arrangement unplaceable and to wait for the dialog's
// background run.
class CreateTablesTest : public ArrangeWindowTest {
protected:
    // Every period of the first teacher with hours unavailable, and the preferences respected:
    // no attempt can place that teacher's hours.
    void MakeFirstTeacherUnavailable() {
        // The teacher comes from the first teacher-hours row, so the test needs the demo data to
        // hold at least one such row.
        const EntityId teacher = Data().teacherHours[0].teacher;
        bool found = false;
        // Every mask with this teacher's id is overwritten, not only the first, so a second record
        // for the same teacher cannot leave a period open.
        for (PeriodMaskRecord& mask : Data().teacherPreferences) {
            if (mask.id != teacher) continue;
            // Each byte of periods gets the same fill value as the new record below, so both paths
            // leave the teacher with identical masks.
            std::memset(mask.periods, 0x3F, sizeof mask.periods);
            found = true;
        }
        // With no mask yet for the teacher, one is appended; value-initialising it with {} zeroes
        // every field before the id and periods are set.
        if (!found) {
            PeriodMaskRecord mask{};
            mask.id = teacher;
            std::memset(mask.periods, 0x3F, sizeof mask.periods);
            Data().teacherPreferences.Append(mask);
        }
        // The mask matters only while preferences are respected, so that switch is turned on too.
        Settings().RespectTeacherPreferences = 1;
        // The views derived from the teacher data are rebuilt after the direct edits to Data(),
        // before any dialog or run reads them.
        RebuildTeacherViews();
    }
    // The wait processes Qt events while it polls, so the worker's completion reaches the dialog;
    // a plain sleep would block that delivery.
    void WaitForTheRun(TFCreateTables& dialog) {
        QTRY_VERIFY_WITH_TIMEOUT(!dialog.Running(), kWaitMs);
    }
};

// A successful run: Ok starts it, the dialog then locks Ok and relabels Cancel, and at the end it
// accepts itself, shows one success message and leaves the final timetable in the store and on
// disk.
TEST_F(CreateTablesTest, TheDemoSchoolIsArrangedWithEveryHourPlaced) {
    TFCreateTables dialog;
    // The teachers option is shown checked but disabled, so it cannot be turned off here, and the
    // auto-save box is hidden.
    EXPECT_FALSE(Find(dialog, "ChkUseTeachers")->isEnabled());
    EXPECT_TRUE(Find(dialog, "ChkUseTeachers")->isChecked());
    EXPECT_FALSE(Find(dialog, "ChkAutoSave")->isVisible());
    EXPECT_EQ(Text(dialog, "LblInfo"), QStringLiteral("Внимание !"));
    Click(dialog, "BtnOk");
    // Running() is already true straight after the click, before any wait, so starting the run is
    // not left to a later event.
    EXPECT_TRUE(dialog.Running());
    EXPECT_EQ(Find(dialog, "BtnCancel")->text(), QStringLiteral("Прекъсване"));
    EXPECT_FALSE(Find(dialog, "BtnOk")->isEnabled());
    WaitForTheRun(dialog);
    ASSERT_TRUE(dialog.LastOutcome().has_value());
    EXPECT_TRUE(dialog.LastOutcome()->success);
    // No button is clicked after the run; a successful run sets the Accepted result by itself.
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(MessageTexts(), QStringList({"Първичното подреждане на разписанието / приключи "
                                           "успешно."}));
    // No hours are left unplaced and the store holds the final kind, whose file exists afterwards.
    EXPECT_FALSE(Timetable().hoursLeftUnplanned);
    EXPECT_EQ(Timetable().loadedKind, FinalTimetable);
    EXPECT_TRUE(FileExists(TimetableFileName(FinalTimetable)));
}

// A run that cannot succeed must leave both the settings record and its file as they were, report
// one failure message, open the results window with the unplaced hours and keep the dialog usable.
TEST_F(CreateTablesTest, AFailedArrangementRestoresTheSettingsAndShowsTheUnplacedHours) {
    MakeFirstTeacherUnavailable();
    // Saving first makes the file match the in-memory settings changed above, so the later byte
    // comparison shows that the failed run wrote nothing back.
    ASSERT_TRUE(SaveArrangementSettings());
    const ArrangementSettings before = Settings();
    const std::string fileBefore = FileBytes(ArrangementSettingsPath());
    TFCreateTables dialog;
    // Flipping the box to the opposite of the stored value gives the dialog a real change to carry
    // into the run; the checks below prove it was undone after the failure.
    Find<QCheckBox>(dialog, "ChkSubjectGroups")->setChecked(!before.RespectIncompatibleSubjects);
    QString results;
    // Every modal dialog shown during the run is accepted; the results window is recognised by its
    // type and its text kept for the check below.
    dialogs.answer = [&](QDialog& shown) {
        if (auto* help = qobject_cast<TFContextHelp*>(&shown)) results = help->Text();
        return static_cast<int>(QDialog::Accepted);
    };
    Click(dialog, "BtnOk");
    WaitForTheRun(dialog);
    ASSERT_TRUE(dialog.LastOutcome().has_value());
    EXPECT_FALSE(dialog.LastOutcome()->success);
    EXPECT_TRUE(SameSettings(Settings(), before));
    EXPECT_EQ(FileBytes(ArrangementSettingsPath()), fileBefore);
    EXPECT_EQ(MessageTexts(),
              QStringList({"Неуспешен опит за подреждане на начално разписание. / Ако е възможно "
                           "формулирайте по-слаби изисквания."}));
    // the log right after the message, in the results window
    EXPECT_EQ(dialogs.shown, QStringList({"FContextHelp"}));
    // The streamed results text appears in the failure output, so a missing heading shows what the
    // log held instead.
    EXPECT_TRUE(results.contains(QStringLiteral("Непланирани часове"))) << results.toStdString();
    // the dialog stays open with its controls back and its labels empty
    EXPECT_TRUE(Find(dialog, "BtnOk")->isEnabled());
    // After a failure both info labels are emptied and Cancel gets back the label it has while no
    // run is going.
    EXPECT_EQ(Text(dialog, "LblInfo"), QString());
    EXPECT_EQ(Text(dialog, "LblInfo1"), QString());
    EXPECT_EQ(Find(dialog, "BtnCancel")->text(), QStringLiteral("Отказ"));
}

// Every file write fails with ENOSPC during the run; the outcome names the failing path, the first
// message shows that path with the system's reason, and no file changes.
TEST_F(CreateTablesTest, AnArrangementWhoseFilesCannotBeWrittenNamesTheFileAndFails) {
    const std::string finalBefore = FileBytes(TimetableFileName(FinalTimetable));
    const std::string settingsBefore = FileBytes(ArrangementSettingsPath());
    TFCreateTables dialog;
    dialogs.answer = [](QDialog&) { return static_cast<int>(QDialog::Accepted); };
    // The fault is switched on only after the dialog is built and off right after the run, so
    // neither building the dialog nor the later file reads are affected.
    InjectFileFault(FileFault::Every, ENOSPC);
    Click(dialog, "BtnOk");
    WaitForTheRun(dialog);
    InjectFileFault(FileFault::Off, 0);
    ASSERT_TRUE(dialog.LastOutcome().has_value());
    EXPECT_FALSE(dialog.LastOutcome()->success);
    // The outcome records the path of the failed write; it must be non-empty because the first
    // message repeats it.
    const std::string failed = dialog.LastOutcome()->written.Path();
    ASSERT_FALSE(failed.empty());
    // Exactly two messages are expected, the write error and then the general failure; if the
    // count differs, all message texts are printed.
    ASSERT_EQ(messages.size(), 2u) << MessageTexts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(messages[0].lines,
              QStringList({QStringLiteral("Грешка при запис на файла."),
                           QString::fromStdString(failed),
                           QString::fromLocal8Bit(std::strerror(ENOSPC))}));
    // value(0) yields an empty string instead of failing when the message has no lines; only the
    // first line of the failure message is compared.
    EXPECT_EQ(messages[1].lines.value(0),
              QStringLiteral("Неуспешен опит за подреждане на начално разписание."));
    // The earlier contents of both files are still in place after the failed writes.
    EXPECT_EQ(FileBytes(TimetableFileName(FinalTimetable)), finalBefore);
    EXPECT_EQ(FileBytes(ArrangementSettingsPath()), settingsBefore);
    EXPECT_NE(dialog.result(), QDialog::Accepted);
}

// Cancel pressed during a run interrupts it: no message, at most one attempt counted, the final
// timetable file and the settings unchanged, and the dialog not accepted.
TEST_F(CreateTablesTest, InterruptingTheRunLeavesTheFinalTimetableFileAsItWas) {
    // With the teacher unplaceable no attempt can succeed, so the run cannot end by writing a new
    // final timetable before Cancel is handled.
    MakeFirstTeacherUnavailable();
    const std::string finalBefore = FileBytes(TimetableFileName(FinalTimetable));
    const ArrangementSettings before = Settings();
    TFCreateTables dialog;
    Click(dialog, "BtnOk");
    // While the run goes on, Cancel carries the interrupt label, so this click stops the run
    // rather than closing the dialog.
    Click(dialog, "BtnCancel"); // "Прекъсване"
    WaitForTheRun(dialog);
    ASSERT_TRUE(dialog.LastOutcome().has_value());
    EXPECT_TRUE(dialog.LastOutcome()->interrupted);
    // The interrupt arrives during or before the first attempt, so the count is 0 or 1.
    EXPECT_LE(dialog.LastOutcome()->attempts, 1);
    EXPECT_EQ(FileBytes(TimetableFileName(FinalTimetable)), finalBefore);
    EXPECT_TRUE(SameSettings(Settings(), before));
    EXPECT_TRUE(messages.empty());
    EXPECT_NE(dialog.result(), QDialog::Accepted);
}

// ProgressTextOf is static, so no dialog is built; each case gives a report kind and value with
// the expected phase flag, name flag and text.
TEST_F(CreateTablesTest, ProgressReportsGiveThePhaseAndClassTexts) {
    struct Case {
        int kind;
        int value;
        bool phase;
        bool name;
        const char* text;
    };
    // Placement values 3, 2 and 1, the group phase and the check give phase texts; class reports
    // with 0 and 9999 give empty text, only 9999 setting the name flag; the unknown kind 42 gives
    // nothing at all.
    const Case cases[] = {
        {ProgressPlacementPhase, 3, true, false, "Планиране на блокове от три и повече часа"},
        {ProgressPlacementPhase, 2, true, false, "Планиране на блокове от по два часа"},
        {ProgressPlacementPhase, 1, true, false, "Планиране на единични предмети"},
        {ProgressGroupPhase, 0, true, false, "Планиране на часовете на сборните групи"},
        {ProgressCheck, 0, true, false, "Проверка на разписанието"},
        {ProgressClass, 0, false, false, ""},
        {ProgressClass, 9999, false, true, ""},
        {42, 1, false, false, ""},
    };
    for (const Case& c : cases) {
        const TFCreateTables::ProgressText shown = TFCreateTables::ProgressTextOf(c.kind, c.value);
        EXPECT_EQ(shown.phase, c.phase) << c.kind;
        EXPECT_EQ(shown.name, c.name) << c.kind;
        EXPECT_EQ(shown.text, QString::fromUtf8(c.text)) << c.kind;
    }
    // A class id taken from the data yields a non-empty text, unlike the two class ids in the
    // cases.
    const ClassRecord& first = Data().classes[0];
    const EntityId firstId = first.id;
    EXPECT_FALSE(TFCreateTables::ProgressTextOf(ProgressClass, firstId).text.isEmpty());
}

TEST_F(CreateTablesTest, TheSwitchesEnableTheirDependentControls) {
    TFCreateTables dialog;
    auto* rooms = Find<QCheckBox>(dialog, "ChkUseRooms");
    auto* regulation = Find<QCheckBox>(dialog, "ChkRegulation10");
    auto* extra = Find<QCheckBox>(dialog, "ChkExtraRequirements");
    // Each box is set to a known state before it is clicked, so every click toggles from a fixed
    // value: rooms clicked off disables the restrictions box and clicked on again enables it.
    rooms->setChecked(true);
    QTest::mouseClick(rooms, Qt::LeftButton);
    EXPECT_FALSE(Find(dialog, "ChkRoomsRestrictions")->isEnabled());
    QTest::mouseClick(rooms, Qt::LeftButton);
    EXPECT_TRUE(Find(dialog, "ChkRoomsRestrictions")->isEnabled());
    // Clicking the regulation box off disables its settings button; clicking extra requirements on
    // from off enables its button.
    regulation->setChecked(true);
    QTest::mouseClick(regulation, Qt::LeftButton);
    EXPECT_FALSE(Find(dialog, "BtnRegulationSettings")->isEnabled());
    extra->setChecked(false);
    QTest::mouseClick(extra, Qt::LeftButton);
    EXPECT_TRUE(Find(dialog, "BtnExtraSettings")->isEnabled());
}

// Helpers for the settings dialogs, which validate on Ok, report with exact message lines and
// write the settings file only when a value changed.
class SettingsDialogsTest : public ArrangeWindowTest {
protected:
    // Types a text into the hours cell of a grade and stores it with Enter.
    static void EnterHours(StringGrid& grid, int grade, const QString& text) {
        // Column 1 holds the hours and the row is the grade itself, row 0 being the header: grade
        // 7 is row 7, beside the "7 клас" label in column 0.
        grid.SetCurrent(1, grade);
        // The editor opens on the current cell holding the text, and Return commits it as a typed
        // entry would.
        grid.StartEditing(text, true);
        QTest::keyClick(grid.Editor(), Qt::Key_Return);
    }
};

TEST_F(SettingsDialogsTest, RegulationHoursMustBeWholeNumbersFrom4To8) {
    // Saved first so the file matches the record; no rejected value may change its bytes.
    ASSERT_TRUE(SaveArrangementSettings());
    const std::string fileBefore = FileBytes(ArrangementSettingsPath());
    struct Case {
        const char* text;
        QStringList lines;
    };
    // 9 and 3 are whole numbers outside 4..8 and get the range message; letters and an empty cell
    // get the invalid-data message.
    const Case cases[] = {
        {"9", {"Допустимите стойности", "в полето \"Часове\"", "са от 4 до 8."}},
        {"3", {"Допустимите стойности", "в полето \"Часове\"", "са от 4 до 8."}},
        {"abc", {"Невалидни данни", "в поле \"Часове\"."}},
        {"", {"Невалидни данни", "в поле \"Часове\"."}},
    };
    for (const Case& c : cases) {
        // Messages are cleared for each value, so exactly one message per value is counted.
        messages.clear();
        // A fresh dialog for each case, so no rejected value is carried into the next.
        TFRegulationSettings dialog;
        auto* grid = Find<StringGrid>(dialog, "Grid");
        EXPECT_EQ(grid->Cell(0, 7), QStringLiteral("7 клас"));
        EXPECT_EQ(grid->Cell(1, 0), QStringLiteral("Часове"));
        EnterHours(*grid, 7, QString::fromUtf8(c.text));
        Click(dialog, "BtnOk");
        ASSERT_EQ(messages.size(), 1u) << c.text;
        EXPECT_EQ(messages[0].lines, c.lines) << c.text;
        EXPECT_EQ(messages[0].kind, MessageKind::Error);
        // Validation moves the selection to the offending row, grade 7.
        EXPECT_EQ(grid->Row(), 7); // the bad row is selected
        EXPECT_EQ(dialog.result(), 0);
    }
    EXPECT_EQ(FileBytes(ArrangementSettingsPath()), fileBefore);
    // nothing changed: closed with Cancel, nothing written
    {
        // Ok with nothing changed rejects the dialog and leaves the file alone.
        TFRegulationSettings dialog;
        Click(dialog, "BtnOk");
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
        EXPECT_EQ(FileBytes(ArrangementSettingsPath()), fileBefore);
    }
    // a good value is stored and written
    TFRegulationSettings dialog;
    EnterHours(*Find<StringGrid>(dialog, "Grid"), 7, QStringLiteral("8"));
    Click(dialog, "BtnOk");
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // Grade 7 is index 6, since the array starts at grade 1 while the grid rows start at 1 below
    // the header.
    EXPECT_EQ(Settings().MaxDailyHoursByGrade[6], 8);
    const std::string written = FileBytes(ArrangementSettingsPath());
    // The file is the raw record, so its size is sizeof(ArrangementSettings) and a field is read
    // at its offsetof; grade 7's byte sits 6 bytes into MaxDailyHoursByGrade.
    ASSERT_EQ(written.size(), sizeof(ArrangementSettings));
    EXPECT_EQ(static_cast<uint8_t>(written[offsetof(ArrangementSettings, MaxDailyHoursByGrade) + 6]),
              8);
}

// Index 2 is grade 3, shown in row 3 of the hours column; a zero maximum is displayed as an empty
// cell, not as 0.
TEST_F(SettingsDialogsTest, AZeroMaximumShowsAsAnEmptyCell) {
    Settings().MaxDailyHoursByGrade[2] = 0;
    TFRegulationSettings dialog;
    EXPECT_EQ(Find<StringGrid>(dialog, "Grid")->Cell(1, 3), QString());
}

// Mask 5 has bits 0 and 2 set, so requirements 1 and 3 open checked and 2 unchecked.
TEST_F(SettingsDialogsTest, AtLeastOneExtraRequirementStaysChosen) {
    Settings().ExtraRequirementsMask = 5;
    ASSERT_TRUE(SaveArrangementSettings());
    TFExtraSettigs dialog;
    EXPECT_TRUE(Find(dialog, "ChkRequirement1")->isChecked());
    EXPECT_FALSE(Find(dialog, "ChkRequirement2")->isChecked());
    EXPECT_TRUE(Find(dialog, "ChkRequirement3")->isChecked());
    Find(dialog, "ChkRequirement1")->setChecked(false);
    Find(dialog, "ChkRequirement3")->setChecked(false);
    // With all three unchecked, Ok shows one message, keeps the dialog open and leaves the mask at
    // 5.
    Click(dialog, "BtnOk");
    EXPECT_EQ(MessageTexts(), QStringList({"Моля, формулирайте поне едно изискване."}));
    EXPECT_EQ(dialog.result(), 0);
    EXPECT_EQ(int{Settings().ExtraRequirementsMask}, 5);
    // Only requirement 2 checked gives mask 2 (bit 1), both in memory and at the field's offset in
    // the file.
    Find(dialog, "ChkRequirement2")->setChecked(true);
    Click(dialog, "BtnOk");
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(int{Settings().ExtraRequirementsMask}, 2);
    const std::string written = FileBytes(ArrangementSettingsPath());
    ASSERT_EQ(written.size(), sizeof(ArrangementSettings));
    EXPECT_EQ(static_cast<uint8_t>(written[offsetof(ArrangementSettings, ExtraRequirementsMask)]),
              2);
}

// Requirements 1 and 2 together would give mask 3; with the write failing the record keeps 1, one
// write error is shown and the dialog stays open.
TEST_F(SettingsDialogsTest, AFailedWriteOfTheRequirementsKeepsTheRecordAndSaysSo) {
    Settings().ExtraRequirementsMask = 1;
    TFExtraSettigs dialog;
    Find(dialog, "ChkRequirement2")->setChecked(true);
    InjectFileFault(FileFault::Every, ENOSPC);
    Click(dialog, "BtnOk");
    InjectFileFault(FileFault::Off, 0);
    EXPECT_EQ(int{Settings().ExtraRequirementsMask}, 1);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].lines.value(0), QStringLiteral("Грешка при запис на файла."));
    EXPECT_EQ(dialog.result(), 0);
}

// Ok needs at least one class and one subject, and then sets the chosen blocking kind only on rows
// of the chosen classes and subjects, counting the rows it changed.
TEST_F(SettingsDialogsTest, BulkRequirementsNeedAClassAndASubjectAndTouchOnlyTheChosenRows) {
    TFSubjectsSettings dialog;
    auto* classes = Find<CheckList>(dialog, "ChkListClasses");
    auto* subjects = Find<CheckList>(dialog, "ChkListSubjects");
    ASSERT_EQ(classes->count(), Data().classes.Count());
    ASSERT_EQ(subjects->count(), Data().subjects.Count());
    EXPECT_EQ(Find<QComboBox>(dialog, "CmbBlocking")->currentIndex(), 0);
    // The first Ok has nothing chosen and reports the missing class; the second has a class but no
    // subject and reports that, so each check shows its own message in this order.
    Click(dialog, "BtnOk");
    subjects->CheckAll(true);
    // The None button clears the subject checks made by CheckAll just before.
    Click(dialog, "SpBtnSubjectNone");
    classes->SetChecked(0, true);
    Click(dialog, "BtnOk");
    EXPECT_EQ(MessageTexts(), QStringList({"Моля, изберете поне една паралелка.",
                                           "Моля, изберете поне един предмет."}));
    EXPECT_EQ(dialog.result(), 0);

    // one class, every subject: blocking kind 3 on that class's rows only
    const EntityId chosenClass = static_cast<EntityId>(classes->ObjectAt(0));
    // The All button checks every subject; blocking index 3 is the layout value expected
    // afterwards on the chosen class's rows.
    Click(dialog, "SpBtnSubjectAll");
    Find<QComboBox>(dialog, "CmbBlocking")->setCurrentIndex(3);
    const std::string fileBefore = FileBytes(DataFilePath(DataFile::ClassesHours));
    // Layouts are kept by row index so that rows of other classes can be compared with their old
    // values.
    std::vector<uint8_t> layouts;
    for (const ClassHoursRecord& row : Data().classHours) layouts.push_back(row.layout);
    Click(dialog, "BtnOk");
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_GT(dialog.ChangedRows(), 0);
    for (int i = 0; i < Data().classHours.Count(); ++i) {
        const ClassHoursRecord& row = Data().classHours[i];
        const EntityId classId = row.classId;
        // Rows of the chosen class hold 3; every other row keeps the layout it had before.
        EXPECT_EQ(row.layout, classId == chosenClass ? 3 : layouts[static_cast<size_t>(i)]);
    }
    EXPECT_NE(FileBytes(DataFilePath(DataFile::ClassesHours)), fileBefore);

    // the same again changes nothing and writes nothing
    const std::string fileAfter = FileBytes(DataFilePath(DataFile::ClassesHours));
    // A second dialog with the same choices finds every affected row already at 3.
    TFSubjectsSettings again;
    Find<CheckList>(again, "ChkListClasses")->SetChecked(0, true);
    Find<CheckList>(again, "ChkListSubjects")->CheckAll(true);
    Find<QComboBox>(again, "CmbBlocking")->setCurrentIndex(3);
    // Every write fails while Ok runs; an accepted dialog with zero changed rows and an unchanged
    // file shows that no write was needed.
    InjectFileFault(FileFault::Every, EACCES); // any write would fail and say so
    Click(again, "BtnOk");
    InjectFileFault(FileFault::Off, 0);
    EXPECT_EQ(again.result(), QDialog::Accepted);
    EXPECT_EQ(again.ChangedRows(), 0);
    EXPECT_EQ(FileBytes(DataFilePath(DataFile::ClassesHours)), fileAfter);
}

TEST_F(SettingsDialogsTest, TheSubjectKindColoursAreSavedOnlyWhenChanged) {
    // The colours live in View.cfg inside the test folder; that file must not exist until a colour
    // changes.
    const std::string path = folder / "View.cfg";
    TFCulturalGroupColors dialog;
    EXPECT_EQ(dialog.Panel1->Colour(), ToQColor(View().easyColour));
    Click(dialog, "BtnOk");
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // Ok with no change accepts the dialog without creating the file.
    EXPECT_FALSE(FileExists(path)); // unchanged: not written
    TFCulturalGroupColors second;
    // The colour dialog is answered by setting (1, 2, 3) and accepting; the reference dynamic_cast
    // throws std::bad_cast if a dialog of another type is shown.
    dialogs.answer = [](QDialog& shown) {
        dynamic_cast<QColorDialog&>(shown).setCurrentColor(QColor(1, 2, 3));
        return static_cast<int>(QDialog::Accepted);
    };
    // Btn2 opens the colour dialog for the second panel, whose colour ends up in specialColour
    // once Ok writes View.cfg.
    Click(second, "Btn2");
    Click(second, "BtnOk");
    EXPECT_EQ(dialogs.shown, QStringList({"ColourDialog"}));
    const uint32_t special = View().specialColour; // a packed field: copied before comparing
    EXPECT_EQ(special, FromQColor(QColor(1, 2, 3)));
    EXPECT_TRUE(FileExists(path));
}

} // namespace
} // namespace horalis
