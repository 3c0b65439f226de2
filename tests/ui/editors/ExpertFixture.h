#pragma once
// The fixture of the overview editor tests: the class editor's demo school with an empty final
// timetable, one of the two forms open, real mouse clicks on the cells of its class grid (the
// cell scrolled into view first), prints going to a PDF file of the test folder.
#include "EditorFixture.h"

#include "platform/FaultSeam.h"
#include "platform/Process.h"
#include "tests/support/TestFolders.h"
#include "ui/editors/OverviewEditor.h"
#include "ui/editors/TFVerticalExpertForm.h"
#include "ui/output/PrintTarget.h"
#include "ui/output/TFExport.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>

#include <filesystem>

namespace horalis::uitest {

class ExpertTest : public EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        TFVerticalExpertForm::ResetRememberedLines();
        SetPrinterHook([this](QPrinter& printer) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(QString::fromStdString(pdfPath));
            return true;
        });
    }
    void TearDown() override {
        form.reset();
        InjectFileFault(FileFault::Off, 0);
        SetPrinterHook({});
        SetDesktopOpenHook({});
        EditorTest::TearDown();
    }

    template <class Form> Form& OpenForm() {
        auto opened = std::make_unique<Form>();
        Form& result = *opened;
        form = std::move(opened);
        form->show();
        QApplication::processEvents();
        return result;
    }

    // The centre of a cell of the grid, scrolled into view.
    static QPoint Centre(StringGrid* grid, int col, int row) {
        grid->SetCurrent(col, row);
        const QRect rect = grid->CellRect(col, row);
        EXPECT_FALSE(rect.isEmpty()) << "cell " << col << "/" << row << " not in view";
        return rect.center();
    }
    void ClickAt(StringGrid* grid, int col, int row) {
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, Centre(grid, col, row));
    }
    // A left click on the class grid's cell of a class at a day and period.
    void ClickClass(EntityId classId, int day, int period) {
        const QPoint cell = form->ClassCell(classId, day, period);
        ASSERT_GE(cell.x(), 0) << classId << " " << day << "/" << period;
        ClickAt(form->ClassesGrid, cell.x(), cell.y());
    }
    QString ClassText(EntityId classId, int day, int period) const {
        const QPoint cell = form->ClassCell(classId, day, period);
        return form->ClassesGrid->Cell(cell.x(), cell.y());
    }
    static LessonSlot AsCombined(LessonSlot content, uint8_t number) {
        content.flags |= SlotCombined;
        content.combinedNumber = number;
        return content;
    }
    // Answers the export dialog with the path, no program started.
    void AnswerExport(const std::string& path) {
        recorder.choose = [](const MessageRecord&) { return MessageAnswer::Cancel; };
        dialogs.answer = [path](QDialog& dialog) {
            auto* exportDialog = qobject_cast<TFExport*>(&dialog);
            if (exportDialog == nullptr) return static_cast<int>(QDialog::Rejected);
            exportDialog->EditFileName->setText(QString::fromStdString(path));
            exportDialog->ChkStartProgram->setChecked(false);
            exportDialog->ChkStartProgramClick();
            exportDialog->BtnOkClick();
            return dialog.result();
        };
    }
    // Pages of the PDF the last print wrote (pdfinfo), 0 when there is none.
    int PdfPages() const {
        const std::string info = pdfPath + ".info";
        if (RunProcess("sh", {"-c", "pdfinfo '" + pdfPath + "' > '" + info + "'"}) != 0) return 0;
        const std::string text = ReadText(info);
        const size_t at = text.find("Pages:");
        return at == std::string::npos ? 0 : std::atoi(text.c_str() + at + 6);
    }

    std::unique_ptr<OverviewEditor> form;
    std::string pdfPath = folder / "grid.pdf";
};

} // namespace horalis::uitest
