#pragma once
// The fixture of the output window tests: the demo school loaded with its lessons placed as the
// automatic arrangement places them (the working timetable), prints going to a PDF file of the
// test folder, and the PDF read back page by page with pdftotext.
#include "platform/Process.h"
#include "tests/support/demo/DemoArrangement.h"
#include "tests/ui/UiFixture.h"
#include "timetable/TimetableFiles.h"
#include "ui/output/PrintTarget.h"

#include <QPrinter>

#include <cstdlib>
#include <filesystem>

namespace horalis::uitest {

// The text of every page of a PDF file (pdftotext), in UTF-8; empty when it cannot be read.
inline std::vector<std::string> PdfPageTexts(const std::string& pdf) {
    const std::string text = pdf + ".txt";
    std::filesystem::remove(text);
    if (RunProcess("pdftotext", {"-layout", pdf, text}) != 0) return {};
    std::string all = ReadText(text);
    std::vector<std::string> pages;
    size_t start = 0;
    for (size_t feed; (feed = all.find('\f', start)) != std::string::npos; start = feed + 1)
        pages.push_back(all.substr(start, feed - start));
    if (start < all.size() && all.find_first_not_of(" \r\n", start) != std::string::npos)
        pages.push_back(all.substr(start));
    return pages;
}

class OutputUiTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        LoadDemoSchool();
        ClearTimetableStore();
        ResetTimetableModel();
        demo::ArrangeLoadedSchool();
        RebuildTeacherViews();
        RebuildRoomViews();
        Timetable().loadedKind = FinalTimetable;
        SetPrinterHook([this](QPrinter& printer) {
            if (!printerAvailable) return false;
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(QString::fromStdString(pdfPath));
            return true;
        });
    }
    void TearDown() override {
        SetPrinterHook({});
        UiTest::TearDown();
    }
    // HORALIS_KEEP_PDF=folder keeps a copy of every PDF read back, named after the test.
    std::vector<std::string> PrintedPages() const {
        if (const char* keep = std::getenv("HORALIS_KEEP_PDF")) {
            const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
            std::filesystem::copy_file(pdfPath, std::string(keep) + "/" + info->name() + ".pdf",
                                       std::filesystem::copy_options::overwrite_existing);
        }
        return PdfPageTexts(pdfPath);
    }

    std::string pdfPath = folder / "print.pdf";
    bool printerAvailable = true;
};

} // namespace horalis::uitest
