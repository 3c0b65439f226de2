// The archive commands of the main window: storing through its menu, and a restore after which
// the window shows the restored term, lists and timetable.
#include "archive/VariantTransfer.h"
#include "data/ArrangementSettings.h"
#include "data/ConfigFiles.h"
#include "data/SchoolData.h"
#include "tests/support/Lessons.h"
#include "tests/ui/UiFixture.h"
#include "timetable/TimetableFiles.h"
#include "timetable/TimetableModel.h"
#include "ui/archive/TFEditVariant.h"
#include "ui/archive/TFVariants.h"
#include "ui/base/StringGrid.h"
#include "ui/main/EntityLists.h"
#include "ui/main/TFFind.h"
#include "ui/main/TFMain.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <memory>

namespace horalis {
namespace {

class ArchiveCommandsTest : public uitest::UiTest {
protected:
    void SetUp() override {
        uitest::UiTest::SetUp();
        CopyDemoSchool();
        main = std::make_unique<TFMain>();
        new TFFind(main.get());
    }
    void TearDown() override {
        main.reset();
        uitest::UiTest::TearDown();
    }

    QStringList GridColumn(int col) const {
        QStringList texts;
        for (int row = 1; row < main->Grid->RowCount(); ++row) texts << main->Grid->Cell(col, row);
        return texts;
    }
    QStringList TreeTexts() const {
        QStringList texts;
        for (int i = 0; i < main->Tree->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* item = main->Tree->topLevelItem(i);
            texts << item->text(0);
            for (int c = 0; c < item->childCount(); ++c) texts << item->child(c)->text(0);
        }
        return texts;
    }
    static int LessonsInStore() {
        int lessons = 0;
        for (const ClassTimetable& record : Timetable().classes)
            for (const auto& day : record.slots)
                for (const LessonSlot& slot : day) lessons += IsOccupied(slot) ? 1 : 0;
        return lessons;
    }
    // The final timetable gets a lesson, on disk and in the store.
    void PlanALessonInTheFinalTimetable() {
        Timetable().classes.front().slots[0][1] = testing::Lesson(Data().subjects[0].id);
        testing::WriteText(DataPath("Horalis2.bin"), TimetableFileBytes());
        LoadTimetable(FinalTimetable, true);
        ASSERT_EQ(LessonsInStore(), 1);
    }

    std::unique_ptr<TFMain> main;
};

TEST_F(ArchiveCommandsTest, TheMenuStoresTheCurrentStateWithTheProposedDescription) {
    EXPECT_TRUE(main->Command("CmMoveToArchive")->isEnabled());
    dialogs.answer = [](QDialog& dialog) {
        auto& edit = dynamic_cast<TFEditVariant&>(dialog);
        edit.show();
        QTest::mouseClick(edit.BtnOk, Qt::LeftButton);
        return edit.result();
    };
    main->Command("CmMoveToArchive")->trigger();
    EXPECT_EQ(dialogs.shown, QStringList{QStringLiteral("FEditVariant")});
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].lines.value(0), QStringLiteral("Текущите данни са записани"));
    ASSERT_EQ(ListVariants().size(), 1u);
    EXPECT_EQ(Cp1251ToUtf8(ListVariants()[0].description), "Вариант 1");
}

TEST_F(ArchiveCommandsTest, AnEmptyArchiveOnlySaysSo) {
    main->Command("CmArchives")->trigger();
    EXPECT_TRUE(dialogs.shown.isEmpty());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].lines, QStringList{QStringLiteral("Няма записани данни.")});
}

TEST_F(ArchiveCommandsTest, AfterARestoreTheWindowShowsTheRestoredState) {
    main->SelectList(kClassesList);
    const QStringList classes = GridColumn(1);
    const QStringList tree = TreeTexts();
    VariantEntry entry;
    entry.number = 1;
    entry.description = "before";
    ASSERT_TRUE(StoreVariant(entry).Ok());

    // The user goes on: the second term, a grade less, a lesson in the final timetable.
    main->Command("CmYearHalf")->trigger();
    ASSERT_EQ(main->LblYearHalf->text(), QStringLiteral("2 срок"));
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(main->SelectList(kClassesList, 12));
        main->Command("CmDelete")->trigger();
    }
    main->SelectList(kClassesList);
    ASSERT_NE(GridColumn(1), classes);
    ASSERT_NO_FATAL_FAILURE(PlanALessonInTheFinalTimetable());
    Settings().MaximiseFreeDays = 1;
    ASSERT_TRUE(SaveArrangementSettings());
    messages.clear();

    dialogs.answer = [](QDialog& dialog) {
        auto& window = dynamic_cast<TFVariants&>(dialog);
        window.show();
        QTest::mouseClick(window.BtnRestore, Qt::LeftButton);
        return window.result();
    };
    main->Command("CmArchives")->trigger();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[1].lines.value(0), QStringLiteral("Данните са копирани успешно."));

    EXPECT_EQ(main->LblYearHalf->text(), QStringLiteral("1 срок"));
    EXPECT_EQ(CurrentTerm(), 1);
    // The variant had no Horalis.cfg: the arrangement settings are the defaults again.
    EXPECT_FALSE(std::filesystem::exists(folder / "Horalis.cfg"));
    EXPECT_EQ(Settings().MaximiseFreeDays, DefaultArrangementSettings().MaximiseFreeDays);
    EXPECT_EQ(TreeTexts(), tree);
    EXPECT_EQ(main->ListKind(), kClassesList);
    EXPECT_EQ(GridColumn(1), classes);
    // The restored data folder has no final timetable, and the store shows none: the replaced
    // one is not kept to be saved over the restored state later.
    EXPECT_FALSE(std::filesystem::exists(DataPath("Horalis2.bin")));
    EXPECT_EQ(Timetable().loadedKind, FinalTimetable);
    EXPECT_EQ(LessonsInStore(), 0);
    // What the restore replaced is a variant of its own.
    EXPECT_TRUE(std::filesystem::exists(folder / "Var_0002/Horalis2.bin"));
    EXPECT_TRUE(std::filesystem::exists(folder / "Var_0002/School.cfg"));
}

} // namespace
} // namespace horalis
