/*
 * Browses the stored timetables of classes, teachers or rooms in a week grid. CmbShowChange
 * rebuilds the entity list with its signals blocked, then calls ShowSelected. ShowSelected fills
 * every cell, sets one row height for all periods and scrolls to the first used period.
 * GridDrawCell paints each cell with CellColour, which reads the colour combo at paint time. The
 * buttons open the print layout, the printer choice, or a print of the selected entity alone.
 */
#include "ui/output/TFShowTables.h"

#include "data/ConfigFiles.h"
#include "data/Lookups.h"
#include "data/RecordTable.h"
#include "data/SchoolData.h"
#include "output/TimetableCellText.h"
#include "timetable/TimetableFiles.h"
#include "timetable/TimetableModel.h"
#include "ui/base/Colours.h"
#include "ui/base/FieldControls.h"
#include "ui/base/ModalDialog.h"
#include "ui/base/Text1251.h"
#include "ui/output/OutputWidgets.h"
#include "ui/output/TFPrintTables.h"
#include "ui/output/TFPrinterSettings.h"
#include "ui/output/WeekGrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace horalis {
namespace {

// The width of each day column, also used to size the window.
constexpr int kDayWidth = 150;

QCheckBox* NewCheck(const char* name, QWidget* owner) {
    auto* box = new QCheckBox(owner);
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

} // namespace

TFShowTables::TFShowTables(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("FShowTables"));
    setWindowTitle(QStringLiteral(" Разглеждане на разписанията"));
    CmbShow = NewCombo("CmbShow", this);
    // Only kinds that have records get an entry, and the view id is kept as item data, so a combo
    // index is not a view number.
    if (!Data().classes.Empty()) CmbShow->addItem(QStringLiteral("Паралелки"), ClassesView);
    if (!Data().teachers.Empty()) CmbShow->addItem(QStringLiteral("Учители"), TeachersView);
    if (!Data().rooms.Empty()) CmbShow->addItem(QStringLiteral("Кабинети"), RoomsView);
    ListBox = new QListWidget(this);
    ListBox->setObjectName(QStringLiteral("ListBox"));
    ListBox->setFixedWidth(200);
    Check1 = NewCheck("Check1", this);
    Check2 = NewCheck("Check2", this);
    Check3 = NewCheck("Check3", this);
    Check1->setChecked(true);
    ChkGroups = NewCheck("ChkGroups", this);
    ChkGroups->setText(QStringLiteral(" Групи"));
    CmbColors = NewCombo("CmbColors", this);
    CmbColors->addItems({QStringLiteral("Стандартно"), QStringLiteral("По групи")});
    Grid = new WeekGrid(this);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->SetMultiLineCells(true);
    Grid->SetFixedColor(palette().color(QPalette::Button));
    Grid->LayOutWeek(40, kDayWidth);
    BtnPrintSetup = NewButton("BtnPrintSetup", QStringLiteral("Настройка на печата..."), this);
    BtnPrinter = NewButton("BtnPrinter", QStringLiteral("Избор на принтер..."), this);
    BtnPrint = NewButton("BtnPrint", QStringLiteral("Отпечатване"), this);
    BtnExit = NewButton("BtnExit", QStringLiteral("Изход"), this);

    auto* contents = new QGroupBox(QStringLiteral("Съдържание"), this);
    auto* contentsLayout = new QVBoxLayout(contents);
    for (QCheckBox* box : {Check1, Check2, Check3}) contentsLayout->addWidget(box);
    auto* side = new QVBoxLayout;
    side->addWidget(NewLabel(QStringLiteral("Разписания на"), this));
    side->addWidget(CmbShow);
    side->addWidget(ListBox, 1);
    side->addWidget(contents);
    side->addWidget(ChkGroups);
    side->addWidget(CmbColors);
    auto* top = new QHBoxLayout;
    top->addLayout(side);
    top->addWidget(Grid, 1);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : {BtnPrintSetup, BtnPrinter, BtnPrint}) buttons->addWidget(button);
    buttons->addStretch(1);
    buttons->addWidget(BtnExit);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addLayout(buttons);
    // Sized to fit the side panel and every day column. For example, 5 days give 260 + 40 + 5 ×
    // 151 + 40 = 1095 pixels wide.
    resize(260 + 40 + WeekGrid::SchoolDays() * (kDayWidth + 1) + 40, 640);

    connect(CmbShow, &QComboBox::currentIndexChanged, this, &TFShowTables::CmbShowChange);
    connect(ListBox, &QListWidget::currentRowChanged, this, &TFShowTables::ShowSelected);
    for (QCheckBox* box : {Check1, Check2, Check3, ChkGroups})
        connect(box, &QCheckBox::toggled, this, &TFShowTables::ShowSelected);
    // Only a repaint is needed, because CellColour reads the colour combo each time a cell is
    // painted.
    connect(CmbColors, &QComboBox::currentIndexChanged, this, [this] { Grid->viewport()->update(); });
    connect(Grid, &StringGrid::DrawCell, this, &TFShowTables::GridDrawCell);
    connect(BtnPrintSetup, &QPushButton::clicked, this, &TFShowTables::BtnPrintSetupClick);
    connect(BtnPrinter, &QPushButton::clicked, this, &TFShowTables::BtnPrinterClick);
    connect(BtnPrint, &QPushButton::clicked, this, &TFShowTables::BtnPrintClick);
    connect(BtnExit, &QPushButton::clicked, this, &QDialog::accept);
    CmbShowChange();
}

int TFShowTables::View() const {
    // With no kinds listed, the view falls back to classes.
    return CmbShow->currentIndex() >= 0 ? CmbShow->currentData().toInt() : ClassesView;
}

EntityId TFShowTables::Selected() const {
    const QListWidgetItem* item = ListBox->currentItem();
    // 0 stands for no selection: ShowSelected then leaves the cells empty and BtnPrintClick does
    // nothing.
    return item != nullptr ? static_cast<EntityId>(item->data(Qt::UserRole).toInt()) : 0;
}

int TFShowTables::ContentMask() const {
    return (Check1->isChecked() ? 1 : 0) | (Check2->isChecked() ? 2 : 0) | (Check3->isChecked() ? 4 : 0);
}

void TFShowTables::CmbShowChange() {
    const int view = View();
    const QStringList captions = ContentCaptions(view);
    Check1->setText(captions[0]);
    Check2->setText(captions[1]);
    Check3->setText(captions[2]);
    ChkGroups->setEnabled(view == ClassesView);
    CmbColors->setEnabled(view == ClassesView);

    // The blocker keeps clear and setCurrentRow(0) from calling ShowSelected on every change, so
    // it runs once at the end.
    const QSignalBlocker quiet(ListBox);
    ListBox->clear();
    const QFontMetrics metrics = ListBox->fontMetrics();
    const int width = ListBox->width() - 24;
    const auto add = [&](const QString& text, EntityId id) {
        auto* item = new QListWidgetItem(text, ListBox);
        item->setData(Qt::UserRole, static_cast<int>(id));
    };
    if (view == ClassesView) {
        for (const ClassRecord& record : Data().classes) add(FromCp1251(FixedText(record.symbol)), record.id);
    } else if (view == TeachersView) {
        std::vector<const TeacherRecord*> teachers;
        for (const TeacherRecord& record : Data().teachers) teachers.push_back(&record);
        // When listing by number, teachers keep their stored order and each name is prefixed by
        // its number. Otherwise they are sorted by name in the locale's order, and the stable sort
        // keeps stored order for equal names.
        const bool byNumber = Lists().teachersByNumber != 0;
        if (!byNumber)
            std::stable_sort(teachers.begin(), teachers.end(), [](const TeacherRecord* a, const TeacherRecord* b) {
                return FromCp1251(FixedText(a->name)).localeAwareCompare(FromCp1251(FixedText(b->name))) < 0;
            });
        for (const TeacherRecord* record : teachers) {
            const QString name = FromCp1251(FixedText(record->name));
            if (byNumber) {
                const QString number = FromCp1251(FixedText(record->number)) + QLatin1Char(' ');
                // The number's width is taken from the room left for the name, so the number and
                // the shortened name fit together.
                add(number + FitNameToWidth(metrics, width - metrics.horizontalAdvance(number), name), record->id);
            } else {
                add(FitNameToWidth(metrics, width, name), record->id);
            }
        }
    } else {
        for (const RoomRecord& record : Data().rooms)
            add(FromCp1251(FixedText(record.number)) + QStringLiteral("  ") + FromCp1251(FixedText(record.name)),
                record.id);
    }
    if (ListBox->count() > 0) ListBox->setCurrentRow(0);
    ShowSelected();
}

void TFShowTables::ShowSelected() {
    const int view = View();
    const EntityId id = Selected();
    const bool groups = view == ClassesView && ChkGroups->isChecked();
    const QFontMetrics metrics = Grid->fontMetrics();
    CellTextOptions options;
    options.contentMask = ContentMask();
    // The teacher's name fitted to the column less 6 pixels.
    const int room = Grid->ColWidth(1) - 6;
    options.fitTeacherName = [&](std::string_view name) {
        return ToCp1251(FitNameToWidth(metrics, room, FromCp1251(name)));
    };
    const int days = WeekGrid::SchoolDays();
    int largestParts = 1;
    int firstUsed = -1;
    // Each period's row gets its label in column 0, then one text per day. At the same time the
    // loop finds the earliest used period and, for classes, the most parts any slot holds.
    for (int period = 0; period < kPeriods; ++period) {
        Grid->SetCell(0, WeekGrid::RowOfPeriod(period), WeekGrid::WholeDayPeriodLabel(period));
        for (int day = 0; day < days; ++day) {
            const std::string text = id != 0 ? ViewerCellText(view, id, day, period, options, groups) : std::string();
            Grid->SetCell(WeekGrid::ColumnOfDay(day), WeekGrid::RowOfPeriod(period), FromCp1251(text));
            bool used = false;
            if (view == ClassesView) {
                if (const ClassTimetable* record = FindClassTimetable(id)) {
                    used = IsOccupied(record->slots[day][period]);
                    largestParts = std::max(largestParts, OccupiedParts(record->slots[day][period]));
                }
            } else {
                const OccupancyTimetable* record = view == TeachersView ? FindTeacherTimetable(id) : FindRoomTimetable(id);
                used = record != nullptr && record->cells[day][period].occupant != 0;
            }
            if (used && firstUsed < 0) firstUsed = period;
        }
    }
    const int items = ShownItemCount(options.contentMask);
    // Each shown item takes a line, and with groups each extra part adds that many lines again.
    // For example, 2 items with groups and at most 3 parts give 2 + 2 × 2 = 6 lines, so rows are
    // the default height plus 5 font heights.
    const int lines = items + (groups ? (largestParts - 1) * items : 0);
    const int height = Grid->DefaultRowHeight() + (lines - 1) * metrics.height();
    for (int period = 0; period < kPeriods; ++period) Grid->SetRowHeight(WeekGrid::RowOfPeriod(period), height);
    // Scrolls to the first used period, or period 0 when none is used, capped at the grid's last
    // valid top row.
    Grid->SetTopRow(std::min(WeekGrid::RowOfPeriod(std::max(firstUsed, 0)), Grid->MaxTopRow()));
    Grid->viewport()->update();
}

QColor TFShowTables::CellColour(int day, int period) const {
    const int view = View();
    const EntityId id = Selected();
    const QColor window = palette().color(QPalette::Base);
    if (view == ClassesView) {
        const ClassTimetable* record = FindClassTimetable(id);
        if (record == nullptr) return window;
        const LessonSlot& slot = record->slots[day][period];
        // For "По групи" the colour follows the slot's first subject: the easy or special colour,
        // or white. An empty or unknown subject gets the window colour.
        if (CmbColors->currentIndex() == 1) {
            const int at = FindSubject(slot.subject[0]);
            if (slot.subject[0] == 0 || at < 0) return window;
            if (Data().subjects[at].easy) return ToQColor(horalis::View().easyColour);
            if (Data().subjects[at].special) return ToQColor(horalis::View().specialColour);
            return Qt::white;
        }
        // A class slot with several flags shows fixed before blocked before combined. Teachers and
        // rooms below show unavailable before fixed before combined.
        if (slot.flags & SlotFixed) return WeekGrid::FixedLessonColour();
        if (slot.flags & SlotBlocked) return WeekGrid::BlockedColour();
        if (slot.flags & SlotCombined) return WeekGrid::CombinedLessonColour();
        return window;
    }
    const OccupancyTimetable* record = view == TeachersView ? FindTeacherTimetable(id) : FindRoomTimetable(id);
    if (record == nullptr) return window;
    const uint8_t flags = record->cells[day][period].flags;
    if (flags & CellUnavailable) return WeekGrid::BlockedColour();
    if (flags & CellFixed) return WeekGrid::FixedLessonColour();
    if (flags & CellCombined) return WeekGrid::CombinedLessonColour();
    return window;
}

void TFShowTables::GridDrawCell(QPainter* painter, int col, int row, const QRect& rect) {
    // Column 0 and row 0 are skipped, so only the day-by-period cells get a colour and text here.
    if (col < 1 || row < 1) return;
    painter->fillRect(rect, CellColour(WeekGrid::DayOfColumn(col), WeekGrid::PeriodOfRow(row)));
    // Leading blanks of a line are not drawn.
    QStringList lines = Grid->CellLines(row, Grid->Cell(col, row));
    for (QString& line : lines) line = line.trimmed();
    Grid->DrawCellText(*painter, row, rect, lines.join(QLatin1Char('|')), Qt::AlignLeft, Qt::black);
}

// The dialog starts from the viewer's current kind and content boxes rather than the stored ones,
// so OK saves them as the print settings.
void TFShowTables::BtnPrintSetupClick() {
    TimetablePrintSettings record = TimetablePrint();
    record.kind = static_cast<uint8_t>(View());
    record.contentMask = static_cast<uint8_t>(ContentMask());
    TFPrintTables dialog(record, this);
    if (ExecDialog(dialog) != QDialog::Accepted) return;
    if (!SameBytes(dialog.Record(), TimetablePrint())) {
        TimetablePrint() = dialog.Record();
        WriteSettingsOrTell(&WriteTimetablePrintSettings, kTimetablePrintFile, this);
    }
}

void TFShowTables::BtnPrinterClick() {
    ChoosePrinter(this);
}

void TFShowTables::BtnPrintClick() {
    // Nothing is printed when no entity is selected.
    if (Selected() == 0) return;
    PrintOneTimetable(View(), Selected(), ContentMask(), View() == ClassesView && ChkGroups->isChecked(), this);
}

void ShowTimetables(QWidget* owner) {
    // With no classes, teachers or rooms there is nothing to show, so no window opens. Otherwise
    // the working timetable is loaded first.
    if (Data().classes.Empty() && Data().teachers.Empty() && Data().rooms.Empty()) return;
    LoadTimetable(FinalTimetable, false);
    TFShowTables window(owner);
    ExecDialog(window);
}

} // namespace horalis
