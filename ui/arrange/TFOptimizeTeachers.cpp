/*
 * The teacher-side optimisation window shows goal check boxes and limits at the top, a per-teacher
 * statistics grid with totals on the left, and the selected teacher's week on the right. It is
 * built on OptimisationWindow in teacher mode, whose OpenRun supplies the first measures; the
 * boxes are then set from the settings as that call left them. Any step that touches settings or
 * the selection while the worker may be running goes through WithWorkerPaused. ShowMeasures
 * refreshes the grid, the totals and the week together. The two combo boxes are locked while a run
 * is active.
 */
#include "ui/arrange/TFOptimizeTeachers.h"

#include "data/ArrangementSettings.h"
#include "data/Lookups.h"
#include "data/SchoolData.h"
#include "optimise/TeacherStatistics.h"
#include "ui/arrange/ArrangeDialogKit.h"
#include "ui/base/FieldControls.h"
#include "ui/base/Text1251.h"
#include "ui/output/WeekGrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace horalis {
namespace {

constexpr int kHeaderWidth = 24;
constexpr int kDayWidth = 84;
constexpr int kNumberWidth = 30;
constexpr int kMeasureWidth = 50;
constexpr int kNameWidth = 150;
constexpr int kAllowedWindowsItems = 9; // "-", "1" .. "8"

// Every totals value gets the same minimum width of 70 pixels and its own object name.
QLabel* MakeValueLabel(QWidget* parent, const char* name) {
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setMinimumWidth(70);
    return label;
}

// A measure as the grid and the totals show it: empty (or "-" in the grid) when 0.
QString Measure(int value, const QString& zero) {
    // For example, Measure(3, "-") gives "3" and Measure(0, "-") gives "-"; the totals pass an
    // empty zero text instead.
    return value == 0 ? zero : QString::number(value);
}

} // namespace

TFOptimizeTeachers::TFOptimizeTeachers(QWidget* owner)
    : OptimisationWindow(OptimisationMode::Teacher, owner) {
    setObjectName(QStringLiteral("FOptimizeTeachers"));
    setWindowTitle(QStringLiteral(" Оптимизация на разписанието на учителите"));
    ChkTeacherRestrictions = MakeCheckBox(
        this, "ChkTeacherRestrictions", QStringLiteral(" Минимизиране на нарушените предпочитания"),
        false);
    ChkTeacherGaps = MakeCheckBox(this, "ChkTeacherGaps",
                                  QStringLiteral(" Минимизиране на броя на прозорците"), false);
    CmbGaps = new QComboBox(this);
    CmbGaps->setObjectName(QStringLiteral("CmbGaps"));
    CmbGaps->addItem(QStringLiteral("-"));
    // Each item's index equals its allowed window count, with "-" at index 0 meaning 0;
    // CopyChecksToSettings stores currentIndex directly.
    for (int i = 1; i < kAllowedWindowsItems; ++i) CmbGaps->addItem(QString::number(i));
    ChkTeacherDaysOff = MakeCheckBox(
        this, "ChkTeacherDaysOff", QStringLiteral(" Максимизиране на броя на свободните дни"), false);
    CmbMaxTeacherDayHours = new QComboBox(this);
    CmbMaxTeacherDayHours->setObjectName(QStringLiteral("CmbMaxTeacherDayHours"));
    // The item data carries the hour count, with 0 for "-" and then 4 to 9, so this combo is read
    // by its data rather than by its index.
    CmbMaxTeacherDayHours->addItem(QStringLiteral("-"), 0);
    for (int hours = 4; hours <= 9; ++hours)
        CmbMaxTeacherDayHours->addItem(QString::number(hours), hours);
    ChkRegulation10 = MakeCheckBox(this, "ChkRegulation10",
                                   QStringLiteral(" Отчитат се изискванията на Наредба No 10"),
                                   false);
    BtnRegulationSettings = MakeButton(this, "BtnRegulationSettings", QStringLiteral("..."));
    ChkExtraRequirements = MakeCheckBox(this, "ChkExtraRequirements",
                                        QStringLiteral(" Допълнителни изисквания за качество"),
                                        false);
    BtnExtraSettings = MakeButton(this, "BtnExtraSettings", QStringLiteral("..."));
    ChkAutoSave = MakeCheckBox(this, "ChkAutoSave",
                               QStringLiteral(" Автоматичен запис на най-добрия вариант"), false);
    // Both "..." buttons get a fixed width equal to the text's advance plus 20 pixels.
    for (QPushButton* button : {BtnRegulationSettings, BtnExtraSettings})
        button->setFixedWidth(button->fontMetrics().horizontalAdvance(QStringLiteral("...")) + 20);

    TeachersGrid = new StringGrid(this);
    TeachersGrid->setObjectName(QStringLiteral("TeachersGrid"));
    // There are six columns: number, name, hours over, violated preferences, windows and free
    // days. Row 0 holds the titles.
    TeachersGrid->SetColCount(6);
    TeachersGrid->SetRowCount(2);
    TeachersGrid->SetRowHighlight(true);
    const QStringList titles{QString(),
                             QStringLiteral("Име"),
                             QStringLiteral("Час.|над"),
                             QStringLiteral("Наруш.|предп."),
                             QStringLiteral("Проз."),
                             QStringLiteral("Своб.|дни")};
    for (int col = 0; col < titles.size(); ++col) TeachersGrid->SetCell(col, 0, titles[col]);
    TeachersGrid->SetColWidth(0, kNumberWidth);
    TeachersGrid->SetColWidth(1, kNameWidth);
    for (int col = 2; col < 6; ++col) TeachersGrid->SetColWidth(col, kMeasureWidth);
    // The header row is one font line taller than the default row height.
    TeachersGrid->SetRowHeight(0, TeachersGrid->DefaultRowHeight() +
                                      TeachersGrid->fontMetrics().height());
    // The minimum width is the sum of all column widths plus 30 pixels.
    TeachersGrid->setMinimumWidth(kNumberWidth + kNameWidth + 4 * kMeasureWidth + 30);
    connect(TeachersGrid, &StringGrid::SelectCell, this, &TFOptimizeTeachers::TeachersGridClick);
    // Resize events of the viewport reach eventFilter, which refits the name column to the new
    // width.
    TeachersGrid->viewport()->installEventFilter(this);

    TimeTableGrid = new WeekGrid(this);
    TimeTableGrid->setObjectName(QStringLiteral("TimeTableGrid"));
    TimeTableGrid->LayOutWeek(kHeaderWidth, kDayWidth);
    // The minimum width fits the header column plus each school day at kDayWidth and a one-pixel
    // line, plus 24 pixels.
    TimeTableGrid->setMinimumWidth(kHeaderWidth + WeekGrid::SchoolDays() * (kDayWidth + 1) + 24);
    LblTeacher = new QLabel(this);
    LblTeacher->setObjectName(QStringLiteral("LblTeacher"));
    QFont bold = LblTeacher->font();
    bold.setBold(true);
    LblTeacher->setFont(bold);
    LblExtraHoursCount = MakeValueLabel(this, "LblExtraHoursCount");
    LblTeachersRedHours = MakeValueLabel(this, "LblTeachersRedHours");
    LblTeachersGaps = MakeValueLabel(this, "LblTeachersGaps");
    LblTeachersDays = MakeValueLabel(this, "LblTeachersDays");
    LblClassGaps = MakeValueLabel(this, "LblClassGaps");
    LblPercent = MakeValueLabel(this, "LblPercent");
    LblPercent2 = MakeValueLabel(this, "LblPercent2");

    connect(ChkTeacherRestrictions, &QCheckBox::clicked, this,
            &TFOptimizeTeachers::ChkTeacherRestrictionsClick);
    connect(ChkTeacherGaps, &QCheckBox::clicked, this, &TFOptimizeTeachers::ChkTeacherGapsClick);
    connect(ChkTeacherDaysOff, &QCheckBox::clicked, this,
            &TFOptimizeTeachers::ChkTeacherDaysOffClick);
    connect(ChkRegulation10, &QCheckBox::clicked, this, &TFOptimizeTeachers::ChkRegulation10Click);
    // The extra-requirements box shares the regulation 10 handler, because that handler only
    // re-evaluates which controls are enabled.
    connect(ChkExtraRequirements, &QCheckBox::clicked, this,
            &TFOptimizeTeachers::ChkRegulation10Click);
    connect(BtnRegulationSettings, &QPushButton::clicked, this,
            &OptimisationWindow::BtnRegulationSettingsClick);
    connect(BtnExtraSettings, &QPushButton::clicked, this,
            &OptimisationWindow::BtnExtraSettingsClick);

    // layout: goals and buttons above, teachers and totals left, the week right
    auto* goals = new QGridLayout;
    goals->addWidget(ChkTeacherRestrictions, 0, 0);
    goals->addWidget(ChkTeacherGaps, 1, 0);
    goals->addWidget(new QLabel(QStringLiteral("Допустим брой прозорци"), this), 1, 1);
    goals->addWidget(CmbGaps, 1, 2);
    goals->addWidget(ChkTeacherDaysOff, 2, 0);
    goals->addWidget(new QLabel(QStringLiteral("Максимален брой часове в един ден"), this), 3, 0,
                     1, 2);
    goals->addWidget(CmbMaxTeacherDayHours, 3, 2);
    goals->addWidget(ChkRegulation10, 0, 4);
    goals->addWidget(BtnRegulationSettings, 0, 5);
    goals->addWidget(ChkExtraRequirements, 1, 4);
    goals->addWidget(BtnExtraSettings, 1, 5);
    goals->addWidget(ChkAutoSave, 2, 4);
    goals->setColumnMinimumWidth(3, 20);
    goals->setColumnStretch(6, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(BtnStartStop);
    buttons->addWidget(BtnClose);
    buttons->addStretch(1);
    buttons->addWidget(LblTotalTime);
    buttons->addWidget(LblTime);
    auto* totals = new QGridLayout;
    int line = 0;
    // Each call adds a caption and value row and advances line; the heading row below advances
    // line itself with line++.
    auto total = [&](const QString& caption, QLabel* value) {
        totals->addWidget(new QLabel(caption, this), line, 0);
        totals->addWidget(value, line, 1);
        ++line;
    };
    total(QStringLiteral("Общ брой часове над допустимия дневен брой"), LblExtraHoursCount);
    total(QStringLiteral("Общо нарушени предпочитания"), LblTeachersRedHours);
    total(QStringLiteral("Общ брой на прозорците"), LblTeachersGaps);
    total(QStringLiteral("Общ брой на свободните дни"), LblTeachersDays);
    total(QStringLiteral("Прозорци в разписанията на паралелките"), LblClassGaps);
    // The Regulation 10 heading spans both columns; the two rows after it hold the weekly and
    // daily counts.
    totals->addWidget(new QLabel(QStringLiteral("Брой разписания, които не отговарят на "
                                                "изискванията на Наредба No 10"),
                                 this),
                      line++, 0, 1, 2);
    total(QStringLiteral("Седмични"), LblPercent);
    total(QStringLiteral("Дневни"), LblPercent2);
    auto* left = new QVBoxLayout;
    left->addWidget(TeachersGrid, 1);
    left->addLayout(totals);
    auto* right = new QVBoxLayout;
    right->addWidget(LblTeacher);
    right->addWidget(TimeTableGrid, 1);
    auto* body = new QHBoxLayout;
    body->addLayout(left, 1);
    body->addLayout(right);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(goals);
    layout->addLayout(buttons);
    layout->addLayout(body, 1);

    const RunMeasures measures = OpenRun();
    // Open may have switched a goal on: the boxes show the settings as the run took them
    const ArrangementSettings& settings = Settings();
    ChkTeacherRestrictions->setChecked(settings.RespectTeacherPreferences);
    ChkTeacherGaps->setChecked(settings.MinimiseTeacherWindows);
    ChkTeacherDaysOff->setChecked(settings.MaximiseFreeDays);
    // Counts above 8 are clamped to the last item; for example, a stored value of 12 selects index
    // 8, which shows "8".
    CmbGaps->setCurrentIndex(std::min<int>(settings.AllowedTeacherWindows, kAllowedWindowsItems - 1));
    // A stored limit that is not in the list makes findData return -1, which falls back to the "-"
    // item.
    const int hoursItem = CmbMaxTeacherDayHours->findData(int(settings.MaxTeacherDailyHours));
    CmbMaxTeacherDayHours->setCurrentIndex(hoursItem < 0 ? 0 : hoursItem);
    ChkRegulation10->setChecked(settings.RespectRegulation10);
    ChkExtraRequirements->setChecked(settings.ExtraRequirementsOn);
    ChkAutoSave->setChecked(settings.AutoSaveBest);
    // Called directly so that the enabled states follow the boxes just set, since setChecked does
    // not emit clicked.
    ChkRegulation10Click();
    // Connected only after the initial index is set, so that filling the form does not trigger a
    // settings change and a recompute.
    connect(CmbMaxTeacherDayHours, &QComboBox::currentIndexChanged, this,
            &TFOptimizeTeachers::CmbMaxTeacherDayHoursChange);
    FillTeachers();
    ShowTotals(measures.teachers);
    // FillTeachers always leaves at least two rows, so the first data row is selected and
    // ShowSelectedTeacher has a row to read.
    if (TeachersGrid->RowCount() > 1) TeachersGrid->SetCurrent(1, 1);
    ShowSelectedTeacher();
    // The window is at least 900 pixels wide and 640 pixels high.
    resize(std::max(sizeHint().width(), 900), 640);
}

// Keeps at least one of the three goals on: if this box cleared the last one, window minimisation
// is checked again.
void TFOptimizeTeachers::ChkTeacherRestrictionsClick() {
    if (!ChkTeacherRestrictions->isChecked() && !ChkTeacherGaps->isChecked() &&
        !ChkTeacherDaysOff->isChecked())
        ChkTeacherGaps->setChecked(true);
}

// If this box cleared the last goal, preferences are checked instead, so the box the user just
// cleared is not switched back on.
void TFOptimizeTeachers::ChkTeacherGapsClick() {
    if (!ChkTeacherRestrictions->isChecked() && !ChkTeacherGaps->isChecked() &&
        !ChkTeacherDaysOff->isChecked())
        ChkTeacherRestrictions->setChecked(true);
}

void TFOptimizeTeachers::ChkTeacherDaysOffClick() {
    // The free-days box uses the same fallback as the windows box and re-checks preferences.
    ChkTeacherGapsClick();
}

// The extra-requirements box and both settings buttons are usable only under regulation 10. The
// extra settings button also needs the extra-requirements box checked.
void TFOptimizeTeachers::ChkRegulation10Click() {
    ChkExtraRequirements->setEnabled(ChkRegulation10->isChecked());
    BtnRegulationSettings->setEnabled(ChkRegulation10->isChecked());
    BtnExtraSettings->setEnabled(ChkRegulation10->isChecked() &&
                                 ChkExtraRequirements->isChecked());
}

// Copies the goals from the boxes into the shared settings. MaxTeacherDailyHours is not copied
// here; CmbMaxTeacherDayHoursChange sets it itself.
void TFOptimizeTeachers::CopyChecksToSettings() {
    ArrangementSettings& settings = Settings();
    settings.RespectTeacherPreferences = ChkTeacherRestrictions->isChecked();
    settings.RespectRegulation10 = ChkRegulation10->isChecked();
    settings.ExtraRequirementsOn = ChkExtraRequirements->isChecked();
    settings.MinimiseTeacherWindows = ChkTeacherGaps->isChecked();
    settings.AllowedTeacherWindows = static_cast<uint8_t>(CmbGaps->currentIndex());
    settings.MaximiseFreeDays = ChkTeacherDaysOff->isChecked();
    settings.AutoSaveBest = ChkAutoSave->isChecked();
}

void TFOptimizeTeachers::CmbMaxTeacherDayHoursChange() {
    const int hours = CmbMaxTeacherDayHours->currentData().toInt();
    // Reselecting the stored limit changes nothing and skips the recompute.
    if (hours == Settings().MaxTeacherDailyHours) return;
    // The settings are changed and the measures recomputed with the worker paused. The boxes are
    // copied too, so the measure uses the goals as they currently stand on screen.
    WithWorkerPaused([this, hours] {
        Settings().MaxTeacherDailyHours = static_cast<uint8_t>(hours);
        CopyChecksToSettings();
        ShowMeasures(OptimisationRun::MeasureNow(OptimisationMode::Teacher));
    });
}

bool TFOptimizeTeachers::eventFilter(QObject* watched, QEvent* event) {
    if (watched == TeachersGrid->viewport() && event->type() == QEvent::Resize) FitNameColumn();
    // The base class result is returned, so the resize still goes through normal handling.
    return OptimisationWindow::eventFilter(watched, event);
}

void TFOptimizeTeachers::FitNameColumn() {
    // the name takes the width the other columns leave
    int others = 0;
    // Adds each column except the name, plus one pixel of grid line each; with the default widths
    // this is 30 + 4 × 51 + 1 = 235.
    for (int col = 0; col < TeachersGrid->ColCount(); ++col)
        if (col != 1) others += TeachersGrid->ColWidth(col) + 1;
    // The name column is never narrower than 150 pixels; for example, a 500-pixel viewport gives
    // 500 − 235 − 1 = 264.
    const int width = std::max(kNameWidth, TeachersGrid->viewport()->width() - others - 1);
    // An unchanged width skips refitting all the names.
    if (width == TeachersGrid->ColWidth(1)) return;
    TeachersGrid->SetColWidth(1, width);
    // Each name is refitted from its record, found through the id stored as the row's column-0
    // object, because the cell only holds the shortened text.
    for (int row = 1; row < TeachersGrid->RowCount(); ++row) {
        const int index = FindTeacher(static_cast<EntityId>(TeachersGrid->Object(0, row)));
        if (index >= 0) TeachersGrid->SetCell(1, row, FittedName(Data().teachers[index]));
    }
}

QString TFOptimizeTeachers::FittedName(const TeacherRecord& teacher) const {
    // The text is fitted to the name column's width minus a 6-pixel margin.
    return FitNameToWidth(QFontMetrics(TeachersGrid->font()), TeachersGrid->ColWidth(1) - 6,
                          FieldText(teacher.name));
}

void TFOptimizeTeachers::FillTeachers() {
    const SchoolData& data = Data();
    // At least one data row is kept even when there are no teachers.
    TeachersGrid->SetRowCount(std::max(data.teachers.Count() + 1, 2));
    for (int i = 0; i < data.teachers.Count(); ++i) {
        const TeacherRecord& teacher = data.teachers[i];
        const EntityId id = teacher.id;
        const int row = i + 1;
        // The id stored as the cell object is how clicks, name fitting and selection find the
        // teacher.
        TeachersGrid->SetObject(0, row, id);
        TeachersGrid->SetCell(0, row, FieldText(teacher.number));
        TeachersGrid->SetCell(1, row, FittedName(teacher));
        // The statistics are computed afresh for each teacher from its id on every fill.
        const TeacherStatistics statistics(id);
        const QString zero = QStringLiteral("-");
        TeachersGrid->SetCell(2, row, Measure(statistics.hoursOver, zero));
        TeachersGrid->SetCell(3, row, Measure(statistics.violatedPreferences, zero));
        TeachersGrid->SetCell(4, row, Measure(statistics.windows, zero));
        TeachersGrid->SetCell(5, row, Measure(statistics.freeDays, zero));
    }
}

void TFOptimizeTeachers::ShowTotals(const TeacherTotals& totals) {
    LblExtraHoursCount->setText(Measure(totals.hoursOver, {}));
    LblTeachersRedHours->setText(Measure(totals.violatedPreferences, {}));
    QString windows = Measure(totals.windows, {});
    // The average number of windows per teacher is appended to two decimals; for example, 15
    // windows over 6 teachers shows "15  (2.50)". It is skipped for zero windows or zero teachers,
    // which also avoids dividing by zero.
    if (totals.windows != 0 && totals.teachers > 0)
        windows += QStringLiteral("  (%1)").arg(
            QString::asprintf("%.2f", double(totals.windows) / totals.teachers));
    LblTeachersGaps->setText(windows);
    LblTeachersDays->setText(Measure(totals.freeDays, {}));
    LblClassGaps->setText(QString::number(totals.classWindows)); // 0 is the goal, so it shows
    // Shown as failing out of all; for example, "3 от 20".
    LblPercent->setText(QStringLiteral("%1 от %2").arg(totals.failingClasses).arg(totals.classes));
    LblPercent2->setText(QStringLiteral("%1 от %2").arg(totals.failingDays).arg(totals.days));
}

void TFOptimizeTeachers::ShowMeasures(const RunMeasures& measures) {
    FillTeachers();
    ShowTotals(measures.teachers);
    ShowSelectedTeacher();
}

void TFOptimizeTeachers::TeachersGridClick(int, int row) {
    const EntityId teacher = static_cast<EntityId>(TeachersGrid->Object(0, row));
    // Clicking the teacher who is already selected and shown does nothing.
    if (teacher == selected_ && TimeTableGrid->ShownTeacher() == teacher) return;
    WithWorkerPaused([this, teacher] {
        selected_ = teacher;
        ShowSelectedTeacher();
    });
}

void TFOptimizeTeachers::ShowSelectedTeacher() {
    // selected_ is always re-read from the grid's current row, overriding any value the caller
    // set.
    selected_ = static_cast<EntityId>(TeachersGrid->Object(0, TeachersGrid->Row()));
    // An id of 0 means the row holds no teacher, so the label is cleared and the week is blanked.
    if (selected_ == 0) {
        LblTeacher->clear();
        TimeTableGrid->ShowNothing();
        return;
    }
    const int index = FindTeacher(selected_);
    // An id that is not found in the data shows an empty name, while the week is still requested
    // for that id.
    LblTeacher->setText(index >= 0 ? FieldText(Data().teachers[index].name) : QString());
    TimeTableGrid->ShowTeacher(selected_);
}

// Only the two combo boxes are locked during a run; the goal check boxes remain enabled.
void TFOptimizeTeachers::RunningChanged(bool running) {
    CmbGaps->setEnabled(!running);
    CmbMaxTeacherDayHours->setEnabled(!running);
}

} // namespace horalis
