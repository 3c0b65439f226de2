#pragma once
// The fixture of the window tests: every test runs in its own temporary program folder with
// fresh stores, and every message is recorded and answered instead of shown.
#include "data/ArrangementSettings.h"
#include "data/ConfigFiles.h"
#include "data/SchoolData.h"
#include "data/SchoolDataLoad.h"
#include "platform/Codec1251.h"
#include "platform/ProgramFolder.h"
#include "tests/support/TestFolders.h"
#include "timetable/TimetableModel.h"
#include "ui/base/MessageBox.h"
#include "ui/base/ModalDialog.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QStringList>

#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace horalis::uitest {

using testing::ReadText;
using testing::TempFolder;

// While it exists, every message is recorded and answered instead of shown: by `choose` when
// it is set, else with `answer` (true = OK / Yes, false = Cancel).
class MessageRecorder {
public:
    MessageRecorder() {
        SetMessageHook([this](const MessageRecord& record) -> HookAnswer {
            shown.push_back(record);
            if (choose) return choose(record);
            return answer;
        });
    }
    ~MessageRecorder() { SetMessageHook({}); }
    MessageRecorder(const MessageRecorder&) = delete;
    MessageRecorder& operator=(const MessageRecorder&) = delete;

    std::vector<MessageRecord> shown;
    bool answer = true;
    std::function<MessageAnswer(const MessageRecord&)> choose;
};

// While it exists, no modal dialog is shown: each is handed to `answer`, whose result becomes
// the dialog's (Rejected when no answer is set), and its object name is recorded.
class DialogRecorder {
public:
    DialogRecorder() {
        SetDialogHook([this](QDialog& dialog) {
            shown.push_back(dialog.objectName());
            return answer ? answer(dialog) : static_cast<int>(QDialog::Rejected);
        });
    }
    ~DialogRecorder() { SetDialogHook({}); }
    DialogRecorder(const DialogRecorder&) = delete;
    DialogRecorder& operator=(const DialogRecorder&) = delete;

    QStringList shown;
    std::function<int(QDialog&)> answer;
};

// The lines of a Windows-1251 text file in UTF-8, without their line ends.
inline std::vector<std::string> ReadLines(const std::string& path) {
    std::vector<std::string> lines;
    std::istringstream in(Cp1251ToUtf8(ReadText(path)));
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// The fields of a line of a data file.
inline std::vector<std::string> Fields(const std::string& line) {
    std::vector<std::string> fields;
    std::string field;
    std::istringstream in(line);
    while (std::getline(in, field, ';')) fields.push_back(field);
    return fields;
}

class UiTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetConfigRecords();
        ResetSchoolData();
        ResetArrangementSettings();
        ClearTimetableStore();
        SetProgramFolder(folder.Path());
    }
    void TearDown() override {
        ResetSchoolData();
        ResetConfigRecords();
        ClearTimetableStore();
        SetProgramFolder("");
    }

    // The demo school's data folder in the program folder.
    void CopyDemoSchool() { testing::CopyDemoSchool(folder / "Data", "Data"); }
    // The demo school copied and loaded, as the main window loads it.
    void LoadDemoSchool() {
        CopyDemoSchool();
        ReadConfigFiles();
        LoadSchoolDataAndTables();
    }
    std::string DataPath(const std::string& name) const { return folder / ("Data/" + name); }

    TempFolder folder;
    MessageRecorder recorder;
    DialogRecorder dialogs;
    std::vector<MessageRecord>& messages = recorder.shown;
    bool& answer = recorder.answer;
};

} // namespace horalis::uitest
