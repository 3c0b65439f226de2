/*
 * Edits one class and its study plan in a three-page dialog that works on a private ClassEdit
 * copy: the class record, its hours rows and its hour-block rows. StoredClassEdit gathers these
 * from Data(), EditClass runs the dialog and copies the edit back only on OK, and StoreClassEdit
 * writes the record and then replaces the class's hours and blocks under its key. Inside the
 * dialog, edit_.hours is the working state: grid edits, subject choice, copying and grouping
 * change it and then call FillHours, which redraws the plan grid, the totals and the requirement
 * lines. BtnOkClick checks the fields in a fixed order, rereads every cell and requirement, and
 * only then fills the record and accepts.
 */
#include "ui/data/TFClass.h"

#include "data/DataWrites.h"
#include "data/ArrangementSettings.h"
#include "data/ClassHours.h"
#include "data/ClassHoursEdit.h"
#include "data/ClassLetters.h"
#include "data/Classes.h"
#include "data/ConfigFiles.h"
#include "data/Lookups.h"
#include "data/SchoolData.h"
#include "regulation/ClassLoad.h"
#include "sample/SampleTimetable.h"
#include "ui/base/FieldControls.h"
#include "ui/base/MessageBox.h"
#include "ui/base/ModalDialog.h"
#include "ui/base/StringGrid.h"
#include "ui/base/Text1251.h"
#include "ui/data/DialogParts.h"
#include "ui/editors/TFHours.h"
#include "util/ValueTypes.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace horalis {
namespace {

// A function-local function object, by default RegroupClassHours. SetGroupingDialog replaces it
// for every later Apply, and BtnApplyClick does nothing while it is empty.
GroupingDialog& Grouping() {
    static GroupingDialog dialog = [](std::vector<ClassHoursRecord>& rows, int current,
                                      QWidget* owner) {
        return RegroupClassHours(rows, current, owner);
    };
    return dialog;
}

// The live cell check allows up to kMaxHours in all three number columns; kMaxGroupCount is
// applied only when OK rereads the cells.
constexpr int kMaxHours = 40;
constexpr int kMaxGroupCount = 6;

struct LayoutItem {
    int value;
    const char* text;
};
// The value is both the combo's item data and the stored layout. Value 9 is the free layout whose
// blocks are typed, and the values 6 to 8 have no item.
constexpr LayoutItem kLayouts[] = {
    {0, "Равномерно разпределени"}, {1, "Поне един блок от два часа"},
    {2, "Блокове от по два часа"},  {3, "Веднъж седмично"},
    {4, "Два пъти седмично"},       {5, "Три пъти седмично"},
    {9, "Нещо друго"},
};
// The index is the stored roomKind.
const char* const kRoomKinds[] = {"Няма", "Класната стая", "Специализиран кабинет"};
const char* const kDayNames[] = {"Понеделник", "Вторник", "Сряда", "Четвъртък", "Петък", "Събота"};

// Clamped so that kDayNames is indexed only within its six entries.
int Days() {
    return std::clamp<int>(School().daysPerWeek, 1, 6);
}

void ShowError(QWidget* owner, const QStringList& lines) {
    ShowMessage(MessageKind::Error, lines, {}, owner);
}

// Zero and an empty cell look the same, and the cell checks read an empty cell back as 0.
QString NumberOrEmpty(int value) {
    return value == 0 ? QString() : QString::number(value);
}

QString SubjectName(EntityId subject) {
    const int at = FindSubject(subject);
    return at < 0 ? QString() : FieldText(Data().subjects[at].name);
}

// The 190 pixels are shared among the non-zero teacher slots, so two teachers get 95 each. An id
// that no teacher has is skipped but still counts in the share.
QString TeacherNames(const ClassHoursRecord& row, const QFontMetrics& metrics) {
    QStringList names;
    int count = 0;
    for (EntityId teacher : row.teachers)
        if (teacher != 0) ++count;
    for (EntityId teacher : row.teachers) {
        if (teacher == 0) continue;
        const int at = FindTeacher(teacher);
        if (at < 0) continue;
        names << FitNameToWidth(metrics, 190 / std::max(count, 1), FieldText(Data().teachers[at].name));
    }
    return names.join(QStringLiteral(", "));
}

// Only the item text changes with Roman grades; the item data keeps the number.
QString GradeText(int grade) {
    return Lists().romanGrades ? QString::fromLatin1(RomanGrade(grade)) : QString::number(grade);
}

} // namespace

void SetGroupingDialog(GroupingDialog dialog) {
    Grouping() = std::move(dialog);
}

// Hours and block rows are matched on the class id and taken in the order of Data().
ClassEdit StoredClassEdit(const ClassRecord& record) {
    ClassEdit edit;
    edit.record = record;
    for (const ClassHoursRecord& row : Data().classHours)
        if (row.classId == record.id) edit.hours.push_back(row);
    for (const HourBlockRecord& row : Data().hourBlocks)
        if (row.classId == record.id) edit.blocks.push_back(row);
    return edit;
}

// edit comes by value, so rekeying its rows leaves the caller's copy alone. A failed add or update
// returns 0 before any hours or blocks are written. On update the id is rebuilt from the grade and
// letter, which OK may have changed, and the rows are stored under that key.
EntityId StoreClassEdit(ClassEdit edit, bool isNew, WriteResult& written) {
    DataWrites writes; // the record's own file is written by the add or update
    EntityId id = 0;
    if (isNew) {
        id = AddClass(edit.record);
        if (id == 0) return 0;
    } else {
        if (UpdateClass(edit.record) == UpdateResult::Failed) return 0;
        id = ClassKey(edit.record.grade, edit.record.letter);
    }
    for (ClassHoursRecord& row : edit.hours) row.classId = id;
    for (HourBlockRecord& row : edit.blocks) row.classId = id;
    written &= ReplaceClassHours(id, edit.hours);
    written &= ReplaceClassBlocks(id, edit.blocks);
    written &= writes.Result();
    return id;
}

TFClass::TFClass(const ClassEdit& edit, QWidget* owner) : QDialog(owner), edit_(edit) {
    setObjectName(QStringLiteral("FClass"));
    setWindowTitle(QStringLiteral(" Паралелка"));
    PageControl = new QTabWidget(this);
    PageControl->setObjectName(QStringLiteral("PageControl"));

    // Page 1: the class and its study plan.
    auto* page1 = new QWidget;
    auto combo = [&](const char* name, bool editable) {
        auto* box = new QComboBox(page1);
        box->setObjectName(QString::fromLatin1(name));
        box->setEditable(editable);
        return box;
    };
    CmbCourse = combo("CmbCourse", true);
    CmbCourse->lineEdit()->setMaxLength(2);
    CmbCourse->setMaxVisibleItems(13);
    // Items run from the school's first grade to its last, both clamped to 1..kGrades, with the
    // grade number as item data.
    for (int grade = std::clamp<int>(School().firstGrade, 1, kGrades);
         grade <= std::clamp<int>(School().lastGrade, 1, kGrades); ++grade)
        CmbCourse->addItem(GradeText(grade), grade);
    CmbLetter = combo("CmbLetter", true);
    CmbLetter->lineEdit()->setMaxLength(1);
    // Only the letters the class grid can hold (а..р) are offered.
    for (int position = 0; position < std::min<int>(School().maxParallel, kClassLetters); ++position)
        CmbLetter->addItem(FromCp1251(std::string(1, static_cast<char>(LetterAt(position)))));
    EditName = new QLineEdit(page1);
    EditName->setObjectName(QStringLiteral("EditName"));
    EditName->setMaxLength(8);
    CmbAfternoon = combo("CmbAfternoon", false);
    CmbAfternoon->addItems({QStringLiteral("Сутрин"), QStringLiteral("Следобед")});
    CmbRoom = combo("CmbRoom", true);
    CmbRoom->lineEdit()->setMaxLength(4);
    // The "-" item, with id 0, stands for no home room.
    CmbRoom->addItem(QStringLiteral("-"), 0);
    std::vector<std::pair<QString, EntityId>> rooms;
    for (const RoomRecord& row : Data().rooms) rooms.push_back({FieldText(row.number), row.id});
    // Pairs sort by room number text, then by id, so the order is textual: "10" comes before "9".
    std::sort(rooms.begin(), rooms.end());
    for (const auto& [number, id] : rooms) CmbRoom->addItem(number, id);
    ChkZeroHours = new QCheckBox(QStringLiteral(" Разрешени са нулеви часове"), page1);
    ChkZeroHours->setObjectName(QStringLiteral("ChkZeroHours"));
    ChkEmptyHours = new QCheckBox(QStringLiteral(" Разрешени са свободни първи часове"), page1);
    ChkEmptyHours->setObjectName(QStringLiteral("ChkEmptyHours"));
    Grid = new StringGrid(page1);
    Grid->setObjectName(QStringLiteral("Grid"));
    // Column 0 holds the block and column 1 the subject, both fixed. Columns 2 and 3 hold the term
    // hours and column 4 the groups, all editable up to 31 characters. Column 5 holds the
    // teachers.
    Grid->SetColCount(6);
    Grid->SetFixedCols(2);
    Grid->SetEditable(true);
    for (int col = 2; col <= 4; ++col) {
        StringGrid::ColumnRule rule;
        rule.maxLength = 31;
        Grid->SetColumnRule(col, rule);
    }
    Grid->SetColumnRule(5, StringGrid::ColumnRule{false, 0, {}});
    LblSum = new QLabel(QStringLiteral("Общо"), page1);
    LblSum->setObjectName(QStringLiteral("LblSum"));
    LblSum1 = new QLabel(page1);
    LblSum1->setObjectName(QStringLiteral("LblSum1"));
    LblSum2 = new QLabel(page1);
    LblSum2->setObjectName(QStringLiteral("LblSum2"));
    for (QLabel* label : {LblSum1, LblSum2}) {
        QFont bold = label->font();
        bold.setBold(true);
        label->setFont(bold);
    }
    auto button = [&](const char* name, const QString& text) {
        auto* b = new QPushButton(text, page1);
        b->setObjectName(QString::fromLatin1(name));
        return b;
    };
    BtnCopy = button("BtnCopy", QStringLiteral("Копиране от..."));
    BtnSubjects = button("BtnSubjects", QStringLiteral("Предмети..."));
    BtnApply = button("BtnApply", QStringLiteral("Групиране..."));

    auto* fields = new QGridLayout;
    auto label = [&](const QString& text, QWidget* buddy, int row, int col) {
        auto* l = new QLabel(text, page1);
        l->setBuddy(buddy);
        fields->addWidget(l, row, col);
        fields->addWidget(buddy, row, col + 1);
    };
    label(QStringLiteral("Клас"), CmbCourse, 0, 0);
    label(QStringLiteral("Буква"), CmbLetter, 0, 2);
    label(QStringLiteral("Символ"), EditName, 0, 4);
    label(QStringLiteral("Учи"), CmbAfternoon, 1, 0);
    label(QStringLiteral("Класна стая"), CmbRoom, 1, 2);
    fields->addWidget(ChkZeroHours, 2, 0, 1, 3);
    fields->addWidget(ChkEmptyHours, 2, 3, 1, 3);
    auto* sums = new QHBoxLayout;
    sums->addWidget(LblSum);
    sums->addWidget(LblSum1);
    sums->addWidget(LblSum2);
    sums->addStretch(1);
    sums->addWidget(BtnCopy);
    sums->addWidget(BtnSubjects);
    sums->addWidget(BtnApply);
    auto* page1Layout = new QVBoxLayout(page1);
    page1Layout->addLayout(fields);
    page1Layout->addWidget(new QLabel(QStringLiteral("Учебен план на паралелката"), page1));
    page1Layout->addWidget(Grid, 1);
    page1Layout->addLayout(sums);
    PageControl->addTab(page1, QStringLiteral(" Паралелка, учебен план "));

    // Page 2: one requirement line per subject.
    auto* page2 = new QWidget;
    ScrollBox = new QScrollArea(page2);
    ScrollBox->setObjectName(QStringLiteral("ScrollBox"));
    ScrollBox->setWidgetResizable(true);
    auto* lines = new QWidget;
    auto* linesLayout = new QGridLayout(lines);
    linesLayout->setVerticalSpacing(3);
    linesLayout->addWidget(new QLabel(QStringLiteral("Как се провеждат часовете"), lines), 0, 1);
    linesLayout->addWidget(new QLabel(QStringLiteral("Кабинет (стая)"), lines), 0, 3);
    // One line per stored subject is made here once and reused afterwards. AssignRequirements
    // fills the first lines with the plan's subjects and hides the rest, so no line is built or
    // destroyed later.
    for (int i = 0; i < Data().subjects.Count(); ++i) {
        RequirementRow line;
        const QString suffix = QString::number(i + 1);
        line.label = new QLabel(lines);
        line.label->setFixedWidth(134);
        line.label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        line.layout = new QComboBox(lines);
        // Object names count from 1, so the first line's combo is CmbLayout1.
        line.layout->setObjectName(QStringLiteral("CmbLayout") + suffix);
        line.layout->setFixedWidth(236); // the stated 196 pixels clip the texts in this font
        for (const LayoutItem& item : kLayouts)
            line.layout->addItem(QString::fromUtf8(item.text), item.value);
        line.blocks = new QLineEdit(lines);
        line.blocks->setObjectName(QStringLiteral("EditBlocks") + suffix);
        line.blocks->setFixedWidth(120);
        line.room = new QComboBox(lines);
        line.room->setObjectName(QStringLiteral("CmbRoomKind") + suffix);
        line.room->setFixedWidth(206);
        for (const char* text : kRoomKinds) line.room->addItem(QString::fromUtf8(text));
        linesLayout->addWidget(line.label, i + 1, 0);
        linesLayout->addWidget(line.layout, i + 1, 1);
        linesLayout->addWidget(line.blocks, i + 1, 2);
        linesLayout->addWidget(line.room, i + 1, 3);
        Requirements.push_back(line);
        // The line's index is captured, so LayoutChanged finds the line the combo belongs to.
        connect(line.layout, &QComboBox::currentIndexChanged, this, [this, i] { LayoutChanged(i); });
    }
    // The stretch row below the last line keeps the lines at the top.
    linesLayout->setRowStretch(Data().subjects.Count() + 1, 1);
    linesLayout->setColumnStretch(4, 1);
    ScrollBox->setWidget(lines);
    auto* page2Layout = new QVBoxLayout(page2);
    page2Layout->addWidget(ScrollBox);
    PageControl->addTab(page2, QStringLiteral(" Изисквания към предметите "));

    // Page 3: the sample week.
    auto* page3 = new QWidget;
    TimeTableGrid = new StringGrid(page3);
    TimeTableGrid->setObjectName(QStringLiteral("TimeTableGrid"));
    // One column per school day and one row per period, each plus a header.
    TimeTableGrid->SetColCount(Days() + 1);
    TimeTableGrid->SetRowCount(kPeriods + 1);
    TimeTableGrid->SetDefaultColWidth(104);
    TimeTableGrid->SetColWidth(0, 28);
    TimeTableGrid->setMinimumWidth(28 + 104 * Days() + 24);
    for (int day = 0; day < Days(); ++day)
        TimeTableGrid->SetCell(day + 1, 0, QString::fromUtf8(kDayNames[day]));
    for (int period = 0; period < kPeriods; ++period)
        TimeTableGrid->SetCell(0, period + 1, QString::number(period + 1));
    connect(TimeTableGrid, &StringGrid::DrawCell, this,
            [this](QPainter* painter, int col, int row, const QRect& rect) {
                // Header cells get none of this painting. Every other cell is filled green for an
                // easy subject, yellow for a difficult one and the base colour otherwise, and then
                // gets its text.
                if (col < 1 || row < 1) return;
                const QColor background = TimeTableGrid->Object(col, row) == SubjectEasy
                                              ? QColor(96, 255, 96)
                                          : TimeTableGrid->Object(col, row) == SubjectDifficult
                                              ? QColor(255, 255, 96)
                                              : palette().color(QPalette::Base);
                painter->fillRect(rect, background);
                TimeTableGrid->DrawCellText(*painter, row, rect, TimeTableGrid->Cell(col, row),
                                            Qt::AlignLeft, palette().color(QPalette::Text));
            });
    auto counter = [&](const char* name) {
        auto* l = new QLabel(page3);
        l->setObjectName(QString::fromLatin1(name));
        l->setMinimumWidth(30);
        return l;
    };
    LblHourCount1 = counter("LblHourCount1");
    LblBlockCount1 = counter("LblBlockCount1");
    LblHourCount2 = counter("LblHourCount2");
    LblBlockCount2 = counter("LblBlockCount2");
    LblHourCount3 = counter("LblHourCount3");
    LblBlockCount3 = counter("LblBlockCount3");
    LblVerdict = new QLabel(page3);
    LblVerdict->setObjectName(QStringLiteral("LblVerdict"));
    auto* counts = new QGridLayout;
    counts->addWidget(new QLabel(QStringLiteral("Брой часове"), page3), 0, 1);
    counts->addWidget(new QLabel(QStringLiteral("Брой блокове"), page3), 0, 2);
    const char* const kinds[] = {"Леки предмети", "Трудни предмети", "Други предмети"};
    QLabel* const hours[] = {LblHourCount1, LblHourCount2, LblHourCount3};
    QLabel* const runs[] = {LblBlockCount1, LblBlockCount2, LblBlockCount3};
    // Row k + 1 of the counts table holds the hours and blocks of the k-th kind: easy, difficult,
    // other.
    for (int k = 0; k < 3; ++k) {
        counts->addWidget(new QLabel(QString::fromUtf8(kinds[k]), page3), k + 1, 0);
        counts->addWidget(hours[k], k + 1, 1);
        counts->addWidget(runs[k], k + 1, 2);
    }
    counts->addWidget(LblVerdict, 4, 0, 1, 3);
    counts->setRowStretch(5, 1);
    auto* page3Layout = new QHBoxLayout(page3);
    page3Layout->addWidget(TimeTableGrid, 1);
    page3Layout->addLayout(counts);
    PageControl->addTab(page3, QStringLiteral(" Примерно разписание "));

    BtnOk = new QPushButton(QStringLiteral("OK"), this);
    BtnOk->setObjectName(QStringLiteral("BtnOk"));
    BtnOk->setDefault(true);
    BtnCancel = new QPushButton(QStringLiteral("Отказ"), this);
    BtnCancel->setObjectName(QStringLiteral("BtnCancel"));
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(BtnOk);
    buttons->addWidget(BtnCancel);
    buttons->addStretch(1);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(PageControl, 1);
    layout->addLayout(buttons);
    resize(1000, 600);

    // Opening.
    EditName->setText(FieldText(edit_.record.symbol));
    CmbCourse->setCurrentIndex(CmbCourse->findData(static_cast<int>(edit_.record.grade)));
    // A grade with no item, such as one outside the school's range, is shown as its number in the
    // edit text.
    if (CmbCourse->currentIndex() < 0) CmbCourse->setEditText(QString::number(edit_.record.grade));
    CmbLetter->setEditText(FromCp1251(std::string(1, static_cast<char>(edit_.record.letter))));
    CmbAfternoon->setCurrentIndex(edit_.record.shift ? 1 : 0);
    const int room = CmbRoom->findData(static_cast<int>(edit_.record.homeRoom));
    // An unknown home room falls back to the "-" item.
    CmbRoom->setCurrentIndex(room < 0 ? 0 : room);
    ChkZeroHours->setChecked(edit_.record.zeroHoursAllowed != 0);
    ChkEmptyHours->setChecked(edit_.record.freeFirstHoursAllowed != 0);
    FillHours();
    // Column 2, row 1 is the first term-hours cell of the first subject.
    Grid->SetCurrent(2, 1);

    // These are connected only after the opening values are set. Otherwise setting the letter
    // would run GradeOrLetterChanged, which rewrites the stored symbol just put into EditName.
    connect(CmbCourse, &QComboBox::editTextChanged, this, &TFClass::GradeOrLetterChanged);
    connect(CmbLetter, &QComboBox::editTextChanged, this, &TFClass::GradeOrLetterChanged);
    // The row's index in edit_.hours is its grid row less the fixed rows. Empty text stores 0, and
    // a number from 0 to kMaxHours goes into the column's field; totals and requirement lines then
    // follow it. Anything else beeps. For example, "12345" (over four characters) is replaced by
    // FillHours redrawing the stored values, while "abc" stays in the cell for ReadHoursCells to
    // refuse at OK.
    connect(Grid, &StringGrid::CellEdited, this, [this](int col, int row, const QString& text) {
        const int index = row - Grid->FixedRows();
        if (index < 0 || index >= static_cast<int>(edit_.hours.size())) return;
        bool isNumber = false;
        const int value = text.trimmed().toInt(&isNumber);
        if (text.trimmed().isEmpty() || (isNumber && value >= 0 && value <= kMaxHours)) {
            ClassHoursRecord& r = edit_.hours[static_cast<size_t>(index)];
            // In this branch isNumber is false only for empty text, which stores 0.
            const auto stored = static_cast<uint8_t>(isNumber ? value : 0);
            if (col == 2) r.term1Hours = stored;
            if (col == 3) r.term2Hours = stored;
            if (col == 4) r.groups = stored;
            ShowTotals();
            AssignRequirements();
            return;
        }
        QApplication::beep();
        // A long text goes back to the stored value; a short one stays for OK to refuse.
        if (text.trimmed().size() > 4) FillHours();
    });
    connect(PageControl, &QTabWidget::currentChanged, this, [this](int page) {
        // The sample week is rebuilt each time its tab, index 2, is shown, so it follows the
        // latest plan.
        if (page == 2) ShowSampleWeek();
    });
    connect(BtnSubjects, &QPushButton::clicked, this, &TFClass::BtnSubjectsClick);
    connect(BtnCopy, &QPushButton::clicked, this, &TFClass::BtnCopyClick);
    connect(BtnApply, &QPushButton::clicked, this, &TFClass::BtnApplyClick);
    connect(BtnOk, &QPushButton::clicked, this, &TFClass::BtnOkClick);
    connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Term 2's hours are used only when CurrentTerm() is 2; any other value gives term 1's.
int TFClass::CurrentTermHours(const ClassHoursRecord& row) const {
    return CurrentTerm() == 2 ? row.term2Hours : row.term1Hours;
}

void TFClass::FillHours() {
    // At least two rows, so a header and one body row remain even with an empty plan.
    Grid->SetRowCount(std::max<int>(2, static_cast<int>(edit_.hours.size()) + 1));
    Grid->ClearCells();
    const QStringList headers = {QStringLiteral("Блок"),  QStringLiteral("Предмет"),
                                 QStringLiteral("1 ср."), QStringLiteral("2 ср."),
                                 QStringLiteral("Групи"), QStringLiteral("Учител")};
    for (int col = 0; col < headers.size(); ++col) Grid->SetCell(col, 0, headers[col]);
    const QFontMetrics metrics(Grid->font());
    for (size_t i = 0; i < edit_.hours.size(); ++i) {
        const ClassHoursRecord& r = edit_.hours[i];
        const int row = static_cast<int>(i) + 1;
        // The block number is shown only on the first row of a run: blocks 0, 3, 3, 4 show "",
        // "3", "", "4".
        const bool runStart = i == 0 || edit_.hours[i - 1].block != r.block;
        Grid->SetCell(0, row, runStart && r.block != 0 ? QString::number(r.block) : QString());
        Grid->SetCell(1, row, SubjectName(r.subject));
        Grid->SetCell(2, row, NumberOrEmpty(r.term1Hours));
        Grid->SetCell(3, row, NumberOrEmpty(r.term2Hours));
        Grid->SetCell(4, row, NumberOrEmpty(r.groups));
        Grid->SetCell(5, row, TeacherNames(r, metrics));
    }
    Grid->FitColumnWidths(10);
    // Fitting may narrow the teacher column, but it keeps at least 200 pixels for the names that
    // TeacherNames fits into 190.
    Grid->SetColWidth(5, std::max(Grid->ColWidth(5), 200));
    // Every change of edit_.hours ends here, so the totals and requirement lines follow each
    // redraw.
    ShowTotals();
    AssignRequirements();
}

void TFClass::ShowTotals() {
    const TermTotals totals = WorkingTotals(edit_.hours);
    LblSum1->setText(NumberOrEmpty(totals.term1));
    LblSum2->setText(NumberOrEmpty(totals.term2));
}

// Each hours row with a known subject takes the next requirement line, in the order of
// edit_.hours. Rows whose subject is no longer stored, or rows beyond the number of lines, get
// none.
void TFClass::AssignRequirements() {
    size_t next = 0;
    for (const ClassHoursRecord& r : edit_.hours) {
        if (FindSubject(r.subject) < 0 || next >= Requirements.size()) continue;
        RequirementRow& line = Requirements[next++];
        line.subject = r.subject;
        line.label->setText(SubjectName(r.subject));
        // Signals are blocked so that setting the index does not call LayoutChanged while the
        // lines are half filled. LayoutChanged is instead called once per filled line at the end.
        QSignalBlocker block(line.layout);
        const int layout = line.layout->findData(static_cast<int>(r.layout));
        // A stored layout with no item shows the first item, value 0.
        line.layout->setCurrentIndex(layout < 0 ? 0 : layout);
        // A roomKind above 2 shows the last kind.
        line.room->setCurrentIndex(std::min<int>(r.roomKind, 2));
        for (QWidget* w : {static_cast<QWidget*>(line.label), static_cast<QWidget*>(line.layout),
                           static_cast<QWidget*>(line.blocks), static_cast<QWidget*>(line.room)})
            w->setVisible(true);
    }
    for (size_t i = next; i < Requirements.size(); ++i) {
        RequirementRow& line = Requirements[i];
        // Subject 0 makes LayoutChanged ignore the hidden line.
        line.subject = 0;
        line.label->clear();
        line.blocks->clear();
        for (QWidget* w : {static_cast<QWidget*>(line.label), static_cast<QWidget*>(line.layout),
                           static_cast<QWidget*>(line.blocks), static_cast<QWidget*>(line.room)})
            w->setVisible(false);
    }
    for (size_t i = 0; i < next; ++i) LayoutChanged(static_cast<int>(i));
}

// Writes the combo's value into the first hours row of the line's subject. For 9, the blocks field
// is enabled and opens with the text of the subject's stored blocks, the last match winning. For
// any other value the field is disabled and shows text made by LayoutText from the current term's
// hours, the days per week and the layout.
void TFClass::LayoutChanged(int index) {
    RequirementRow& line = Requirements[static_cast<size_t>(index)];
    if (line.subject == 0) return;
    const int value = line.layout->currentData().toInt();
    for (ClassHoursRecord& r : edit_.hours) {
        if (r.subject != line.subject) continue;
        r.layout = static_cast<uint8_t>(value);
        if (value == 9) {
            line.blocks->setEnabled(true);
            QString text;
            for (const HourBlockRecord& b : edit_.blocks)
                if (b.subject == line.subject) text = FromCp1251(HourBlocksText(b));
            line.blocks->setText(text);
        } else {
            line.blocks->setEnabled(false);
            line.blocks->setText(
                FromCp1251(LayoutText(CurrentTermHours(r), Settings().DaysPerWeek, value)));
        }
        return;
    }
}

// A typed number is taken unless the text exactly matches an item, whose data then wins, so a
// Roman item text gives its grade. A grade outside 1..kGrades keeps the old grade, and the letter
// is the first character's byte. The symbol is regenerated on each change, replacing one typed by
// hand.
void TFClass::GradeOrLetterChanged() {
    bool isNumber = false;
    const int typed = CmbCourse->currentText().trimmed().toInt(&isNumber);
    int grade = isNumber ? typed : 0;
    const int item = CmbCourse->findText(CmbCourse->currentText().trimmed(), Qt::MatchExactly);
    if (item >= 0) grade = CmbCourse->itemData(item).toInt();
    if (grade >= 1 && grade <= kGrades) edit_.record.grade = static_cast<uint8_t>(grade);
    const std::string letter = ToCp1251(CmbLetter->currentText().left(1));
    if (!letter.empty()) edit_.record.letter = static_cast<uint8_t>(letter[0]);
    EditName->setText(FromCp1251(ClassDisplayName(edit_.record.grade, edit_.record.letter)));
    FillHours();
}

void TFClass::BtnSubjectsClick() {
    // The plan's current subjects start ticked.
    std::vector<EntityId> chosen;
    for (const ClassHoursRecord& r : edit_.hours) chosen.push_back(r.subject);
    TFSelectSubjects dialog(chosen, this);
    // A cancelled selection leaves the plan as it was.
    if (ExecDialog(dialog) != QDialog::Accepted) return;
    ChooseSubjects(edit_.hours, edit_.record.id, CheckedIds(dialog.ChkListSubjects));
    FillHours();
    Grid->SetCurrent(2, 1);
}

void TFClass::BtnCopyClick() {
    // Offers the other classes of the same grade.
    TFCopyClassHours dialog(edit_.record.grade, edit_.record.id, this);
    if (ExecDialog(dialog) != QDialog::Accepted) return;
    const EntityId from = dialog.Chosen();
    if (from == 0) return;
    // The whole plan is replaced by the chosen class's hours, rekeyed to this class's id;
    // edit_.blocks is left as it is.
    edit_.hours.clear();
    for (ClassHoursRecord r : Data().classHours) {
        if (r.classId != from) continue;
        r.classId = edit_.record.id;
        edit_.hours.push_back(r);
    }
    SortWorkingHours(edit_.hours);
    FillHours();
    Grid->SetCurrent(2, 1);
}

void TFClass::BtnApplyClick() {
    // Grouping works on the hours row under the grid's current cell. A header row, an empty plan
    // or a missing grouping function does nothing.
    const int index = Grid->Row() - Grid->FixedRows();
    if (index < 0 || index >= static_cast<int>(edit_.hours.size()) || !Grouping()) return;
    // A false return ends here, with no renumbering or redrawing.
    if (!Grouping()(edit_.hours, index, this)) return;
    RenumberBlocks(edit_.hours);
    SortWorkingHours(edit_.hours);
    FillHours();
}

// Builds a sample timetable from the working hours, evaluates its load and shows both. A grade
// outside 1..kGrades leaves the page as it was.
void TFClass::ShowSampleWeek() {
    const int grade = edit_.record.grade;
    if (grade < 1 || grade > kGrades) return;
    ClassTimetable sample{};
    sample.classId = SampleClassId(grade);
    BuildSampleWeek(sample, edit_.hours.data(), static_cast<int>(edit_.hours.size()));
    const RegulationRecord result = EvaluateClassLoad(sample);
    for (int day = 0; day < Days(); ++day) {
        for (int period = 0; period < kPeriods; ++period) {
            const EntityId subject = SampleSubjectAt(sample, day, period);
            const uint8_t kind = SubjectKindOf(subject);
            TimeTableGrid->SetCell(day + 1, period + 1, SubjectName(subject));
            // The Object tag is what the DrawCell handler colours by. Easy is tested first, so a
            // subject with both bits shows as easy.
            TimeTableGrid->SetObject(day + 1, period + 1,
                                     kind & SubjectEasy        ? SubjectEasy
                                     : kind & SubjectDifficult ? SubjectDifficult
                                                               : 0);
        }
    }
    LblHourCount1->setText(NumberOrEmpty(result.easyLessonsTotal));
    LblBlockCount1->setText(NumberOrEmpty(result.easyRunsTotal));
    LblHourCount2->setText(NumberOrEmpty(result.difficultLessonsTotal));
    LblBlockCount2->setText(NumberOrEmpty(result.difficultRunsTotal));
    LblHourCount3->setText(NumberOrEmpty(result.otherLessonsTotal));
    LblBlockCount3->setText(NumberOrEmpty(result.otherRunsTotal));
    // The requirement is met when the difficult runs fit within the days times the limit: 5 days
    // and a limit of 2 allow up to 10.
    const bool met = result.difficultRunsTotal <= Days() * result.difficultLimit;
    LblVerdict->setText(QStringLiteral("Изискванията на Наредба № 10\n") +
                        (met ? QStringLiteral("могат да бъдат удовлетворени")
                             : QStringLiteral("не могат да бъдат удовлетворени")));
    QPalette colours = LblVerdict->palette();
    colours.setColor(QPalette::WindowText, met ? QColor(0, 128, 0) : QColor(128, 0, 0));
    LblVerdict->setPalette(colours);
}

// Rereads every plan cell, because a short invalid text may have stayed in the grid after
// CellEdited refused it. Empty means 0. A bad value shows its message, turns to the first page and
// puts the current cell on it. A row's three values are stored only when all of them pass, but
// rows before a failing one are already updated.
bool TFClass::ReadHoursCells() {
    for (size_t i = 0; i < edit_.hours.size(); ++i) {
        const int row = static_cast<int>(i) + 1;
        uint8_t values[3] = {};
        for (int col = 2; col <= 4; ++col) {
            const QString text = Grid->Cell(col, row).trimmed();
            // isNumber starts true for an empty cell, which toInt would report as not a number.
            bool isNumber = text.isEmpty();
            const int value = text.isEmpty() ? 0 : text.toInt(&isNumber);
            QString problem;
            if (!isNumber || value < 0)
                problem = QStringLiteral("Невалидни данни.");
            else if (col < 4 && value > kMaxHours)
                problem = QStringLiteral("Максималният седмичен брой часове е %1.").arg(kMaxHours);
            else if (col == 4 && value > kMaxGroupCount)
                problem = QStringLiteral("Максималният брой групи е %1.").arg(kMaxGroupCount);
            if (!problem.isEmpty()) {
                ShowError(this, {problem});
                PageControl->setCurrentIndex(0);
                Grid->SetCurrent(col, row);
                Grid->setFocus();
                return false;
            }
            values[col - 2] = static_cast<uint8_t>(value);
        }
        edit_.hours[i].term1Hours = values[0];
        edit_.hours[i].term2Hours = values[1];
        edit_.hours[i].groups = values[2];
    }
    return true;
}

// Rebuilds edit_.blocks and every row's layout and room kind from the requirement lines, matching
// each row to the first line of its subject. A row without a line keeps 0 for both.
bool TFClass::ReadRequirements() {
    edit_.blocks.clear();
    for (ClassHoursRecord& r : edit_.hours) {
        r.layout = 0;
        r.roomKind = 0;
        const auto line = std::find_if(Requirements.begin(), Requirements.end(),
                                       [&](const RequirementRow& l) { return l.subject == r.subject; });
        if (line == Requirements.end()) continue;
        r.layout = static_cast<uint8_t>(line->layout->currentData().toInt());
        r.roomKind = static_cast<uint8_t>(line->room->currentIndex());
        // Only layout 9 has typed blocks to check and store.
        if (r.layout != 9) continue;
        QString text;
        if (!CheckTextField(line->blocks, QStringLiteral("Блокове часове"), kTypeText, true, text))
            return false;
        HourBlockRecord blocks{};
        blocks.classId = edit_.record.id;
        blocks.subject = r.subject;
        // A parse failure only moves the focus to the field here.
        if (!ParseHourBlocks(ToCp1251(text), blocks)) {
            FocusControl(line->blocks);
            return false;
        }
        // HourBlocksHours must equal the current term's hours, and HourBlocksCount must not exceed
        // School().daysPerWeek; for example, a count of 6 is refused on a five-day week.
        if (HourBlocksHours(blocks) != CurrentTermHours(r)) {
            ShowError(this, {QStringLiteral("Броят на часовете се различава"),
                             QStringLiteral("от този в учебния план.")});
            FocusControl(line->blocks);
            return false;
        }
        if (HourBlocksCount(blocks) > School().daysPerWeek) {
            ShowError(this, {QStringLiteral("Броят на блоковете е по-голям от броя"),
                             QStringLiteral("на учебните дни през седмицата.")});
            FocusControl(line->blocks);
            return false;
        }
        edit_.blocks.push_back(blocks);
    }
    return true;
}

// The checks run in the numbered order, and the first failing one shows its message and returns
// with the dialog open. The record's own fields are set only after every check passes, though the
// hours and blocks reread by ReadHoursCells and ReadRequirements are already updated.
void TFClass::BtnOkClick() {
    // 1. Grade: the selected item, or the item whose text is the typed text.
    const QString gradeText = CmbCourse->currentText().trimmed();
    if (gradeText.isEmpty()) {
        ShowFieldMessage(FieldProblem::MustBeFilled, QStringLiteral("Клас"), CmbCourse);
        return;
    }
    // The typed text must equal an item's text, so with Roman grade texts a typed number matches
    // no item and is refused.
    const int gradeItem = CmbCourse->findText(gradeText, Qt::MatchExactly);
    if (gradeItem < 0) {
        ShowFieldMessage(FieldProblem::InvalidData, QStringLiteral("Клас"), CmbCourse);
        return;
    }
    const int grade = CmbCourse->itemData(gradeItem).toInt();
    // 2. Letter: a class letter the program can hold (а..р, either case).
    const QString letterText = CmbLetter->currentText().trimmed();
    if (letterText.isEmpty()) {
        ShowFieldMessage(FieldProblem::MustBeFilled, QStringLiteral("Буква"), CmbLetter);
        return;
    }
    const std::string letterBytes = ToCp1251(letterText.left(1));
    const auto letter = static_cast<uint8_t>(letterBytes[0]);
    const int position = LetterIndex(letter);
    if (position < 0 || position >= kClassLetters) {
        ShowFieldMessage(FieldProblem::InvalidData, QStringLiteral("Буква"), CmbLetter);
        return;
    }
    // 3. Identifier.
    const EntityId id = ClassKey(grade, letter);
    // The duplicate check skips the class's own id, so an unchanged grade and letter pass.
    if (id != edit_.record.id && FindClass(id) >= 0) {
        ShowError(this, {QStringLiteral("Дублиране на паралелка.")});
        FocusControl(CmbLetter);
        return;
    }
    // 4.-5. Shift and home room.
    const uint8_t shift = CmbAfternoon->currentIndex() == 1 ? 1 : 0;
    EntityId homeRoom = 0;
    const QString roomText = CmbRoom->currentText().trimmed();
    // Empty text and "-" both mean no home room; any other text must equal a room item's text.
    if (!roomText.isEmpty() && roomText != QLatin1String("-")) {
        const int roomItem = CmbRoom->findText(roomText, Qt::MatchExactly);
        if (roomItem < 0) {
            ShowFieldMessage(FieldProblem::InvalidData, QStringLiteral("Класна стая"), CmbRoom);
            return;
        }
        homeRoom = static_cast<EntityId>(CmbRoom->itemData(roomItem).toInt());
        const int at = FindRoom(homeRoom);
        if (at >= 0) {
            const RoomRecord room = Data().rooms[at];
            // Each room has a morning and an afternoon class, and the one for the chosen shift
            // must be empty or be this class.
            const EntityId owner = shift ? room.afternoonClass : room.morningClass;
            if (owner != 0 && owner != edit_.record.id) {
                ShowError(this, {QStringLiteral("Дублиране на класни стаи.")});
                FocusControl(CmbRoom);
                return;
            }
        }
    }
    // 6.-7. The record.
    if (!CheckStorableField(EditName, QStringLiteral("Символ"))) return;
    QString symbol;
    // The symbol must first be storable in Windows-1251 and then pass the text field check.
    if (!CheckTextField(EditName, QStringLiteral("Символ"), kTypeText, true, symbol)) return;
    if (!ReadHoursCells() || !ReadRequirements()) return;
    edit_.record.grade = static_cast<uint8_t>(grade);
    edit_.record.letter = letter;
    edit_.record.shift = shift;
    edit_.record.homeRoom = homeRoom;
    edit_.record.zeroHoursAllowed = ChkZeroHours->isChecked() ? 1 : 0;
    edit_.record.freeFirstHoursAllowed = ChkEmptyHours->isChecked() ? 1 : 0;
    SetFixedText(edit_.record.symbol, StoredText(EditName));
    edit_.record.studyPlan = 0;
    accept();
}

// The subjects already in the plan start ticked, and OK refuses an empty choice.
TFSelectSubjects::TFSelectSubjects(const std::vector<EntityId>& chosen, QWidget* owner)
    : QDialog(owner) {
    setObjectName(QStringLiteral("FSelectSubjects"));
    setWindowTitle(QStringLiteral(" Подбор на учебни предмети"));
    const CheckListBox box =
        MakeCheckList(this, QStringLiteral("ChkListSubjects"), QStringLiteral("Предмети"));
    ChkListSubjects = box.list;
    FillOrderedList(ChkListSubjects, SubjectEntries(), Lists().subjectsByNumber, true);
    CheckIds(ChkListSubjects, chosen);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(box.panel, 1);
    layout->addLayout(OkCancelRow(this, BtnOk, BtnCancel));
    resize(340, 460);
    connect(BtnOk, &QPushButton::clicked, this, &TFSelectSubjects::BtnOkClick);
}

void TFSelectSubjects::BtnOkClick() {
    if (CheckedIds(ChkListSubjects).empty()) {
        ShowError(this, {QStringLiteral("Моля, изберете поне един предмет.")});
        return;
    }
    accept();
}

TFCopyClassHours::TFCopyClassHours(int grade, EntityId self, QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("FCopyClassHours"));
    setWindowTitle(QStringLiteral(" Копиране на учебен план"));
    ListPlans = new QListWidget(this);
    ListPlans->setObjectName(QStringLiteral("ListPlans"));
    // Only classes of the same grade, other than the one being edited, are offered, with the class
    // id as item data; the first is preselected.
    for (const ClassRecord& row : Data().classes) {
        if (row.grade != grade || row.id == self) continue;
        auto* item = new QListWidgetItem(FieldText(row.symbol), ListPlans);
        item->setData(Qt::UserRole, static_cast<int>(row.id));
    }
    if (ListPlans->count() > 0) ListPlans->setCurrentRow(0);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ListPlans, 1);
    layout->addLayout(OkCancelRow(this, BtnOk, BtnCancel));
    resize(260, 300);
    // OK accepts only with a current item; a double-click accepts directly.
    connect(BtnOk, &QPushButton::clicked, this, [this] {
        if (ListPlans->currentItem()) accept();
    });
    connect(ListPlans, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
}

EntityId TFCopyClassHours::Chosen() const {
    const QListWidgetItem* item = ListPlans->currentItem();
    // Returns 0 when no item is current, which BtnCopyClick treats as nothing to copy.
    return item ? static_cast<EntityId>(item->data(Qt::UserRole).toInt()) : 0;
}

// The caller's edit is replaced only when the dialog is accepted. Nothing is stored here;
// StoreClassEdit does that.
bool EditClass(ClassEdit& edit, QWidget* owner) {
    TFClass dialog(edit, owner);
    if (ExecDialog(dialog) != QDialog::Accepted) return false;
    edit = dialog.Edit();
    return true;
}

} // namespace horalis
