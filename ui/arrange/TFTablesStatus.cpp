/*
 * Shows and drives the class timetable optimisation, built on OptimisationWindow in class mode.
 * The constructor seeds the switches from the arrangement settings, and CopyChecksToSettings
 * writes them back. It builds a grade-by-letter status grid drawn from the status_ cells, a week
 * grid for the selected class, and day labels below it. Three combo choices are remembered in a
 * function-local static across openings of the window. RefreshStatus refills status_ through
 * ClassStatusDisplay, and selecting a class or changing a view runs inside WithWorkerPaused. Cell
 * hints are switched off while the optimisation runs.
 */
#include "ui/arrange/TFTablesStatus.h"

#include "data/ArrangementSettings.h"
#include "data/ClassLetters.h"
#include "data/Classes.h"
#include "data/Lookups.h"
#include "data/SchoolData.h"
#include "optimise/OptimisationWorker.h"
#include "output/TimetableCellText.h"
#include "regulation/ClassLoad.h"
#include "timetable/TimetableModel.h"
#include "ui/arrange/ArrangeDialogKit.h"
#include "ui/base/Colours.h"
#include "ui/base/FieldControls.h"
#include "ui/base/Text1251.h"
#include "ui/output/WeekGrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace horalis {
namespace {

// The header width is shared by the status grid's first column, the week grid's header and the
// spacing before the day labels, so the day labels line up under the day columns.
constexpr int kHeaderWidth = 24;
constexpr int kStatusColWidth = 30;
constexpr int kDayWidth = 104;
constexpr int kDayLabels = 5;

// The window's memory for the program run: the items of its three combo boxes.
struct RememberedItems {
    // These are combo indices. show2 and colours are also cast to WeekGrid::ClassContent and
    // WeekGrid::Colouring, so the combo items must stay in the same order as those enums.
    int show1 = 0;
    int show2 = 0;
    int colours = 0;
};
// The function-local static lives for the whole program run, starts at all zeros and is shared by
// every instance of the window.
RememberedItems& Remembered() {
    static RememberedItems items;
    return items;
}

QComboBox* MakeCombo(QWidget* parent, const char* name, const QStringList& items, int current) {
    auto* combo = new QComboBox(parent);
    combo->setObjectName(QString::fromLatin1(name));
    combo->addItems(items);
    // A remembered index is clamped into the list; for example, with 2 items a stored 5 becomes 1.
    combo->setCurrentIndex(std::clamp(current, 0, static_cast<int>(items.size()) - 1));
    return combo;
}

QLabel* MakeNamedLabel(QWidget* parent, const char* name, const QString& text = {}) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

// The text is empty when both teachers and rooms are used. Otherwise it names what the timetable
// is built without.
QString HoralisTypeText(const ArrangementSettings& settings) {
    if (settings.UseTeachers && settings.UseRooms) return {};
    if (settings.UseTeachers) return QStringLiteral("Разписание без кабинети");
    if (settings.UseRooms) return QStringLiteral("Абстрактно разписание (без учители)");
    return QStringLiteral("Абстрактно разписание (без учители и кабинети)");
}

} // namespace

// status_ is allocated in the initialiser list, because the constructor body reads its cells once
// the run is opened.
TFTablesStatus::TFTablesStatus(QWidget* owner)
    : OptimisationWindow(OptimisationMode::Class, owner),
      status_(std::make_unique<ClassWindowStatus>()) {
    setObjectName(QStringLiteral("FTablesStatus"));
    setWindowTitle(QStringLiteral(" Оптимизация на разписанието на паралелките"));
    const ArrangementSettings& settings = Settings();
    ChkRegulation24 = MakeCheckBox(this, "ChkRegulation24",
                                   QStringLiteral(" Отчитат се изискванията на Наредба No 10"),
                                   settings.RespectRegulation10);
    BtnRegulationSettings = MakeButton(this, "BtnRegulationSettings", QStringLiteral("..."));
    ChkRegulationDays = MakeCheckBox(this, "ChkRegulationDays",
                                     QStringLiteral(" Допълнителни изисквания за качество"),
                                     settings.ExtraRequirementsOn);
    BtnExtraSettings = MakeButton(this, "BtnExtraSettings", QStringLiteral("..."));
    ChkTeacherRestrictions = MakeCheckBox(this, "ChkTeacherRestrictions",
                                          QStringLiteral(" Отчитат се предпочитанията на учителите"),
                                          settings.RespectTeacherPreferences);
    ChkRoomRestrictions = MakeCheckBox(this, "ChkRoomRestrictions",
                                       QStringLiteral(" Отчитат се ограниченията за кабинетите"),
                                       settings.RespectRoomRestrictions);
    ChkSubjectGroups = MakeCheckBox(this, "ChkSubjectGroups",
                                    QStringLiteral(" Отчита се несъвместимостта на предметите"),
                                    settings.RespectIncompatibleSubjects);
    ChkAutoSave = MakeCheckBox(this, "ChkAutoSave",
                               QStringLiteral(" Автоматичен запис на най-добрия вариант"),
                               settings.ClassAutoSave);
    for (QPushButton* button : {BtnRegulationSettings, BtnExtraSettings})
        button->setFixedWidth(button->fontMetrics().horizontalAdvance(QStringLiteral("...")) + 20);
    LblHoralisType = MakeNamedLabel(this, "LblHoralisType", HoralisTypeText(settings));
    QPalette maroon = LblHoralisType->palette();
    maroon.setColor(QPalette::WindowText, QColor(128, 0, 0));
    LblHoralisType->setPalette(maroon);
    CmbShow1 = MakeCombo(this, "CmbShow1",
                         {QStringLiteral("Наредба No 10 / Допълнителни изисквания"),
                          QStringLiteral("Максимален брой часове и прозорци")},
                         Remembered().show1);
    LblPercents = MakeNamedLabel(this, "LblPercents");
    LblPercents2 = MakeNamedLabel(this, "LblPercents2");

    StatusGrid = new StringGrid(this);
    StatusGrid->setObjectName(QStringLiteral("StatusGrid"));
    StatusGrid->SetColCount(kGrades + 1);
    StatusGrid->SetRowCount(kClassLetters + 1);
    StatusGrid->SetColWidth(0, kHeaderWidth);
    for (int grade = 1; grade <= kGrades; ++grade) {
        StatusGrid->SetColWidth(StatusCol(grade), kStatusColWidth);
        StatusGrid->SetCell(StatusCol(grade), 0, QString::number(grade));
    }
    for (int letter = 0; letter < kClassLetters; ++letter) {
        // The letter's single byte is decoded from cp1251 and upper-cased to form the row header.
        const char byte = static_cast<char>(LetterAt(letter));
        StatusGrid->SetCell(0, StatusRow(letter),
                            FromCp1251(std::string_view(&byte, 1)).toUpper());
    }
    // With default drawing off, every cell, headers included, is painted by PaintStatusCell
    // through the DrawCell connection below.
    StatusGrid->SetDefaultDrawing(false);
    const int statusRowHeight = StatusGrid->fontMetrics().height() + 4;
    StatusGrid->SetDefaultRowHeight(statusRowHeight);
    // The size fits every column and row with one-pixel separators. The width is 24 + 13 * 31 + 5
    // = 432, and the height is (letters + 1) * (row height + 1) + 5.
    StatusGrid->setFixedSize(kHeaderWidth + kGrades * (kStatusColWidth + 1) + 5,
                             (kClassLetters + 1) * (statusRowHeight + 1) + 5);
    // The grid is sized to show all its cells, so its scroll bars are turned off.
    StatusGrid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    StatusGrid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    connect(StatusGrid, &StringGrid::DrawCell, this, &TFTablesStatus::PaintStatusCell);
    connect(StatusGrid, &StringGrid::CellMousePress, this,
            [this](Qt::MouseButton button, Qt::KeyboardModifiers, int col, int row) {
                // Only a left-button press selects a class.
                if (button == Qt::LeftButton) StatusGridClick(col, row);
            });

    TimeTableGrid = new WeekGrid(this);
    TimeTableGrid->setObjectName(QStringLiteral("TimeTableGrid"));
    TimeTableGrid->LayOutWeek(kHeaderWidth, kDayWidth);
    // The remembered colouring and content are restored before the grid first shows a class.
    TimeTableGrid->SetColouring(static_cast<WeekGrid::Colouring>(Remembered().colours));
    TimeTableGrid->SetContent(static_cast<WeekGrid::ClassContent>(Remembered().show2));
    TimeTableGrid->SetHintWidth(kDayWidth);
    // Hints come from CellHint, which returns nothing while the optimisation runs.
    TimeTableGrid->SetHintProvider([this](int col, int row) { return CellHint(col, row); });
    // The minimum width fits every school day at kDayWidth + 1 pixels; for example, 5 days give 24
    // + 5 * 105 + 6 = 555. The minimum height fits 9 rows.
    TimeTableGrid->setMinimumSize(kHeaderWidth + WeekGrid::SchoolDays() * (kDayWidth + 1) + 6,
                                  9 * (TimeTableGrid->DefaultRowHeight() + 1) + 6);
    LblClass = MakeNamedLabel(this, "LblClass");
    QFont bold = LblClass->font();
    bold.setBold(true);
    LblClass->setFont(bold);
    CmbShow2 = MakeCombo(this, "CmbShow2",
                         {QStringLiteral("Предмети"), QStringLiteral("Учители"),
                          QStringLiteral("Кабинети")},
                         Remembered().show2);
    CmbColors = MakeCombo(this, "CmbColors",
                          {QStringLiteral("Стандартно"), QStringLiteral("По групи")},
                          Remembered().colours);
    // the day labels under the first five day columns; a sixth day gets none
    auto* dayLabels = new QHBoxLayout;
    dayLabels->setSpacing(0);
    dayLabels->addSpacing(kHeaderWidth + 3);
    for (int day = 0; day < kDayLabels; ++day) {
        LblC[day] = MakeNamedLabel(this, QStringLiteral("LblC%1").arg(day + 1).toLatin1().constData());
        // Each label takes one day column plus its separator. With zero spacing and a lead of
        // kHeaderWidth + 3, each label sits under its own day.
        LblC[day]->setFixedWidth(kDayWidth + 1);
        // Labels for days beyond the school week are hidden.
        LblC[day]->setVisible(day < WeekGrid::SchoolDays());
        QPalette red = LblC[day]->palette();
        red.setColor(QPalette::WindowText, QColor(192, 0, 0));
        LblC[day]->setPalette(red);
        dayLabels->addWidget(LblC[day]);
    }
    dayLabels->addStretch(1);

    // The combo signals are connected only after MakeCombo has set the initial indices, so
    // building the window does not run the change slots or overwrite the remembered values.
    connect(CmbShow1, &QComboBox::currentIndexChanged, this, &TFTablesStatus::CmbShow1Change);
    connect(CmbShow2, &QComboBox::currentIndexChanged, this, &TFTablesStatus::CmbShow2Change);
    connect(CmbColors, &QComboBox::currentIndexChanged, this, &TFTablesStatus::CmbColorsChange);
    connect(ChkRegulation24, &QCheckBox::clicked, this, &TFTablesStatus::ChkRegulation24Click);
    connect(ChkRegulationDays, &QCheckBox::clicked, this, &TFTablesStatus::ChkRegulationDaysClick);
    connect(BtnRegulationSettings, &QPushButton::clicked, this,
            &OptimisationWindow::BtnRegulationSettingsClick);
    connect(BtnExtraSettings, &QPushButton::clicked, this,
            &OptimisationWindow::BtnExtraSettingsClick);

    // left: the switches, the buttons, the counts and the status grid
    auto* checks = new QGridLayout;
    checks->addWidget(ChkRegulation24, 0, 0);
    checks->addWidget(BtnRegulationSettings, 0, 1);
    checks->addWidget(ChkRegulationDays, 1, 0);
    checks->addWidget(BtnExtraSettings, 1, 1);
    checks->addWidget(ChkTeacherRestrictions, 2, 0);
    checks->addWidget(ChkRoomRestrictions, 3, 0);
    checks->addWidget(ChkSubjectGroups, 4, 0);
    checks->addWidget(ChkAutoSave, 5, 0);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(BtnStartStop);
    buttons->addWidget(BtnClose);
    buttons->addStretch(1);
    auto* counts = new QGridLayout;
    counts->addWidget(new QLabel(QStringLiteral("Брой разписания, които не отговарят"), this), 0,
                      0, 1, 2);
    counts->addWidget(new QLabel(QStringLiteral("на изискванията на Наредба No 10"), this), 1, 0,
                      1, 2);
    counts->addWidget(new QLabel(QStringLiteral("Седмични"), this), 2, 0);
    counts->addWidget(LblPercents, 2, 1);
    counts->addWidget(new QLabel(QStringLiteral("Дневни"), this), 3, 0);
    counts->addWidget(LblPercents2, 3, 1);
    counts->setColumnStretch(1, 1);
    auto* left = new QVBoxLayout;
    left->addLayout(checks);
    left->addLayout(buttons);
    left->addWidget(LblHoralisType);
    left->addWidget(new QLabel(QStringLiteral("Индикация за"), this));
    left->addWidget(CmbShow1);
    left->addLayout(counts);
    left->addWidget(StatusGrid);
    left->addStretch(1);
    // right: the selected class's week
    auto* choices = new QHBoxLayout;
    choices->addWidget(LblClass, 1);
    choices->addWidget(new QLabel(QStringLiteral("Визуализация на"), this));
    choices->addWidget(CmbShow2);
    choices->addWidget(new QLabel(QStringLiteral("Оцветяване"), this));
    choices->addWidget(CmbColors);
    auto* time = new QHBoxLayout;
    time->addStretch(1);
    time->addWidget(LblTotalTime);
    time->addWidget(LblTime);
    auto* right = new QVBoxLayout;
    right->addLayout(choices);
    right->addWidget(TimeTableGrid, 1);
    right->addLayout(dayLabels);
    right->addLayout(time);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left);
    layout->addLayout(right, 1);

    // These calls set each "..." button's enabled state to match the initial switches, because a
    // switch's initial checked state does not emit clicked.
    ChkRegulation24Click();
    ChkRegulationDaysClick();
    // The run's measures are shown first, because that fills status_->cells, and the selection
    // loop below reads those cells.
    const RunMeasures measures = OpenRun();
    ShowMeasures(measures);
    // the first class by letter, then grade
    for (int letter = 0; letter < kClassLetters && selected_ == 0; ++letter)
        for (int grade = 1; grade <= kGrades && selected_ == 0; ++grade)
            if (status_->cells[grade - 1][letter].classId != 0)
                selected_ = status_->cells[grade - 1][letter].classId;
    ShowSelectedClass();
    // The window is at least 600 pixels tall.
    resize(sizeHint().width() + 20, std::max(sizeHint().height(), 600));
}

TFTablesStatus::~TFTablesStatus() = default;

void TFTablesStatus::ChkRegulation24Click() {
    BtnRegulationSettings->setEnabled(ChkRegulation24->isChecked());
}

void TFTablesStatus::ChkRegulationDaysClick() {
    BtnExtraSettings->setEnabled(ChkRegulationDays->isChecked());
}

void TFTablesStatus::CopyChecksToSettings() {
    ArrangementSettings& settings = Settings();
    // ChkRegulation24 is stored in RespectRegulation10.
    settings.RespectRegulation10 = ChkRegulation24->isChecked();
    settings.ExtraRequirementsOn = ChkRegulationDays->isChecked();
    settings.RespectTeacherPreferences = ChkTeacherRestrictions->isChecked();
    settings.RespectRoomRestrictions = ChkRoomRestrictions->isChecked();
    settings.RespectIncompatibleSubjects = ChkSubjectGroups->isChecked();
    settings.ClassAutoSave = ChkAutoSave->isChecked();
}

void TFTablesStatus::RefreshStatus() {
    // The cells and counts are recomputed for the current CmbShow1 view: index 0 shows Наредба No
    // 10 and the extra requirements, and index 1 shows the maximum hours and windows.
    ClassStatusDisplay(CmbShow1->currentIndex(), *status_);
    LblPercents->setText(FromCp1251(
        FailingCountText(status_->counts.failingClasses, status_->counts.classes)));
    LblPercents2->setText(
        FromCp1251(FailingCountText(status_->counts.failingDays, status_->counts.days)));
    for (int grade = 1; grade <= kGrades; ++grade)
        for (int letter = 0; letter < kClassLetters; ++letter)
            StatusGrid->SetCell(StatusCol(grade), StatusRow(letter),
                                FromCp1251(status_->cells[grade - 1][letter].text));
    // Cell colours are read from status_ at paint time, not from the cell text, so the viewport is
    // repainted explicitly.
    StatusGrid->viewport()->update();
}

void TFTablesStatus::ShowMeasures(const RunMeasures&) {
    // the worker is paused: the grid, the counts and the selected class from the store
    RefreshStatus();
    ShowSelectedClass();
}

void TFTablesStatus::ShowSelectedClass() {
    // If the class is not found, including when none is selected, the name, the week and the day
    // labels are cleared.
    const int row = FindClass(selected_);
    if (row < 0) {
        LblClass->clear();
        TimeTableGrid->ShowNothing();
        for (QLabel* label : LblC) label->clear();
        return;
    }
    const ClassRecord& record = Data().classes[row];
    LblClass->setText(FromCp1251(ClassDisplayName(record.grade, record.letter)));
    TimeTableGrid->ShowClass(selected_);
    const ClassTimetable* week = FindClassTimetable(selected_);
    // The class load is evaluated once and shared by every day label. Without a timetable, every
    // label is left empty.
    const RegulationRecord result = week != nullptr ? EvaluateClassLoad(*week) : RegulationRecord{};
    for (int day = 0; day < kDayLabels; ++day)
        LblC[day]->setText(week != nullptr && day < WeekGrid::SchoolDays()
                               ? FromCp1251(DayStatusText(*week, result, day))
                               : QString());
}

void TFTablesStatus::StatusGridClick(int col, int row) {
    // Header cells and clicks outside the grid are ignored. Cells are indexed by grade and letter;
    // for example, col 3, row 2 reads cells[2][1], which is grade 3 with the second letter.
    if (col < StatusCol(1) || col > StatusCol(kGrades) || row < StatusRow(0) ||
        row > StatusRow(kClassLetters - 1))
        return;
    const EntityId classId = status_->cells[col - StatusCol(1)][row - StatusRow(0)].classId;
    if (classId == 0) return; // an empty cell changes nothing
    // The selection changes with the worker paused, because ShowSelectedClass reads the timetable
    // store.
    WithWorkerPaused([this, classId] {
        selected_ = classId;
        ShowSelectedClass();
    });
}

QColor TFTablesStatus::StatusColour(int col, int row) const {
    if (col < StatusCol(1) || row < StatusRow(0) || col > StatusCol(kGrades) ||
        row > StatusRow(kClassLetters - 1))
        return {};
    const ClassStatusCell& cell = status_->cells[col - StatusCol(1)][row - StatusRow(0)];
    // Headers, out-of-range cells and uncoloured cells return an invalid colour, and
    // PaintStatusCell then uses the grid's base colour.
    return cell.coloured ? ToQColor(cell.colour) : QColor();
}

void TFTablesStatus::PaintStatusCell(QPainter* painter, int col, int row, const QRect& rect) {
    const bool header = col == 0 || row == 0;
    const QColor colour = StatusColour(col, row);
    // Header cells use the grid's fixed colour with button-text ink. Other cells use their status
    // colour, or the base colour when they have none, with black text.
    painter->fillRect(rect, header              ? StatusGrid->FixedColor()
                            : colour.isValid() ? colour
                                               : StatusGrid->palette().color(QPalette::Base));
    painter->setPen(header ? StatusGrid->palette().color(QPalette::ButtonText) : QColor(Qt::black));
    painter->drawText(rect, Qt::AlignCenter, StatusGrid->Cell(col, row));
}

void TFTablesStatus::CmbShow1Change() {
    // The choice is remembered before the refresh, so the next opening of the window starts from
    // it.
    Remembered().show1 = CmbShow1->currentIndex();
    WithWorkerPaused([this] { RefreshStatus(); });
}

void TFTablesStatus::CmbShow2Change() {
    Remembered().show2 = CmbShow2->currentIndex();
    WithWorkerPaused([this] {
        TimeTableGrid->SetContent(static_cast<WeekGrid::ClassContent>(CmbShow2->currentIndex()));
    });
}

void TFTablesStatus::CmbColorsChange() {
    Remembered().colours = CmbColors->currentIndex();
    WithWorkerPaused([this] {
        TimeTableGrid->SetColouring(static_cast<WeekGrid::Colouring>(CmbColors->currentIndex()));
    });
}

void TFTablesStatus::RunningChanged(bool running) {
    // the cell hints read the store: only while the worker stands still
    TimeTableGrid->SetHintsEnabled(!running);
}

void TFTablesStatus::AfterSettingsDialog() {
    RestartSnapshotTimer();
}

QStringList TFTablesStatus::CellHint(int col, int row) const {
    // While the run is started, no hints are given, because the store may be changing.
    if (Started()) return {};
    const ClassTimetable* week = FindClassTimetable(selected_);
    const int day = WeekGrid::DayOfColumn(col);
    const int period = WeekGrid::PeriodOfRow(row);
    // Columns and rows outside the week, such as headers, map to out-of-range days or periods and
    // give no hint.
    if (week == nullptr || day < 0 || day >= kMaxDays || period < 0 || period >= kPeriods)
        return {};
    const LessonSlot& slot = week->slots[day][period];
    const QFontMetrics metrics(TimeTableGrid->font());
    // Every day column has the same width, so the first day column's width serves for all days.
    const int width = TimeTableGrid->ColWidth(WeekGrid::ColumnOfDay(0));
    QStringList lines;
    // Each part of the slot adds up to three lines: subject, teacher and room. An empty entry adds
    // nothing.
    for (int part = 0; part < kLessonParts; ++part) {
        const EntityId subject = slot.subject[part];
        const EntityId teacher = slot.teacher[part];
        const EntityId room = slot.room[part];
        if (subject != 0) lines << FromCp1251(SubjectText(subject, false));
        const int teacherRow = FindTeacher(teacher);
        if (teacherRow >= 0) {
            // the number whole, the name shortened to what is left of the line
            const TeacherRecord& record = Data().teachers[teacherRow];
            const QString number = FieldText(record.number) + QLatin1Char(' ');
            // The room left for the name is the column width minus 8 pixels and minus the number's
            // width. For example, a 104-pixel column and a 20-pixel number leave 76 pixels.
            lines << number + FitNameToWidth(metrics, width - 8 - metrics.horizontalAdvance(number),
                                             FieldText(record.name));
        }
        if (room != 0) lines << FromCp1251(RoomText(room));
    }
    return lines;
}

} // namespace horalis
