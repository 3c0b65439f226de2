/*
 * Runs the table print dialog. It copies the printer settings record from Printer() into record_
 * and shows its page size, margins, orientation, fonts and line thickness. Each layout change
 * reads the boxes back through ReadLayout and measures the grid again on a measuring printer in
 * Refill, which refills the page range combos from the new page counts. Printing reads the layout
 * once more and saves record_ to Printer() and its file when the bytes differ. It then checks the
 * page ranges against the last measure and prints only the chosen vertical and horizontal pages.
 */
#include "ui/output/TFPrintStringGrid.h"

#include "data/RecordTable.h"
#include "ui/base/FieldControls.h"
#include "ui/base/ModalDialog.h"
#include "ui/output/OutputWidgets.h"
#include "ui/output/PrintPainter.h"
#include "ui/output/PrintTarget.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace horalis {
namespace {

// Turns hundredths into a text with two decimals. For example, 2970 gives "29.70" and 5 gives
// "0.05".
QString SizeText(int hundredths) {
    return QStringLiteral("%1.%2").arg(hundredths / 100).arg(hundredths % 100, 2, 10, QLatin1Char('0'));
}

} // namespace

TFPrintStringGrid::TFPrintStringGrid(const TableGrid& grid, int fixedRows, int linesPerRow, QWidget* owner)
    : QDialog(owner), grid_(grid), fixedRows_(fixedRows), linesPerRow_(linesPerRow), record_(Printer()) {
    setObjectName(QStringLiteral("FPrintStringGrid"));
    setWindowTitle(QStringLiteral(" Отпечатване на таблица"));
    PageControl = new QTabWidget(this);
    PageControl->setObjectName(QStringLiteral("PageControl"));

    auto* pages = new QWidget;
    CmbVertFrom = NewCombo("CmbVertFrom", pages, true);
    CmbVertTo = NewCombo("CmbVertTo", pages, true);
    CmbHorzFrom = NewCombo("CmbHorzFrom", pages, true);
    CmbHorzTo = NewCombo("CmbHorzTo", pages, true);
    auto* range = new QGroupBox(QStringLiteral("Страници за отпечатване"), pages);
    auto* rangeGrid = new QGridLayout(range);
    rangeGrid->addWidget(NewLabel(QStringLiteral("От"), range), 0, 1);
    rangeGrid->addWidget(NewLabel(QStringLiteral("До"), range), 0, 2);
    rangeGrid->addWidget(NewLabel(QStringLiteral("Вертикално"), range), 1, 0);
    rangeGrid->addWidget(CmbVertFrom, 1, 1);
    rangeGrid->addWidget(CmbVertTo, 1, 2);
    rangeGrid->addWidget(NewLabel(QStringLiteral("Хоризонтално"), range), 2, 0);
    rangeGrid->addWidget(CmbHorzFrom, 2, 1);
    rangeGrid->addWidget(CmbHorzTo, 2, 2);

    auto* size = new QGroupBox(QStringLiteral("Размери на печатната страница"), pages);
    LblUnits = NewLabel(QStringLiteral("(в милиметри)"), size, "LblUnits");
    EditWidth = new QLineEdit(size);
    EditWidth->setObjectName(QStringLiteral("EditWidth"));
    EditHeight = new QLineEdit(size);
    EditHeight->setObjectName(QStringLiteral("EditHeight"));
    CmbOrientation = NewCombo("CmbOrientation", size);
    CmbOrientation->addItems({QStringLiteral("Портрет"), QStringLiteral("Пейзаж")});
    auto* sizeForm = new QFormLayout(size);
    sizeForm->addRow(LblUnits);
    sizeForm->addRow(QStringLiteral("Ширина"), EditWidth);
    sizeForm->addRow(QStringLiteral("Височина"), EditHeight);
    sizeForm->addRow(QStringLiteral("Ориентация"), CmbOrientation);

    auto* margins = new QGroupBox(QStringLiteral("Полета (в милиметри)"), pages);
    CmbLeft = NewCombo("CmbLeft", margins, true);
    CmbTop = NewCombo("CmbTop", margins, true);
    CmbRight = NewCombo("CmbRight", margins, true);
    CmbBottom = NewCombo("CmbBottom", margins, true);
    auto* marginForm = new QFormLayout(margins);
    marginForm->addRow(QStringLiteral("Ляво"), CmbLeft);
    marginForm->addRow(QStringLiteral("Горе"), CmbTop);
    marginForm->addRow(QStringLiteral("Дясно"), CmbRight);
    marginForm->addRow(QStringLiteral("Долу"), CmbBottom);

    auto* pagesLayout = new QGridLayout(pages);
    pagesLayout->addWidget(range, 0, 0);
    pagesLayout->addWidget(size, 1, 0);
    pagesLayout->addWidget(margins, 0, 1, 2, 1);
    PageControl->addTab(pages, QStringLiteral(" Страници "));

    auto* look = new QWidget;
    LblHeaderFontText = NewLabel({}, look, "LblHeaderFontText");
    LblBodyFontText = NewLabel({}, look, "LblBodyFontText");
    BtnHeaderFont = NewButton("BtnHeaderFont", QStringLiteral("..."), look);
    BtnBodyFont = NewButton("BtnBodyFont", QStringLiteral("..."), look);
    CmbLinePixels = NewCombo("CmbLinePixels", look);
    for (int t = 1; t <= 12; ++t) CmbLinePixels->addItem(QString::number(t));
    auto* lookGrid = new QGridLayout(look);
    lookGrid->addWidget(NewLabel(QStringLiteral("Шрифт за главата на таблицата"), look), 0, 0, 1, 2);
    lookGrid->addWidget(LblHeaderFontText, 1, 0);
    lookGrid->addWidget(BtnHeaderFont, 1, 1);
    lookGrid->addWidget(NewLabel(QStringLiteral("Шрифт за тялото на таблицата"), look), 2, 0, 1, 2);
    lookGrid->addWidget(LblBodyFontText, 3, 0);
    lookGrid->addWidget(BtnBodyFont, 3, 1);
    lookGrid->addWidget(NewLabel(QStringLiteral("Дебелина на линията (пиксели)"), look), 4, 0);
    lookGrid->addWidget(CmbLinePixels, 4, 1);
    lookGrid->setRowStretch(5, 1);
    PageControl->addTab(look, QStringLiteral(" Оформление "));

    BtnPrint = NewButton("BtnPrint", QStringLiteral("Печат"), this);
    BtnPrint->setDefault(true);
    BtnCancel = NewButton("BtnCancel", QStringLiteral("Отказ"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(BtnPrint);
    buttons->addWidget(BtnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PageControl);
    layout->addLayout(buttons);

    // The record's layout into the boxes.
    const bool characters = record_.printerKind == 2;
    const PageRecord page = record_.page;
    if (characters) {
        LblUnits->setText(QStringLiteral("(брой знаци, брой редове)"));
        EditWidth->setText(QString::number(page.paperWidth));
        EditHeight->setText(QString::number(page.paperHeight));
    } else {
        EditWidth->setText(SizeText(page.paperWidth));
        EditHeight->setText(SizeText(page.paperHeight));
    }
    EditWidth->setEnabled(characters);
    EditHeight->setEnabled(characters);
    // Orientation can be changed only for printers not measured in characters. ReadLayout reads it
    // back only while it is enabled.
    CmbOrientation->setEnabled(!characters);
    CmbOrientation->setCurrentIndex(page.orientation == 1 ? 1 : 0);
    FillMarginCombo(CmbLeft, page.marginLeft);
    FillMarginCombo(CmbTop, page.marginTop);
    FillMarginCombo(CmbRight, page.marginRight);
    FillMarginCombo(CmbBottom, page.marginBottom);
    // The stored thickness is clamped to the 12 combo entries. For example, 0 selects index 0 (1
    // pixel), and 20 selects index 11 (12 pixels).
    CmbLinePixels->setCurrentIndex(std::clamp(static_cast<int>(record_.lineThickness), 1, 12) - 1);
    LblHeaderFontText->setText(FontText(record_.headerFont));
    LblBodyFontText->setText(FontText(record_.bodyFont));

    connect(CmbOrientation, &QComboBox::currentIndexChanged, this, &TFPrintStringGrid::Refill);
    connect(CmbLinePixels, &QComboBox::currentIndexChanged, this, &TFPrintStringGrid::Refill);
    for (QComboBox* margin : {CmbLeft, CmbTop, CmbRight, CmbBottom})
        connect(margin, &QComboBox::editTextChanged, this, &TFPrintStringGrid::Refill);
    connect(BtnHeaderFont, &QPushButton::clicked, this, &TFPrintStringGrid::BtnHeaderFontClick);
    connect(BtnBodyFont, &QPushButton::clicked, this, &TFPrintStringGrid::BtnBodyFontClick);
    connect(BtnPrint, &QPushButton::clicked, this, &TFPrintStringGrid::BtnPrintClick);
    connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
    // Run once so the page range combos are filled before the dialog is shown.
    Refill();
}

bool TFPrintStringGrid::ReadLayout() {
    PageRecord page = record_.page;
    // The margins are read into a copy. A margin that does not read leaves record_ entirely
    // unchanged.
    if (!ReadMarginCombo(CmbLeft, page.marginLeft) || !ReadMarginCombo(CmbTop, page.marginTop) ||
        !ReadMarginCombo(CmbRight, page.marginRight) || !ReadMarginCombo(CmbBottom, page.marginBottom))
        return false;
    if (CmbOrientation->isEnabled()) page.orientation = CmbOrientation->currentIndex() == 1 ? 1 : 0;
    record_.page = page;
    // The combo index plus one is the thickness, the reverse of the constructor's mapping.
    record_.lineThickness = static_cast<uint8_t>(CmbLinePixels->currentIndex() + 1);
    return true;
}

void TFPrintStringGrid::Refill() {
    // Invalid margins keep the previous measure and page combos.
    if (!ReadLayout()) return;
    QPrinter printer(QPrinter::HighResolution);
    // A HighResolution printer chosen for measuring gives the page counts without asking the user
    // for a printer.
    SelectPrinterForMeasuring(printer);
    ApplyPageRecord(printer, record_.page, record_.page.orientation == 1);
    GridPrintSetup setup = GridSetupOf(record_);
    setup.fixedRows = fixedRows_;
    setup.linesPerRow = linesPerRow_;
    layout_ = MeasureGridPages(printer, grid_, setup);
    // Each From combo proposes 1 and each To combo the last page, so the default range prints
    // every page.
    FillPageCombo(CmbVertFrom, layout_.verticalPages, 1);
    FillPageCombo(CmbVertTo, layout_.verticalPages, layout_.verticalPages);
    FillPageCombo(CmbHorzFrom, layout_.HorizontalPageCount(), 1);
    FillPageCombo(CmbHorzTo, layout_.HorizontalPageCount(), layout_.HorizontalPageCount());
}

void TFPrintStringGrid::BtnHeaderFontClick() {
    // A cancelled font choice changes neither the label nor the measure.
    if (!ChooseFontSetting(record_.headerFont, this)) return;
    LblHeaderFontText->setText(FontText(record_.headerFont));
    Refill();
}

void TFPrintStringGrid::BtnBodyFontClick() {
    if (!ChooseFontSetting(record_.bodyFont, this)) return;
    LblBodyFontText->setText(FontText(record_.bodyFont));
    Refill();
}

void TFPrintStringGrid::BtnPrintClick() {
    if (!ReadLayout()) return;
    // The settings are written only when record_ differs byte for byte from the stored record.
    if (!SameBytes(record_, Printer())) {
        Printer() = record_;
        WriteSettingsOrTell(&WritePrinterSettings, kPrinterFile, this);
    }
    int vFrom = 0, vTo = 0, hFrom = 0, hTo = 0;
    const int vertical = layout_.verticalPages;
    const int horizontal = layout_.HorizontalPageCount();
    // The ranges are checked against the last Refill's counts, from 1 to the page count. A bad
    // field stops printing and keeps the dialog open.
    if (!CheckNumberField(CmbVertFrom, QStringLiteral("От"), true, 1, vertical, vFrom) ||
        !CheckNumberField(CmbVertTo, QStringLiteral("До"), true, 1, vertical, vTo) ||
        !CheckNumberField(CmbHorzFrom, QStringLiteral("От"), true, 1, horizontal, hFrom) ||
        !CheckNumberField(CmbHorzTo, QStringLiteral("До"), true, 1, horizontal, hTo))
        return;
    QPrinter printer(QPrinter::HighResolution);
    // When no printer is prepared, the dialog stays open. The settings saved above are kept.
    if (!PreparePrinter(printer, this)) return;
    ApplyPageRecord(printer, record_.page, record_.page.orientation == 1);
    GridPrintSetup setup = GridSetupOf(record_);
    setup.fixedRows = fixedRows_;
    setup.linesPerRow = linesPerRow_;
    // The print uses the same setup as the measure, so the page numbers refer to the same pages. A
    // negative result is reported as a print failure.
    printed_ = PrintGridPages(printer, grid_, setup, vFrom, vTo, hFrom, hTo);
    if (printed_ < 0) ReportPrintFailure(this);
    // The dialog closes after a print attempt, whether it failed or not.
    accept();
}

void PrintTable(const TableGrid& grid, int fixedRows, QWidget* owner) {
    // Tables print one line per row.
    TFPrintStringGrid dialog(grid, fixedRows, 1, owner);
    ExecDialog(dialog);
}

} // namespace horalis
