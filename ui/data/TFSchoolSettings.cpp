/*
 * Edits a working copy of the school frame: the grade range, the most parallel classes per grade,
 * the afternoon start hour, each grade's shift, and a grid of which letters each grade has. The
 * grid shows only the grades in range and the chosen number of letters. Before any rebuild,
 * KeepGridMarks copies the grid's marks back into the copy, so marks outside the shown area
 * survive a change of range or count. OK rejects home-room shift clashes and asks before classes
 * would be removed. It then applies the frame and keeps the write result for EditSchoolSettings to
 * report.
 */
#include "ui/data/TFSchoolSettings.h"

#include "data/ClassLetters.h"
#include "data/Classes.h"
#include "data/Lookups.h"
#include "data/SchoolData.h"
#include "ui/base/FieldControls.h"
#include "ui/base/MessageBox.h"
#include "ui/base/ModalDialog.h"
#include "ui/base/PeriodMarkGrid.h"
#include "ui/base/Text1251.h"
#include "ui/data/DialogParts.h"
#include "ui/base/WriteFailure.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace horalis {
namespace {

// Example: grade 5 reads "V" with Roman grades on and "5" otherwise, followed by a space and the
// grade word.
QString GradeLabel(int grade) {
    const QString number = Lists().romanGrades ? QString::fromLatin1(RomanGrade(grade))
                                               : QString::number(grade);
    return number + QLatin1Char(' ') + FromCp1251(GradeWord());
}

QComboBox* NewCombo(QWidget* parent, const QString& name) {
    auto* combo = new QComboBox(parent);
    combo->setObjectName(name);
    return combo;
}

// An unknown class shows as its id number, so the clash message still names it.
QString ClassSymbolOf(EntityId id) {
    const int at = FindClass(id);
    return at < 0 ? QString::number(id) : FieldText(Data().classes[at].symbol);
}

} // namespace

TFSchoolSettings::TFSchoolSettings(QWidget* owner) : QDialog(owner), frame_(CurrentSchoolFrame()) {
    setObjectName(QStringLiteral("FSchoolSettings"));
    setWindowTitle(QStringLiteral(" Училище"));
    CmbFrom = NewCombo(this, QStringLiteral("CmbFrom"));
    CmbTo = NewCombo(this, QStringLiteral("CmbTo"));
    // Each item's index is its grade minus 1, which FirstGrade and LastGrade rely on.
    for (int grade = 1; grade <= kGrades; ++grade) {
        CmbFrom->addItem(GradeLabel(grade), grade);
        CmbTo->addItem(GradeLabel(grade), grade);
    }
    CmbClassCount = NewCombo(this, QStringLiteral("CmbClassCount"));
    for (int count = 1; count <= kClassLetters; ++count)
        CmbClassCount->addItem(QString::number(count), count);
    CmbAfternoonStartHour = NewCombo(this, QStringLiteral("CmbAfternoonStartHour"));
    CmbAfternoonStartHour->addItems(
        {QStringLiteral("7 час"), QStringLiteral("8 час"), QStringLiteral("9 час")});
    Grid = new PeriodMarkGrid(this);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->SetTieMarks(true);
    Grid->SetMarkColour(QColor(0, 255, 255));
    Grid->SetDefaultColWidth(44);
    Grid->SetDefaultRowHeight(20);
    // A marked cell shows its grade and letter: with the range starting at grade 5, row 1 and
    // column 0 give "6 " followed by LetterAt(0).
    Grid->SetMarkedText([this](int col, int row) {
        const int grade = FirstGrade() + row;
        return QString::number(grade) + QLatin1Char(' ') + FromCp1251(std::string(1, static_cast<char>(LetterAt(col))));
    });

    const SchoolSettings& school = frame_.school;
    auto* top = new QGridLayout;
    auto* from = new QLabel(QStringLiteral("Обучение    от"), this);
    from->setBuddy(CmbFrom);
    top->addWidget(from, 0, 0);
    top->addWidget(CmbFrom, 0, 1);
    top->addWidget(new QLabel(QStringLiteral("до"), this), 0, 2);
    top->addWidget(CmbTo, 0, 3);
    top->addWidget(new QLabel(FromCp1251(GradeWord()), this), 0, 4);
    top->addWidget(new QLabel(QStringLiteral("Максимум паралелки в клас"), this), 1, 0, 1, 3);
    top->addWidget(CmbClassCount, 1, 3);
    top->addWidget(new QLabel(QStringLiteral("Втората смяна започва от"), this), 2, 0, 1, 3);
    top->addWidget(CmbAfternoonStartHour, 2, 3);
    top->setColumnStretch(5, 1);

    auto* shifts = new QGridLayout;
    shifts->addWidget(new QLabel(QStringLiteral("Учи"), this), 0, 1);
    for (int grade = 1; grade <= kGrades; ++grade) {
        auto* label = new QLabel(GradeLabel(grade), this);
        auto* combo = NewCombo(this, QStringLiteral("CmbShift%1").arg(grade));
        combo->addItems({QStringLiteral("Сутрин"), QStringLiteral("Следобед")});
        combo->setCurrentIndex(school.gradeShift[grade - 1] ? 1 : 0);
        label->setBuddy(combo);
        shifts->addWidget(label, grade, 0);
        shifts->addWidget(combo, grade, 1);
        CmbShift[static_cast<size_t>(grade - 1)] = combo;
        LblShift[static_cast<size_t>(grade - 1)] = label;
    }
    shifts->setRowStretch(kGrades + 1, 1);
    auto* gridPart = new QVBoxLayout;
    gridPart->addWidget(new QLabel(QStringLiteral("Конфигурация на паралелките"), this));
    gridPart->addWidget(Grid, 1);
    auto* middle = new QHBoxLayout;
    middle->addLayout(gridPart, 1);
    middle->addLayout(shifts);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(middle, 1);
    layout->addLayout(OkCancelRow(this, BtnOk, BtnCancel));
    resize(820, 520);

    // Stored values outside the combos' ranges are clamped; for example, an afternoon start of 10
    // opens as 9 (index 2), and a first grade of 0 opens as grade 1.
    CmbFrom->setCurrentIndex(std::clamp<int>(school.firstGrade, 1, kGrades) - 1);
    CmbTo->setCurrentIndex(std::clamp<int>(school.lastGrade, 1, kGrades) - 1);
    CmbClassCount->setCurrentIndex(std::clamp<int>(school.maxParallel, 1, kClassLetters) - 1);
    CmbAfternoonStartHour->setCurrentIndex(std::clamp<int>(school.afternoonStart, 7, 9) - 7);
    // The indexes are set before the signals are connected below, so presetting them does not run
    // RangeChanged or KeepGridMarks against an empty grid.
    RebuildGrid();
    connect(CmbFrom, &QComboBox::currentIndexChanged, this, [this] { RangeChanged(true); });
    connect(CmbTo, &QComboBox::currentIndexChanged, this, [this] { RangeChanged(false); });
    // The marks are kept first, so letters hidden by lowering the count come back if it is raised
    // again before OK.
    connect(CmbClassCount, &QComboBox::currentIndexChanged, this, [this] {
        KeepGridMarks();
        RebuildGrid();
    });
    connect(Grid, &PeriodMarkGrid::MarksChanged, this, [this] { KeepGridMarks(); });
    connect(BtnOk, &QPushButton::clicked, this, &TFSchoolSettings::BtnOkClick);
}

int TFSchoolSettings::FirstGrade() const {
    return CmbFrom->currentIndex() + 1;
}
int TFSchoolSettings::LastGrade() const {
    return CmbTo->currentIndex() + 1;
}
int TFSchoolSettings::Parallel() const {
    return CmbClassCount->currentIndex() + 1;
}

void TFSchoolSettings::RangeChanged(bool fromChanged) {
    // Keeps the marks while the grid still shows the old range; after the rebuild its rows would
    // map to other grades.
    KeepGridMarks();
    // The other combo is moved to match, with its signals blocked so this handler does not run
    // again. For example, raising "from" to grade 7 while "to" is 5 sets "to" to 7.
    if (FirstGrade() > LastGrade()) {
        QSignalBlocker block(fromChanged ? CmbTo : CmbFrom);
        (fromChanged ? CmbTo : CmbFrom)->setCurrentIndex((fromChanged ? CmbFrom : CmbTo)->currentIndex());
    }
    RebuildGrid();
}

// The grid shows the working marks of the grades in range; its changes go back to them.
void TFSchoolSettings::KeepGridMarks() {
    for (int row = 0; row < Grid->MarkRows(); ++row) {
        // Each row's grade is read from the object RebuildGrid stored in its header cell, not from
        // the combos, which may already show the new range.
        const int grade = static_cast<int>(Grid->Object(0, row + 1));
        if (grade < 1 || grade > kGrades) continue;
        for (int col = 0; col < Grid->MarkCols(); ++col)
            frame_.marks[grade - 1][col] = Grid->Marked(col, row);
    }
}

void TFSchoolSettings::RebuildGrid() {
    const int first = FirstGrade();
    const int rows = LastGrade() - first + 1;
    // Headers occupy column 0 and row 0, so mark column col is headed by cell (col+1, 0) and mark
    // row row by cell (0, row+1).
    Grid->SetMarkSize(Parallel(), rows);
    for (int col = 0; col < Parallel(); ++col)
        Grid->SetCell(col + 1, 0,
                      FromCp1251(std::string(1, static_cast<char>(LetterAt(col) - 0x20))));
    for (int row = 0; row < rows; ++row) {
        const int grade = first + row;
        Grid->SetCell(0, row + 1, QStringLiteral("%1 клас").arg(grade));
        Grid->SetObject(0, row + 1, grade);
        for (int col = 0; col < Parallel(); ++col)
            Grid->SetMarked(col, row, frame_.marks[grade - 1][col]);
    }
    Grid->SetColWidth(0, 64);
    // The shift rows of grades outside the range are hidden but keep their choices, and BtnOkClick
    // still reads them.
    for (int grade = 1; grade <= kGrades; ++grade) {
        const bool shown = grade >= first && grade <= LastGrade();
        CmbShift[static_cast<size_t>(grade - 1)]->setVisible(shown);
        LblShift[static_cast<size_t>(grade - 1)]->setVisible(shown);
    }
}

void TFSchoolSettings::BtnOkClick() {
    // Picks up the last grid edits before the frame is copied.
    KeepGridMarks();
    uint8_t shifts[kGrades] = {};
    for (int grade = 1; grade <= kGrades; ++grade)
        shifts[grade - 1] = CmbShift[static_cast<size_t>(grade - 1)]->currentIndex() == 1 ? 1 : 0;
    SchoolFrame next = frame_;
    // Letters beyond the chosen count are not part of the frame.
    for (auto& row : next.marks)
        for (int col = Parallel(); col < kClassLetters; ++col) row[col] = false;
    // Afternoon start indexes 0 to 2 map back to hours 7 to 9.
    next.school = ChosenSchoolSettings(School(), FirstGrade(), LastGrade(), Parallel(),
                                       7 + CmbAfternoonStartHour->currentIndex(), shifts);
    // Two classes of one home room cannot learn in the same shift.
    if (const HomeRoomClash clash = ShiftClash(next)) {
        // The clash check comes before the delete question, so the user is never asked to confirm
        // removals for a frame that will be refused.
        const int room = FindRoom(clash.room);
        const QString roomNumber = room < 0 ? QString() : FieldText(Data().rooms[room].number);
        ShowMessage(MessageKind::Error,
                    {QStringLiteral("Паралелките %1 и %2 имат обща класна стая %3")
                         .arg(ClassSymbolOf(clash.first), ClassSymbolOf(clash.second), roomNumber),
                     QStringLiteral("и не могат да учат в една и съща смяна.")},
                    {}, this);
        // Focus goes to the shift combo of the second class's grade, where the clash can be
        // resolved.
        FocusControl(CmbShift[static_cast<size_t>(GradeOfClass(clash.second) - 1)]);
        return;
    }
    if (!ClassesRemovedBy(next).empty() &&
        !ShowMessage(MessageKind::Question,
                     {QStringLiteral("Вашият подбор изисква една или повече"),
                      QStringLiteral("паралелки да бъдат изтрити."),
                      QStringLiteral("Наистина ли искате да ги изтриете?")},
                     {}, this))
        return;
    // The dialog accepts even when a write failed; EditSchoolSettings reports the failure after
    // the dialog closes.
    written_ = ApplySchoolFrame(next);
    accept();
}

bool EditSchoolSettings(QWidget* owner) {
    TFSchoolSettings dialog(owner);
    if (ExecDialog(dialog) != QDialog::Accepted) return false;
    if (!dialog.Written()) ShowWriteFailure(owner, dialog.Written());
    return true;
}

} // namespace horalis
