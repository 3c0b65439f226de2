/*
 * Edits one teacher together with the teacher's assignments and period preferences, carried as a
 * TeacherEdit. StoredTeacherEdit gathers the record, its teacherHours rows and its preference from
 * the loaded data. TFTeacher edits a copy on two tabs: one line per assignment (subject, grade,
 * class letters, combined-group flag) and two period grids. BtnOkClick validates everything before
 * accepting. StoreTeacherEdit then adds or updates the record, replaces its hours and preference,
 * and folds each write result into the caller's WriteResult. TFClassTool is the picker that ticks
 * the classes of one grade for an assignment line.
 */
#include "ui/data/TFTeacher.h"

#include "data/DataWrites.h"
#include "data/ClassLetters.h"
#include "data/Classes.h"
#include "data/ConfigFiles.h"
#include "data/Lookups.h"
#include "data/PeriodMasks.h"
#include "data/RecordChecks.h"
#include "data/SchoolData.h"
#include "data/Teachers.h"
#include "ui/base/FieldControls.h"
#include "ui/base/MessageBox.h"
#include "ui/base/ModalDialog.h"
#include "ui/base/PeriodMarkGrid.h"
#include "ui/base/Text1251.h"
#include "ui/data/DialogParts.h"
#include "ui/data/PeriodGrids.h"
#include "util/ValueTypes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cstring>

namespace horalis {
namespace {

// At least this many assignment lines are built, and one more than the number of assignments when
// that is larger. This always leaves a free line at the end.
constexpr int kShownLines = 24;

void ShowError(QWidget* owner, const QStringList& lines) {
    ShowMessage(MessageKind::Error, lines, {}, owner);
}

// School().gradeWord chooses the caption of the grade column and the name used in grade field
// messages.
QString GradeCaption() {
    return School().gradeWord ? QStringLiteral("Курс") : QStringLiteral("Клас");
}

// The subject item of a line: the selected item when the text is its text, else the first item
// whose text begins with the typed text and a blank, else the item with exactly that text.
int SubjectItem(const QComboBox* combo) {
    const QString text = combo->currentText().trimmed();
    if (combo->currentIndex() >= 0 && combo->itemText(combo->currentIndex()) == text)
        return combo->currentIndex();
    // A line can be matched by the start of an item's text. For example, typing "12" finds an item
    // whose text is "12 History", because "12 " is its prefix. When nothing matches, findText
    // gives -1, which ReadLines reports as invalid data.
    for (int i = 0; i < combo->count(); ++i)
        if (combo->itemText(i).startsWith(text + QLatin1Char(' '))) return i;
    return combo->findText(text, Qt::MatchExactly);
}

// A grade is offered in the grade combos only when at least one of its letter positions holds a
// class.
bool GradeHasClasses(int grade) {
    for (int position = 0; position < kClassLetters; ++position)
        if (ClassAt(grade, position) != 0) return true;
    return false;
}

} // namespace

// A new teacher (id 0) collects no hours. An existing preference is copied; otherwise the
// TeacherEdit's initial preference stays. Either way its id is set to the record's id.
TeacherEdit StoredTeacherEdit(const TeacherRecord& record) {
    TeacherEdit edit;
    edit.record = record;
    for (const TeacherHoursRecord& row : Data().teacherHours)
        if (row.teacher == record.id && record.id != 0) edit.assignments.push_back(row);
    const int at = FindTeacherPreference(record.id);
    if (at >= 0) edit.preference = Data().teacherPreferences[at];
    edit.preference.id = record.id;
    return edit;
}

// edit is taken by value because its preference id is overwritten with the final id. A new teacher
// is added and gets its id from AddTeacher. Either a 0 id or a failed update returns 0 before the
// hours or the preference are touched.
EntityId StoreTeacherEdit(TeacherEdit edit, WriteResult& written) {
    DataWrites writes; // the record's own file is written by the add or update
    EntityId id = edit.record.id;
    if (id == 0) {
        id = AddTeacher(edit.record);
        if (id == 0) return 0;
    } else if (UpdateTeacher(edit.record) == UpdateResult::Failed) {
        return 0;
    }
    // ReplaceTeacherHours and StoreTeacherPreference receive the id the record now has, which for
    // a new teacher is the one just assigned. Their results and the DataWrites result are folded
    // into written with &=.
    written &= ReplaceTeacherHours(id, edit.assignments);
    edit.preference.id = id;
    written &= StoreTeacherPreference(edit.preference);
    written &= writes.Result();
    return id;
}

TFTeacher::TFTeacher(const TeacherEdit& edit, bool isNew, QWidget* owner)
    : QDialog(owner), edit_(edit) {
    setObjectName(QStringLiteral("FTeacher"));
    setWindowTitle(QStringLiteral(" Учител"));
    PageControl = new QTabWidget(this);
    PageControl->setObjectName(QStringLiteral("PageControl"));

    auto* general = new QWidget;
    CmbNumber = new QComboBox(general);
    CmbNumber->setObjectName(QStringLiteral("CmbNumber"));
    CmbNumber->setEditable(true);
    CmbNumber->lineEdit()->setMaxLength(4);
    QStringList numbers;
    for (const TeacherRecord& row : Data().teachers) numbers << FieldText(row.number);
    // As in the subject dialog, a new teacher's proposed number joins the offered numbers, which
    // are sorted by numeric value.
    if (isNew) numbers << FieldText(edit_.record.number);
    std::sort(numbers.begin(), numbers.end(),
              [](const QString& a, const QString& b) { return a.toInt() < b.toInt(); });
    CmbNumber->addItems(numbers);
    CmbNumber->setEditText(FieldText(edit_.record.number));
    EditName = new QLineEdit(general);
    EditName->setObjectName(QStringLiteral("EditName"));
    EditName->setMaxLength(38);
    EditMemo = new QLineEdit(general);
    EditMemo->setObjectName(QStringLiteral("EditMemo"));
    EditMemo->setMaxLength(4);
    ColorPanel = new ColorField(general);
    ChkBeginnersTeacher = new QCheckBox(QStringLiteral(" Начален учител"), general);
    ChkBeginnersTeacher->setObjectName(QStringLiteral("ChkBeginnersTeacher"));
    LblClass = new QLabel(QStringLiteral("Паралелка"), general);
    LblClass->setObjectName(QStringLiteral("LblClass"));
    CmbClass = new QComboBox(general);
    CmbClass->setObjectName(QStringLiteral("CmbClass"));
    CmbClass->setEditable(true);
    CmbClass->lineEdit()->setMaxLength(8);
    // Each class's id is kept as item data. The own-class handlers map the typed text back to an
    // item through an exact text match and then read this id.
    for (const ClassRecord& row : Data().classes) CmbClass->addItem(FieldText(row.symbol), row.id);
    BtnFillIn = new QPushButton(QStringLiteral("Попълни от учебния план"), general);
    BtnFillIn->setObjectName(QStringLiteral("BtnFillIn"));

    auto* top = new QGridLayout;
    top->addWidget(new QLabel(QStringLiteral("Номер"), general), 0, 0);
    top->addWidget(CmbNumber, 0, 1);
    top->addWidget(new QLabel(QStringLiteral("Име"), general), 0, 2);
    top->addWidget(EditName, 0, 3, 1, 3);
    top->addWidget(new QLabel(QStringLiteral("Съкра- щение"), general), 1, 0);
    top->addWidget(EditMemo, 1, 1);
    top->addWidget(new QLabel(QStringLiteral("Оцветяване"), general), 1, 2);
    top->addWidget(ColorPanel, 1, 3);
    top->addWidget(ColorPanel->Button(), 1, 4);
    top->addWidget(ChkBeginnersTeacher, 2, 0, 1, 2);
    top->addWidget(LblClass, 2, 2);
    top->addWidget(CmbClass, 2, 3);
    top->addWidget(BtnFillIn, 2, 4, 1, 2);
    top->setColumnStretch(3, 1);

    ScrollBox = new QScrollArea(general);
    ScrollBox->setObjectName(QStringLiteral("ScrollBox"));
    ScrollBox->setWidgetResizable(true);
    // The lines panel holds a caption row, the assignment rows and a final stretch. AddLine
    // inserts each row just before the stretch, so the rows stay packed at the top.
    linesPanel_ = new QWidget;
    linesLayout_ = new QVBoxLayout(linesPanel_);
    linesLayout_->setSpacing(4);
    auto* captions = new QHBoxLayout;
    auto caption = [&](const QString& text, int width) {
        auto* label = new QLabel(text, linesPanel_);
        label->setFixedWidth(width);
        captions->addWidget(label);
    };
    caption(QStringLiteral("Предмет"), 170);
    caption(GradeCaption(), 48);
    caption(QStringLiteral("Паралелки"), 158);
    captions->addStretch(1);
    linesLayout_->addLayout(captions);
    linesLayout_->addStretch(1);
    ScrollBox->setWidget(linesPanel_);

    auto* generalLayout = new QVBoxLayout(general);
    generalLayout->addLayout(top);
    generalLayout->addWidget(ScrollBox, 1);
    PageControl->addTab(general, QStringLiteral(" Общи данни "));

    auto* preferences = new QWidget;
    Grid1 = new PeriodMarkGrid(preferences);
    Grid1->setObjectName(QStringLiteral("Grid1"));
    Grid2 = new PeriodMarkGrid(preferences);
    Grid2->setObjectName(QStringLiteral("Grid2"));
    auto* prefLayout = new QGridLayout(preferences);
    prefLayout->addWidget(new QLabel(QStringLiteral("Сутрин"), preferences), 0, 0);
    prefLayout->addWidget(new QLabel(QStringLiteral("Следобед"), preferences), 0, 1);
    prefLayout->addWidget(Grid1, 1, 0, Qt::AlignTop);
    prefLayout->addWidget(Grid2, 1, 1, Qt::AlignTop);
    prefLayout->setRowStretch(2, 1);
    PageControl->addTab(preferences, QStringLiteral(" Предпочитания "));

    auto* buttons = new QVBoxLayout;
    BtnOk = new QPushButton(QStringLiteral("OK"), this);
    BtnOk->setObjectName(QStringLiteral("BtnOk"));
    BtnOk->setDefault(true);
    BtnCancel = new QPushButton(QStringLiteral("Отказ"), this);
    BtnCancel->setObjectName(QStringLiteral("BtnCancel"));
    buttons->addWidget(BtnOk);
    buttons->addWidget(BtnCancel);
    buttons->addStretch(1);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(PageControl, 1);
    layout->addLayout(buttons);
    resize(720, 600);

    EditName->setText(FieldText(edit_.record.name));
    EditMemo->setText(FieldText(edit_.record.abbreviation));
    ColorPanel->SetValue(edit_.record.colour);
    ChkBeginnersTeacher->setChecked(edit_.record.primaryTeacher != 0);
    const EntityId own = ClassKey(edit_.record.ownClassGrade, edit_.record.ownClassLetter);
    // The own class is looked up by its key. When the key is 0, index -1 and an empty edit text
    // leave the combo blank instead of showing the first class.
    CmbClass->setCurrentIndex(own == 0 ? -1 : CmbClass->findData(own));
    if (own == 0) CmbClass->setEditText({});
    // All lines are created before any is filled. Since there are more lines than assignments, the
    // last line is never filled, so loading does not trigger the add-a-line handler.
    const int lines = std::max<int>(kShownLines, static_cast<int>(edit_.assignments.size()) + 1);
    for (int i = 0; i < lines; ++i) AddLine();
    for (size_t i = 0; i < edit_.assignments.size(); ++i)
        ShowAssignment(static_cast<int>(i), edit_.assignments[i]);
    LoadPeriodGrids(Grid1, Grid2, edit_.preference);
    // Called once directly, so the enabled states match the loaded values before any signal fires.
    PrimaryTeacherChanged();

    connect(ChkBeginnersTeacher, &QCheckBox::toggled, this, &TFTeacher::PrimaryTeacherChanged);
    connect(CmbClass, &QComboBox::editTextChanged, this, &TFTeacher::PrimaryTeacherChanged);
    connect(BtnFillIn, &QPushButton::clicked, this, &TFTeacher::BtnFillInClick);
    connect(BtnOk, &QPushButton::clicked, this, &TFTeacher::BtnOkClick);
    connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TFTeacher::AddLine() {
    // index is the line's position, fixed when the line is created and captured by the lambdas
    // below. Lines only ever grows, so the index stays valid. The object names count from 1, as in
    // CmbSubject1.
    const int index = static_cast<int>(Lines.size());
    const QString suffix = QString::number(index + 1);
    AssignmentLine line;
    line.subject = new QComboBox(linesPanel_);
    line.subject->setObjectName(QStringLiteral("CmbSubject") + suffix);
    line.subject->setEditable(true);
    line.subject->setFixedWidth(170);
    line.subject->setMaxVisibleItems(12);
    FillOrderedCombo(line.subject, SubjectEntries(), Lists().subjectsByNumber);
    line.subject->setCurrentIndex(-1);
    line.grade = new QComboBox(linesPanel_);
    line.grade->setObjectName(QStringLiteral("CmbGrade") + suffix);
    line.grade->setEditable(true);
    line.grade->lineEdit()->setMaxLength(2);
    line.grade->setFixedWidth(48);
    line.grade->setMaxVisibleItems(13);
    for (int grade = 1; grade <= kGrades; ++grade)
        if (GradeHasClasses(grade)) line.grade->addItem(QString::number(grade), grade);
    line.grade->setCurrentIndex(-1);
    line.classes = new QLineEdit(linesPanel_);
    line.classes->setObjectName(QStringLiteral("EditClasses") + suffix);
    line.classes->setMaxLength(128);
    line.classes->setFixedWidth(158);
    line.pick = new QPushButton(QStringLiteral("..."), linesPanel_);
    line.pick->setObjectName(QStringLiteral("BtnClasses") + suffix);
    line.pick->setFixedWidth(28);
    line.combined = new QCheckBox(QStringLiteral(" Сборна група"), linesPanel_);
    line.combined->setObjectName(QStringLiteral("ChkCombined") + suffix);
    line.combined->setFixedWidth(110);
    auto* row = new QHBoxLayout;
    row->addWidget(line.subject);
    row->addWidget(line.grade);
    row->addWidget(line.classes);
    row->addWidget(line.pick);
    row->addWidget(line.combined);
    row->addStretch(1);
    // count() - 1 is the position of the final stretch, so the new row goes just above it.
    linesLayout_->insertLayout(linesLayout_->count() - 1, row);
    Lines.push_back(line);
    connect(line.pick, &QPushButton::clicked, this, [this, index] { PickClasses(index); });
    // The last line getting a subject brings a new free line.
    connect(line.subject, &QComboBox::currentTextChanged, this, [this, index](const QString& text) {
        // Only a change on the last line adds a line, so filling earlier lines never grows the
        // list. The line added here becomes the new last line.
        if (index == static_cast<int>(Lines.size()) - 1 && !text.trimmed().isEmpty()) AddLine();
    });
    // A grade given to a line without a subject takes the subject of the nearest line above.
    connect(line.grade, &QComboBox::currentTextChanged, this, [this, index] {
        QComboBox* subject = Lines[static_cast<size_t>(index)].subject;
        if (subject->currentIndex() >= 0 || !subject->currentText().isEmpty()) return;
        for (int above = index - 1; above >= 0; --above) {
            const int item = Lines[static_cast<size_t>(above)].subject->currentIndex();
            if (item < 0) continue;
            subject->setCurrentIndex(item);
            return;
        }
    });
}

// Lines are added until index exists. The subject is set before the grade, so the grade handler
// finds the subject already set and copies nothing from the lines above.
void TFTeacher::ShowAssignment(int index, const TeacherHoursRecord& row) {
    while (index >= static_cast<int>(Lines.size())) AddLine();
    const AssignmentLine& line = Lines[static_cast<size_t>(index)];
    line.subject->setCurrentIndex(line.subject->findData(static_cast<int>(row.subject)));
    line.grade->setEditText(QString::number(row.grade));
    line.grade->setCurrentIndex(line.grade->findData(static_cast<int>(row.grade)));
    line.classes->setText(FromCp1251(ClassesText(row.grade, row.letters)));
    line.combined->setChecked(row.combined != 0);
}

// Runs when the box is toggled and on every edit of the class text. A typed text that exactly
// matches an item selects that item with signals blocked, so setCurrentIndex does not re-enter
// this handler through editTextChanged. Fill-in is enabled only for a primary teacher with a
// recognised class.
void TFTeacher::PrimaryTeacherChanged() {
    const bool primary = ChkBeginnersTeacher->isChecked();
    LblClass->setEnabled(primary);
    CmbClass->setEnabled(primary);
    const int item = CmbClass->findText(CmbClass->currentText().trimmed(), Qt::MatchExactly);
    if (item >= 0 && CmbClass->currentIndex() != item) {
        QSignalBlocker block(CmbClass);
        CmbClass->setCurrentIndex(item);
    }
    BtnFillIn->setEnabled(item >= 0 && primary);
}

// Replaces the lines with the class's plan. Each distinct subject in classHours for this class
// that FindSubject still finds gets one line, with the class's grade and its single letter. Lines
// are cleared rather than removed, so lines beyond the plan stay empty.
void TFTeacher::BtnFillInClick() {
    const int item = CmbClass->findText(CmbClass->currentText().trimmed(), Qt::MatchExactly);
    if (item < 0) return;
    const auto classId = static_cast<EntityId>(CmbClass->itemData(item).toInt());
    const int at = FindClass(classId);
    if (at < 0) return;
    if (!ShowMessage(MessageKind::Question,
                     {QStringLiteral("Всички часове на учителя ще бъдат заменени"),
                      QStringLiteral("с часовете от учебния план на паралелката."),
                      QStringLiteral("Искате ле да продължите ?")},
                     {}, this))
        return;
    const ClassRecord cls = Data().classes[at];
    for (const AssignmentLine& line : Lines) {
        line.subject->setCurrentIndex(-1);
        line.subject->setEditText({});
        line.grade->setCurrentIndex(-1);
        line.grade->setEditText({});
        line.classes->clear();
    }
    std::vector<EntityId> taken;
    int next = 0;
    for (const ClassHoursRecord& row : Data().classHours) {
        const EntityId subject = row.subject;
        if (row.classId != classId || FindSubject(subject) < 0) continue;
        if (std::find(taken.begin(), taken.end(), subject) != taken.end()) continue;
        taken.push_back(subject);
        // A line is added when the plan has more subjects than there are lines. Setting the
        // subject on the last line also adds one through its handler, so the list keeps a free
        // line at the end.
        if (next >= static_cast<int>(Lines.size())) AddLine();
        const AssignmentLine& line = Lines[static_cast<size_t>(next++)];
        line.subject->setCurrentIndex(line.subject->findData(static_cast<int>(subject)));
        line.grade->setEditText(QString::number(cls.grade));
        // The class letter byte becomes a one-character string, converted with FromCp1251 like the
        // other stored text.
        line.classes->setText(FromCp1251(std::string(1, static_cast<char>(cls.letter))));
    }
}

// A grade that is not a number in 1..kGrades does nothing. The current classes text is parsed into
// letters to pre-tick the picker, which opens just below the grade combo. On OK the ticked letters
// are written back as text and selected.
void TFTeacher::PickClasses(int index) {
    const AssignmentLine& line = Lines[static_cast<size_t>(index)];
    bool isNumber = false;
    const int grade = line.grade->currentText().trimmed().toInt(&isNumber);
    if (!isNumber || grade < 1 || grade > kGrades) return;
    uint8_t letters[kLetterSetSize] = {};
    ParseClassesText(grade, ToCp1251(line.classes->text()), letters);
    TFClassTool tool(grade, letters, this);
    tool.move(line.grade->mapToGlobal(QPoint(0, line.grade->height())));
    if (ExecDialog(tool) != QDialog::Accepted) return;
    tool.TickedLetters(letters);
    line.classes->setText(FromCp1251(ClassesText(grade, letters)));
    line.classes->selectAll();
}

// Lines with an empty subject are skipped wherever they are, so gaps between lines are allowed.
// Every other line must resolve to a subject, a grade in 1..kGrades and at least one parsed class
// letter. The first failure focuses its control and returns false, with rows possibly partly
// filled.
bool TFTeacher::ReadLines(std::vector<TeacherHoursRecord>& rows) {
    const QString subjectCaption = QStringLiteral("Предмет");
    const QString classesCaption = QStringLiteral("Паралелки");
    for (const AssignmentLine& line : Lines) {
        if (line.subject->currentText().trimmed().isEmpty()) continue;
        const int item = SubjectItem(line.subject);
        if (item < 0) {
            ShowFieldMessage(FieldProblem::InvalidData, subjectCaption, line.subject);
            return false;
        }
        // The resolved item is selected, so the combo shows the full text of the subject that was
        // matched.
        line.subject->setCurrentIndex(item);
        TeacherHoursRecord row{};
        row.teacher = edit_.record.id;
        row.subject = static_cast<EntityId>(line.subject->itemData(item).toInt());
        int grade = 0;
        if (!CheckNumberField(line.grade, GradeCaption(), true, 1, kGrades, grade)) return false;
        row.grade = static_cast<uint8_t>(grade);
        QString text;
        if (!CheckTextField(line.classes, classesCaption, kTypeText, true, text)) return false;
        if (!ParseClassesText(grade, ToCp1251(text), row.letters) || LetterCount(row.letters) == 0) {
            ShowFieldMessage(FieldProblem::InvalidData, classesCaption, line.classes);
            return false;
        }
        // The letters end at the first 0 byte. For each class of the line that does not have this
        // subject in its plan, the user must confirm. Declining focuses the subject and stops the
        // OK.
        for (uint8_t letter : row.letters) {
            if (letter == 0) break;
            const EntityId classId = ClassKey(grade, letter);
            bool inPlan = false;
            for (const ClassHoursRecord& hours : Data().classHours)
                if (hours.classId == classId && hours.subject == row.subject) inPlan = true;
            if (inPlan) continue;
            const int subjectAt = FindSubject(row.subject);
            const int classAt = FindClass(classId);
            if (!ShowMessage(MessageKind::Question,
                             {QStringLiteral("Предметът \"%1\" не фигурира")
                                  .arg(FieldText(Data().subjects[subjectAt].name)),
                              QStringLiteral("в учебния план на %1.")
                                  .arg(FieldText(Data().classes[classAt].symbol)),
                              QStringLiteral("Искате ли да запишете данните?")},
                             {}, this)) {
                FocusControl(line.subject);
                return false;
            }
        }
        row.combined = line.combined->isChecked() ? 1 : 0;
        // A combined group needs at least two letters; a single class with the flag ticked is
        // refused.
        if (row.combined && LetterCount(row.letters) < 2) {
            ShowError(this, {QStringLiteral("За формиране на сборна група трябва"),
                             QStringLiteral("да се въведат поне две паралелки.")});
            FocusControl(line.classes);
            return false;
        }
        // A Repeated result from TakeAssignment is refused as duplicate data, with focus on the
        // line's classes.
        if (TakeAssignment(rows, row) == AssignmentTake::Repeated) {
            ShowError(this, {QStringLiteral("Дублирани данни")});
            FocusControl(line.classes);
            return false;
        }
    }
    return true;
}

// The fields are written into edit_ step by step, so a later failure can leave the copy partly
// updated. EditTeacher reads Edit() only after the dialog is accepted.
void TFTeacher::BtnOkClick() {
    QString text;
    if (!CheckTextField(CmbNumber, QStringLiteral("Номер"), kTypeNumber, true, text)) return;
    const std::string number = ToCp1251(text);
    if (!Lists().autoNumberTeachers && TeacherNumberRepeated(number, edit_.record.id)) {
        ShowError(this, {QStringLiteral("Номерът на учителя се дублира.")});
        FocusControl(CmbNumber);
        return;
    }
    SetFixedText(edit_.record.number, number);
    if (!CheckStorableField(EditName, QStringLiteral("Име"))) return;
    if (!CheckTextField(EditName, QStringLiteral("Име"), kTypeText, true, text)) return;
    SetFixedText(edit_.record.name, NormaliseTeacherName(StoredText(EditName)));
    if (!CheckStorableField(EditMemo, QStringLiteral("Съкращение"))) return;
    SetFixedText(edit_.record.abbreviation, StoredText(EditMemo));
    edit_.record.colour = ColorPanel->Value();
    edit_.record.primaryTeacher = ChkBeginnersTeacher->isChecked() ? 1 : 0;
    // The own class is cleared first. It is set again only when the text exactly matches a listed
    // class that FindClass still finds. Empty text means no own class, even for a primary teacher.
    edit_.record.ownClassGrade = 0;
    edit_.record.ownClassLetter = 0;
    const QString own = CmbClass->currentText().simplified();
    if (!own.isEmpty()) {
        const int item = CmbClass->findText(own, Qt::MatchExactly);
        if (item < 0) {
            ShowError(this, {QStringLiteral("Невалидна паралелка.")});
            FocusControl(CmbClass);
            return;
        }
        const int at = FindClass(static_cast<EntityId>(CmbClass->itemData(item).toInt()));
        if (at >= 0) {
            edit_.record.ownClassGrade = Data().classes[at].grade;
            edit_.record.ownClassLetter = Data().classes[at].letter;
        }
    }
    std::vector<TeacherHoursRecord> rows;
    if (!ReadLines(rows)) return;
    edit_.assignments = rows;
    // Preferences are read from the two grids only after every line has passed, as the last step
    // before accepting.
    StorePeriodGrids(Grid1, Grid2, edit_.preference);
    accept();
}

// Shows one box per class of the grade, four per row, ticked when its letter is in letters. For
// example, six classes fill row 0 and the first two cells of row 1. letters_ keeps each box's
// letter at the same index as Boxes, which TickedLetters depends on.
TFClassTool::TFClassTool(int grade, const uint8_t (&letters)[kLetterSetSize], QWidget* owner)
    : QDialog(owner) {
    setObjectName(QStringLiteral("FClassTool"));
    // The title is the grade number, in Roman numerals when Lists().romanGrades is set, followed
    // by the grade word.
    const QString number = Lists().romanGrades ? QString::fromLatin1(RomanGrade(grade))
                                               : QString::number(grade);
    setWindowTitle(number + (School().gradeWord ? QStringLiteral(" курс") : QStringLiteral(" клас")));
    auto* boxes = new QGridLayout;
    boxes->setVerticalSpacing(4);
    for (const ClassRecord& row : Data().classes) {
        if (row.grade != grade) continue;
        auto* box = new QCheckBox(FieldText(row.symbol), this);
        box->setObjectName(QStringLiteral("ChkClass%1").arg(Boxes.size() + 1));
        box->setMinimumWidth(54);
        box->setChecked(HasLetter(letters, row.letter));
        const int at = static_cast<int>(Boxes.size());
        boxes->addWidget(box, at / 4, at % 4);
        Boxes.push_back(box);
        letters_.push_back(row.letter);
    }
    SpBtnAll = new QPushButton(QStringLiteral("Всички"), this);
    SpBtnAll->setObjectName(QStringLiteral("SpBtnAll"));
    SpBtnNone = new QPushButton(QStringLiteral("Нито една"), this);
    SpBtnNone->setObjectName(QStringLiteral("SpBtnNone"));
    connect(SpBtnAll, &QPushButton::clicked, this, [this] {
        for (QCheckBox* box : Boxes) box->setChecked(true);
    });
    connect(SpBtnNone, &QPushButton::clicked, this, [this] {
        for (QCheckBox* box : Boxes) box->setChecked(false);
    });
    auto* buttons = OkCancelRow(this, BtnOk, BtnCancel);
    buttons->insertWidget(0, SpBtnAll);
    buttons->insertWidget(1, SpBtnNone);
    connect(BtnOk, &QPushButton::clicked, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(boxes);
    layout->addLayout(buttons);
}

// The set is zeroed and rebuilt from the ticks only. Letters that were unticked, or that belong to
// no class shown, are dropped.
void TFClassTool::TickedLetters(uint8_t (&letters)[kLetterSetSize]) const {
    std::memset(letters, 0, kLetterSetSize);
    for (size_t i = 0; i < Boxes.size(); ++i)
        if (Boxes[i]->isChecked()) AddLetter(letters, letters_[i]);
}

// edit is replaced by the dialog's copy only on OK. Storing the result is left to the caller.
bool EditTeacher(TeacherEdit& edit, bool isNew, QWidget* owner) {
    TFTeacher dialog(edit, isNew, owner);
    if (ExecDialog(dialog) != QDialog::Accepted) return false;
    edit = dialog.Edit();
    return true;
}

} // namespace horalis
