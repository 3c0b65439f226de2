#pragma once
// The arrangement window tests: the demo school loaded as the main window loads it, with its
// settings, the final timetable and the (paused) optimisation worker.
#include "data/ArrangementSettings.h"
#include "optimise/OptimisationWorker.h"
#include "platform/Files.h"
#include "tests/ui/UiFixture.h"
#include "timetable/TimetableFiles.h"
#include "timetable/TimetableModel.h"

#include <QAbstractButton>
#include <QLabel>
#include <QTest>

#include <cstring>
#include <string>

namespace horalis::uitest {

class ArrangeWindowTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        LoadDemoSchool();
        LoadArrangementSettings();
        CreateWorker();
        LoadTimetable(FinalTimetable, false);
    }
    void TearDown() override {
        DestroyWorker();
        UiTest::TearDown();
    }

    template <typename Control = QAbstractButton>
    static Control* Find(QWidget& window, const char* name) {
        auto* control = window.findChild<Control*>(QString::fromLatin1(name));
        EXPECT_NE(control, nullptr) << name;
        return control;
    }
    static void Click(QWidget& window, const char* name) {
        QTest::mouseClick(Find(window, name), Qt::LeftButton);
    }
    static QString Text(QWidget& window, const char* name) {
        return Find<QLabel>(window, name)->text();
    }
    // The lines of every message shown so far, one message a line ("a / b").
    QStringList MessageTexts() const {
        QStringList texts;
        for (const MessageRecord& message : messages) texts << message.lines.join(" / ");
        return texts;
    }
    static bool SameSettings(const ArrangementSettings& a, const ArrangementSettings& b) {
        return std::memcmp(&a, &b, sizeof a) == 0;
    }
    static std::string FileBytes(const std::string& path) {
        return ReadWholeFile(path).value_or(std::string());
    }
};

} // namespace horalis::uitest
