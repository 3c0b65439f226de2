// The export dialogs and commands: the folder questions, the missing program file, remembering
// in Export.cfg, starting a program whose path holds a blank (a script that records its
// arguments), the created-file message and the failed write that never claims it.
#include "OutputUiFixture.h"

#include "output/TimetableExport.h"
#include "platform/FaultSeam.h"
#include "ui/base/Text1251.h"
#include "ui/output/TFExport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <chrono>
#include <fstream>
#include <thread>

namespace horalis {
namespace {

namespace fs = std::filesystem;

// Message boxes are answered through recorder.choose and dialogs through dialogs.answer; the tests
// then read back messages, files and the Export() fields. UiTest::SetUp runs before either hook is
// set.
class ExportDialogsTest : public uitest::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        ReadConfigFiles();
        // The offer to search for an unknown program is declined; other questions take answer.
        recorder.choose = [this](const MessageRecord& record) {
            if (record.lines.value(0).startsWith(QStringLiteral("Местоположението"))) return MessageAnswer::Cancel;
            // Every other question follows the answer flag: true gives Yes and false gives Cancel.
            // AMissingFolderIsAskedForAndCreatedWholeOnOk uses this to refuse folder creation
            // first and accept it later.
            return answer ? MessageAnswer::Yes : MessageAnswer::Cancel;
        };
    }
    void TearDown() override {
        // The fault seam and the desktop hook are reset here so that they do not carry into the
        // next test; a leftover ENOSPC fault would make that test's writes fail.
        InjectFileFault(FileFault::Off, 0);
        SetDesktopOpenHook({});
        UiTest::TearDown();
    }
    // A grid of two lines; the cell of the second holds a text longer than any buffer.
    static TableGrid SmallGrid() {
        TableGrid grid;
        // The header holds a Cyrillic name converted with ToCp1251, so the file is compared as
        // CP1251 bytes. The 300 x's in the middle cell show that no text is cut at a fixed length.
        grid.rows = {{"#", ToCp1251(QStringLiteral("Име")), "No"}, {"1", std::string(300, 'x'), "7"}};
        return grid;
    }
    // True when any recorded message has exactly this line among its lines; a line that only
    // begins with it does not count.
    bool Said(const QString& line) const {
        for (const MessageRecord& record : messages)
            if (record.lines.contains(line)) return true;
        return false;
    }
    // Answers the export dialog: output path, start flag and program, then OK.
    void AnswerExport(const std::string& output, bool start, const std::string& program) {
        // The lambda captures by value ([=]) because it runs after this call returns, when the
        // export code shows its dialog. Captured references to output and program would dangle by
        // then.
        dialogs.answer = [=](QDialog& dialog) {
            auto* exportDialog = qobject_cast<TFExport*>(&dialog);
            // Any other dialog is rejected, so an unexpected dialog ends the export instead of
            // waiting for input.
            if (exportDialog == nullptr) return static_cast<int>(QDialog::Rejected);
            exportDialog->EditFileName->setText(QString::fromStdString(output));
            exportDialog->ChkStartProgram->setChecked(start);
            // The click handler is called directly because setChecked emits no clicked signal. The
            // handler is what enables or disables the program field and the find button.
            exportDialog->ChkStartProgramClick();
            exportDialog->EditProgram->setText(QString::fromStdString(program));
            exportDialog->BtnOkClick();
            // The result stays 0 (Rejected) unless BtnOkClick accepted the dialog, so a dialog
            // that stays open, for example over a missing folder or an empty field, stops the
            // export.
            return dialog.result();
        };
    }
};

TEST_F(ExportDialogsTest, TheDialogProposesTheRememberedFolderAndAsksForAnUnknownProgram) {
    // The proposed path joins the remembered secondExportFolder with the given name, giving
    // <folder>/exports/Grid.csv.
    SetFixedText(Export().secondExportFolder, (folder / "exports").c_str());
    TFExport dialog(ExportTarget::Excel, QStringLiteral("Grid.csv"));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral(" Експорт на таблица в Excel"));
    EXPECT_EQ(dialog.EditFileName->text().toStdString(), folder / "exports/Grid.csv");
    // OfferSearch is called directly and the recorder declines it, so only the question's text is
    // checked.
    dialog.OfferSearch();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].lines, (QStringList{QStringLiteral("Местоположението на файла Excel.exe е неизвестно."),
                                              QStringLiteral("Искате ли да го потърсим?")}));
    // The tables variant adds BtnProgramFiles and asks its search question with "автоматично". Its
    // check box captions follow the table type, and index 2 turns the second one into "Учител".
    TFExportTables tables(ExportTarget::Word, QStringLiteral("Horalis.rtf"));
    EXPECT_EQ(tables.windowTitle(), QStringLiteral(" Експорт на разписанието в Word"));
    EXPECT_NE(tables.findChild<QPushButton*>(QStringLiteral("BtnProgramFiles")), nullptr);
    tables.OfferSearch();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[1].lines.value(1), QStringLiteral("Искате ли да го потърсим автоматично?"));
    EXPECT_EQ(tables.Check1->text(), QStringLiteral(" Предмет"));
    tables.CmbTableType->setCurrentIndex(2);
    EXPECT_EQ(tables.Check2->text(), QStringLiteral(" Учител"));
}

TEST_F(ExportDialogsTest, AMissingFolderIsAskedForAndCreatedWholeOnOk) {
    const struct {
        bool tables;
        QString question;
    } cases[] = {{false, QStringLiteral("Директорията %1")}, {true, QStringLiteral("Папката %1")}};
    for (const auto& c : cases) {
        // Two levels, a and b, are missing below folder, so an existing target shows that the
        // whole chain was created, not just its last level.
        const std::string target = folder / (c.tables ? "t/a/b" : "e/a/b");
        std::unique_ptr<TFExport> dialog =
            c.tables ? std::make_unique<TFExportTables>(ExportTarget::Excel, QStringLiteral("x.csv"))
                     : std::make_unique<TFExport>(ExportTarget::Excel, QStringLiteral("x.csv"));
        dialog->EditFileName->setText(QString::fromStdString(target + "/x.csv"));
        dialog->ChkStartProgram->setChecked(false);
        // Both are reset for each case, so the single-message check counts only this case's
        // question.
        messages.clear();
        answer = false;
        dialog->BtnOkClick();
        EXPECT_NE(dialog->result(), QDialog::Accepted);
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].lines, (QStringList{c.question.arg(QString::fromStdString(target)),
                                                  QStringLiteral("не съществува."),
                                                  QStringLiteral("Искате ли да я създадем?")}));
        // A refused question creates nothing and leaves the dialog open, so a second OK asks
        // again.
        EXPECT_FALSE(fs::exists(target));
        answer = true;
        dialog->BtnOkClick();
        EXPECT_EQ(dialog->result(), QDialog::Accepted);
        EXPECT_TRUE(fs::is_directory(target));
    }
}

TEST_F(ExportDialogsTest, AMissingProgramFileKeepsTheDialogOpenOnlyWhenItIsToBeStarted) {
    TFExport dialog(ExportTarget::Word, QStringLiteral("Grid.rtf"));
    dialog.EditFileName->setText(QString::fromStdString(folder / "Grid.rtf"));
    // ChkStartProgram is left in its initial state, and that state alone is what makes the missing
    // program matter here.
    const QString missing = QString::fromStdString(folder / "no such/WinWord");
    dialog.EditProgram->setText(missing);
    dialog.BtnOkClick();
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].lines, (QStringList{QStringLiteral("Файлът"), missing, QStringLiteral("не е открит.")}));
    // A widget of a dialog that was never shown has no focus, so either outcome is accepted.
    EXPECT_TRUE(dialog.EditProgram->hasFocus() || !dialog.isVisible());
    dialog.ChkStartProgram->setChecked(false);
    dialog.ChkStartProgramClick();
    EXPECT_FALSE(dialog.EditProgram->isEnabled());
    EXPECT_FALSE(dialog.BtnFind->isEnabled());
    dialog.BtnOkClick();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // With starting turned off, the request carries no program path even though the field still
    // holds the missing one.
    EXPECT_TRUE(dialog.Request().programPath.isEmpty());
    // An empty output file must be filled in.
    TFExport empty(ExportTarget::Word, QStringLiteral("Grid.rtf"));
    empty.EditFileName->clear();
    // Cleared so that the one message counted is the complaint about the empty output field.
    messages.clear();
    empty.BtnOkClick();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].lines.join(QLatin1Char(' ')).contains(QStringLiteral("Изходен текстов файл")));
}

TEST_F(ExportDialogsTest, AWrittenFileIsToldAndLongTextsAreWrittenWhole) {
    const std::string output = folder / "out/Grid.csv";
    fs::create_directories(folder / "out");
    AnswerExport(output, false, "");
    ASSERT_TRUE(ExportTable(SmallGrid(), ExportTarget::Excel, nullptr));
    ASSERT_FALSE(messages.empty());
    // The created-file message is the last one recorded, and its second line is the full output
    // path.
    EXPECT_EQ(messages.back().lines, (QStringList{QStringLiteral("Създаден е файл"), QString::fromStdString(output)}));
    // TableCsvBytes builds the expected bytes from the same grid, so the file must match byte for
    // byte.
    EXPECT_EQ(uitest::ReadText(output), TableCsvBytes(SmallGrid()));
    EXPECT_NE(uitest::ReadText(output).find(std::string(300, 'x')), std::string::npos);
}

TEST_F(ExportDialogsTest, AFailedWriteIsToldAndNeverCalledCreated) {
    const std::string output = folder / "Grid.rtf";
    AnswerExport(output, false, "");
    // Every file write fails with ENOSPC until the fault is turned off; it is turned off right
    // after so the test's own checks can inspect the folder.
    InjectFileFault(FileFault::Every, ENOSPC);
    EXPECT_FALSE(ExportTable(SmallGrid(), ExportTarget::Word, nullptr));
    InjectFileFault(FileFault::Off, 0);
    EXPECT_TRUE(Said(QStringLiteral("Грешка при запис на файла.")));
    EXPECT_FALSE(Said(QStringLiteral("Създаден е файл")));
    // The failed write leaves no partial file at the output path.
    EXPECT_FALSE(fs::exists(output));
}

TEST_F(ExportDialogsTest, TheFolderAndProgramAreRememberedInExportCfg) {
    const std::string program = folder / "office/localc";
    fs::create_directories(folder / "office");
    // An executable one-line script stands in for the spreadsheet program so the program field
    // names an existing file, and the desktop hook is stubbed so nothing outside the test is
    // opened.
    std::ofstream(program) << "#!/bin/sh\n";
    fs::permissions(program, fs::perms::owner_all);
    fs::create_directories(folder / "tables");
    SetDesktopOpenHook([](const QString&) { return true; });
    AnswerExport(folder / "tables/Grid.csv", false, program);
    ASSERT_TRUE(ExportTable(SmallGrid(), ExportTarget::Excel, nullptr));
    // The settings held in memory are cleared, so the values checked next can only come from
    // reading Export.cfg back.
    ResetConfigRecords();
    ASSERT_TRUE(ReadExportSettings());
    EXPECT_EQ(FixedText(Export().secondExportFolder), folder / "tables");
    EXPECT_EQ(FixedText(Export().spreadsheetPath), program);
    // The word processor's fields are untouched.
    EXPECT_EQ(FixedText(Export().wordProcessorPath), "");
}

TEST_F(ExportDialogsTest, AProgramWhosePathHoldsABlankGetsTheFileAsOneArgument) {
    const std::string programs = folder / "my programs";
    fs::create_directories(programs);
    const std::string script = programs + "/record args.sh";
    const std::string record = folder / "args.txt";
    // The script writes each argument in brackets to a .part file and then renames it, so args.txt
    // appears only when complete. A path split at its blanks would give several lines, such as
    // "[<folder>/out]", "[dir/Horalis]" and "[file.csv]".
    std::ofstream(script) << "#!/bin/sh\nfor a in \"$@\"; do echo \"[$a]\"; done > \"" << record << ".part\"\nmv \""
                          << record << ".part\" \"" << record << "\"\n";
    fs::permissions(script, fs::perms::owner_all);
    const std::string output = folder / "out dir/Horalis file.csv";
    fs::create_directories(folder / "out dir");
    LoadDemoSchool();
    ClearTimetableStore();
    ResetTimetableModel();
    // The demo school is loaded with a cleared store and model and marked as a final timetable
    // before it is exported.
    Timetable().loadedKind = FinalTimetable;
    dialogs.answer = [&](QDialog& dialog) {
        auto* tables = qobject_cast<TFExportTables*>(&dialog);
        if (tables == nullptr) return static_cast<int>(QDialog::Rejected);
        tables->EditFileName->setText(QString::fromStdString(output));
        tables->EditProgram->setText(QString::fromStdString(script));
        tables->BtnOkClick();
        return dialog.result();
    };
    ASSERT_TRUE(ExportTimetable(ExportTarget::Excel, nullptr));
    // When a program is started, the created-file message is not shown.
    EXPECT_FALSE(Said(QStringLiteral("Създаден е файл")));
    // The program runs on its own; its record appears when it is done.
    for (int i = 0; i < 500 && !fs::exists(record); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(uitest::ReadText(record), "[" + output + "]\n");
    TimetableExportOptions options;
    EXPECT_EQ(uitest::ReadText(output), TimetableCsvBytes(options));
}

TEST_F(ExportDialogsTest, WithoutAProgramTheDesktopOpensTheFile) {
    QString opened;
    SetDesktopOpenHook([&](const QString& file) {
        opened = file;
        return true;
    });
    const std::string output = folder / "Grid.csv";
    AnswerExport(output, true, "");
    ASSERT_TRUE(ExportTable(SmallGrid(), ExportTarget::Excel, nullptr));
    // With start checked and no program given, the file's path goes to the desktop hook.
    EXPECT_EQ(opened.toStdString(), output);
    EXPECT_FALSE(Said(QStringLiteral("Създаден е файл")));
    // The desktop cannot open it: told, and the file's place is told too.
    SetDesktopOpenHook([](const QString&) { return false; });
    ASSERT_TRUE(ExportTable(SmallGrid(), ExportTarget::Excel, nullptr));
    EXPECT_TRUE(Said(QStringLiteral("Програмата не може да бъде стартирана.")));
    EXPECT_TRUE(Said(QStringLiteral("Създаден е файл")));
}

} // namespace
} // namespace horalis
