/*
 * Builds the timetable print-layout dialog and the two print entry points that use it. The
 * constructor lays out three tabs (content, fonts and line thickness, paper margins) and fills
 * them from its own copy of the settings record. BtnOkClick writes the controls back into that
 * copy, but only after all four margins read. The caller compares the copy with the stored
 * settings and writes the file only when they differ. PrintTimetables and PrintOneTimetable both
 * end in PrintBlocks. It can measure the pages and ask for a range, then prepares the real printer
 * and prints.
 */
#include "ui/output/TFPrintTables.h"

#include "data/RecordTable.h"
#include "output/PageLayout.h"
#include "output/TimetableExport.h"
#include "timetable/TimetableFiles.h"
#include "ui/base/MessageBox.h"
#include "ui/base/ModalDialog.h"
#include "ui/output/OutputWidgets.h"
#include "ui/output/PrintPainter.h"
#include "ui/output/PrintTarget.h"
#include "ui/output/TFSelectPages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPageLayout>
#include <QPrinter>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace horalis {
namespace {

// Creates an unlabelled check box with the given object name; its caption is set later from
// ContentCaptions.
QCheckBox* NewCheck(const char* name, QWidget* owner) {
    auto* box = new QCheckBox(owner);
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

// The chosen printer's paper in millimetres, "210.00 x 297.00".
QString PaperText() {
    QPrinter printer(QPrinter::HighResolution);
    SelectPrinterForMeasuring(printer);
    // fullRect is the whole sheet, margins included, so the label shows the paper size, not the
    // printable area.
    const QSizeF size = printer.pageLayout().fullRect(QPageLayout::Millimeter).size();
    return QStringLiteral("%1 x %2").arg(size.width(), 0, 'f', 2).arg(size.height(), 0, 'f', 2);
}

// Returns the pages printed, or 0 when there is nothing to print, the range dialog is cancelled,
// or the printer cannot be prepared. It returns a negative count when printing failed, after
// reporting the failure. Callers treat only a result above 0 as success.
int PrintBlocks(const std::vector<EntityLines>& blocks, QWidget* owner, bool askRange) {
    const TimetablePrintSetup setup = TimetableSetupOf(TimetablePrint());
    const PageRecord page = TimetablePrint().page;
    int from = 1;
    int to = 1;
    if (askRange) {
        QPrinter measure(QPrinter::HighResolution);
        SelectPrinterForMeasuring(measure);
        // The same page record is applied here as on the real printer below, so the measured page
        // count matches the pages that will be printed.
        ApplyPageRecord(measure, page, false);
        const int count = static_cast<int>(MeasureTimetablePages(measure, blocks, setup).size());
        if (count == 0) {
            ShowMessage(MessageKind::Information, {QStringLiteral("Няма разписания за отпечатване.")}, {}, owner);
            return 0;
        }
        TFSelectPages pages(count, owner);
        if (ExecDialog(pages) != QDialog::Accepted) return 0;
        from = pages.From();
        to = pages.To();
    } else {
        // Without a range question every page is printed: 1 to 999, the same ceiling TFSelectPages
        // clamps its page count to.
        to = 999;
    }
    QPrinter printer(QPrinter::HighResolution);
    // If the printer cannot be prepared, nothing is printed and the 0 reads as "nothing printed"
    // to the callers.
    if (!PreparePrinter(printer, owner)) return 0;
    ApplyPageRecord(printer, page, false);
    const int printed = PrintTimetablePages(printer, blocks, setup, from, to);
    if (printed < 0) ReportPrintFailure(owner);
    return printed;
}

} // namespace

// record_ is a copy. Font choices are written into it at once by the font buttons, while the other
// controls are read only by BtnOkClick. A cancelled dialog is simply ignored by its callers.
TFPrintTables::TFPrintTables(const TimetablePrintSettings& record, QWidget* owner)
    : QDialog(owner), record_(record) {
    setObjectName(QStringLiteral("FPrintTables"));
    setWindowTitle(QStringLiteral(" Отпечатване на разписанието"));
    PageControl = new QTabWidget(this);
    PageControl->setObjectName(QStringLiteral("PageControl"));

    auto* content = new QWidget;
    CmbTableType = NewCombo("CmbTableType", content);
    CmbTableType->addItems(TableTypeItems());
    Check1 = NewCheck("Check1", content);
    Check2 = NewCheck("Check2", content);
    Check3 = NewCheck("Check3", content);
    auto* boxes = new QGroupBox(QStringLiteral("Съдържание"), content);
    auto* boxesLayout = new QVBoxLayout(boxes);
    for (QCheckBox* box : {Check1, Check2, Check3}) boxesLayout->addWidget(box);
    auto* contentLayout = new QFormLayout(content);
    contentLayout->addRow(QStringLiteral("Разписание на"), CmbTableType);
    contentLayout->addRow(boxes);
    PageControl->addTab(content, QStringLiteral(" Съдържание "));

    auto* look = new QWidget;
    LblTitleFontText = NewLabel({}, look, "LblTitleFontText");
    LblHeaderFontText = NewLabel({}, look, "LblHeaderFontText");
    LblBodyFontText = NewLabel({}, look, "LblBodyFontText");
    BtnTitleFont = NewButton("BtnTitleFont", QStringLiteral("..."), look);
    BtnHeaderFont = NewButton("BtnHeaderFont", QStringLiteral("..."), look);
    BtnBodyFont = NewButton("BtnBodyFont", QStringLiteral("..."), look);
    CmbLinePixels = NewCombo("CmbLinePixels", look);
    for (int t = 1; t <= 12; ++t) CmbLinePixels->addItem(QString::number(t));
    auto* lookGrid = new QGridLayout(look);
    // Each row ties a caption, its label and button, and the record_ font it edits. The pointers
    // into record_ stay valid because record_ lives as long as the dialog that owns the buttons.
    const struct {
        const char* caption;
        QLabel* text;
        QPushButton* button;
        FontSetting* font;
    } fonts[] = {{"Шрифт за заглавните текстове", LblTitleFontText, BtnTitleFont, &record_.titleFont},
                 {"Шрифт за главата на таблиците", LblHeaderFontText, BtnHeaderFont, &record_.headerFont},
                 {"Шрифт за тялото на таблиците", LblBodyFontText, BtnBodyFont, &record_.bodyFont}};
    // Each font takes two grid rows: the caption spanning both columns, then the label and its
    // button. After three fonts row is 6, so the line thickness goes on row 6 and the stretch on
    // row 7.
    int row = 0;
    for (const auto& font : fonts) {
        lookGrid->addWidget(NewLabel(QString::fromUtf8(font.caption), look), row++, 0, 1, 2);
        lookGrid->addWidget(font.text, row, 0);
        lookGrid->addWidget(font.button, row++, 1);
        font.text->setText(FontText(*font.font));
        QLabel* text = font.text;
        FontSetting* setting = font.font;
        // text and setting are copied out of the loop's entry because the fonts array ends with
        // the constructor, while the lambda runs later on each click.
        connect(font.button, &QPushButton::clicked, this, [this, text, setting] {
            if (ChooseFontSetting(*setting, this)) text->setText(FontText(*setting));
        });
    }
    lookGrid->addWidget(NewLabel(QStringLiteral("Дебелина на линията (пиксели)"), look), row, 0);
    lookGrid->addWidget(CmbLinePixels, row++, 1);
    lookGrid->setRowStretch(row, 1);
    PageControl->addTab(look, QStringLiteral(" Оформление "));

    auto* paper = new QWidget;
    // The paper size is read once, so it shows the printer chosen when the dialog opened.
    LblPaperSize = NewLabel(PaperText(), paper, "LblPaperSize");
    CmbLeft = NewCombo("CmbLeft", paper, true);
    CmbTop = NewCombo("CmbTop", paper, true);
    CmbRight = NewCombo("CmbRight", paper, true);
    CmbBottom = NewCombo("CmbBottom", paper, true);
    auto* sizeBox = new QGroupBox(QStringLiteral("Размери (мм)"), paper);
    (new QVBoxLayout(sizeBox))->addWidget(LblPaperSize);
    auto* marginBox = new QGroupBox(QStringLiteral("Полета (мм)"), paper);
    auto* marginForm = new QFormLayout(marginBox);
    marginForm->addRow(QStringLiteral("Ляво"), CmbLeft);
    marginForm->addRow(QStringLiteral("Горе"), CmbTop);
    marginForm->addRow(QStringLiteral("Дясно"), CmbRight);
    marginForm->addRow(QStringLiteral("Долу"), CmbBottom);
    auto* paperLayout = new QVBoxLayout(paper);
    paperLayout->addWidget(sizeBox);
    paperLayout->addWidget(marginBox);
    paperLayout->addStretch(1);
    PageControl->addTab(paper, QStringLiteral(" Страница "));

    BtnOk = NewButton("BtnOk", QStringLiteral("OK"), this);
    BtnOk->setDefault(true);
    BtnCancel = NewButton("BtnCancel", QStringLiteral("Отказ"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(BtnOk);
    buttons->addWidget(BtnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PageControl);
    layout->addLayout(buttons);

    // The stored kind is clamped to 1..3 and mapped to combo index 0..2, so a stored 0 shows as
    // the first entry. CmbTableTypeChange is called directly because its signal is connected only
    // at the end of the constructor.
    const int kind = std::clamp(static_cast<int>(record_.kind), 1, 3);
    CmbTableType->setCurrentIndex(kind - 1);
    CmbTableTypeChange();
    // Bits 1, 2 and 4 of contentMask belong to Check1, Check2 and Check3; BtnOkClick packs them
    // back the same way.
    Check1->setChecked(record_.contentMask & 1);
    Check2->setChecked(record_.contentMask & 2);
    Check3->setChecked(record_.contentMask & 4);
    // The thickness is clamped to 1..12 and shown at index thickness - 1, so a stored 0 appears as
    // 1 pixel.
    CmbLinePixels->setCurrentIndex(std::clamp(static_cast<int>(record_.lineThickness), 1, 12) - 1);
    FillMarginCombo(CmbLeft, record_.page.marginLeft);
    FillMarginCombo(CmbTop, record_.page.marginTop);
    FillMarginCombo(CmbRight, record_.page.marginRight);
    FillMarginCombo(CmbBottom, record_.page.marginBottom);

    connect(CmbTableType, &QComboBox::currentIndexChanged, this, &TFPrintTables::CmbTableTypeChange);
    connect(BtnOk, &QPushButton::clicked, this, &TFPrintTables::BtnOkClick);
    connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TFPrintTables::CmbTableTypeChange() {
    // The combo index plus 1 gives the same 1..3 kind numbering that record_.kind uses.
    const QStringList captions = ContentCaptions(CmbTableType->currentIndex() + 1);
    Check1->setText(captions[0]);
    Check2->setText(captions[1]);
    Check3->setText(captions[2]);
}

// Margins are read into a local copy. A margin that cannot be read leaves record_ untouched and
// the dialog open, and the || chain stops at that first margin without reading the ones after it.
void TFPrintTables::BtnOkClick() {
    PageRecord page = record_.page;
    if (!ReadMarginCombo(CmbLeft, page.marginLeft) || !ReadMarginCombo(CmbTop, page.marginTop) ||
        !ReadMarginCombo(CmbRight, page.marginRight) || !ReadMarginCombo(CmbBottom, page.marginBottom))
        return;
    record_.page = page;
    record_.kind = static_cast<uint8_t>(CmbTableType->currentIndex() + 1);
    record_.contentMask = static_cast<uint8_t>((Check1->isChecked() ? 1 : 0) | (Check2->isChecked() ? 2 : 0) |
                                               (Check3->isChecked() ? 4 : 0));
    record_.lineThickness = static_cast<uint8_t>(CmbLinePixels->currentIndex() + 1);
    accept();
}

// The working timetable is loaded before the dialog opens. Settings accepted with OK are saved
// even if the page range is cancelled later. The write happens only when the bytes differ from the
// stored settings.
bool PrintTimetables(QWidget* owner) {
    LoadTimetable(FinalTimetable, false);
    TFPrintTables dialog(TimetablePrint(), owner);
    if (ExecDialog(dialog) != QDialog::Accepted) return false;
    if (!SameBytes(dialog.Record(), TimetablePrint())) {
        TimetablePrint() = dialog.Record();
        WriteSettingsOrTell(&WriteTimetablePrintSettings, kTimetablePrintFile, owner);
    }
    TimetableExportOptions options;
    // The kind is clamped again because TimetablePrint() may hold a value the dialog never
    // produced.
    options.view = std::clamp(static_cast<int>(TimetablePrint().kind), 1, 3);
    options.contentMask = TimetablePrint().contentMask;
    return PrintBlocks(TimetableTexts(options), owner, true) > 0;
}

// A single block printed with no measuring and no range question, so every page of it goes to the
// printer.
bool PrintOneTimetable(int view, EntityId id, int contentMask, bool groups, QWidget* owner) {
    return PrintBlocks({OneTimetableText(view, id, contentMask, groups)}, owner, false) > 0;
}

} // namespace horalis
