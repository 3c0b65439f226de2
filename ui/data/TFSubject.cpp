/*
 * Edits one subject record in a modal dialog and stores nothing itself. The constructor fills the
 * number combo with every stored subject number, plus the proposed one for a new record, and loads
 * the fields from its own copy of the record. BtnOkClick validates the number and the names,
 * checks them against the other subjects, writes the fields back into that copy and accepts.
 * EditSubject runs the dialog and copies the edited record back to the caller only when it is
 * accepted.
 */
#include "ui/data/TFSubject.h"

#include "data/ConfigFiles.h"
#include "data/RecordChecks.h"
#include "data/SchoolData.h"
#include "ui/base/FieldControls.h"
#include "ui/base/MessageBox.h"
#include "ui/base/ModalDialog.h"
#include "ui/base/Text1251.h"
#include "ui/data/DialogParts.h"
#include "util/ValueTypes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace horalis {
namespace {

// A line edit with an object name and a maximum length. The limits passed below (48, 16, 4) cap
// what can be typed, before any of the storage checks in BtnOkClick run.
QLineEdit* NewEdit(QWidget* parent, const char* name, int limit) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setMaxLength(limit);
    return edit;
}

// The explanatory text under a box, which toggles the box when clicked.
QLabel* ClickableText(QWidget* parent, const char* name, const QString& text, QCheckBox* box) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setWordWrap(true);
    label->setIndent(20);
    label->setCursor(Qt::PointingHandCursor);
    // The filter object is parented to the check box, so Qt deletes it together with the box. It
    // clicks the box on each mouse release over the label. Because a click emits toggled, the
    // mutual-exclusion handlers connected in the constructor run just as they would for a direct
    // click.
    struct Toggle : QObject {
        QCheckBox* box;
        explicit Toggle(QCheckBox* b) : QObject(b), box(b) {}
        bool eventFilter(QObject*, QEvent* event) override {
            // Returning false for every other event leaves hovering, pressing and painting to the
            // label itself. Returning true on release stops the label from handling that event as
            // well.
            if (event->type() != QEvent::MouseButtonRelease) return false;
            box->click();
            return true;
        }
    };
    label->installEventFilter(new Toggle(box));
    return label;
}

void ShowError(QWidget* owner, const QString& line) {
    ShowMessage(MessageKind::Error, {line}, {}, owner);
}

} // namespace

TFSubject::TFSubject(const SubjectRecord& record, bool isNew, QWidget* owner)
    : QDialog(owner), record_(record) {
    setObjectName(QStringLiteral("FSubject"));
    setWindowTitle(QStringLiteral(" Учебен предмет"));

    EditFullName = NewEdit(this, "EditFullName", 48);
    CmbNumber = new QComboBox(this);
    CmbNumber->setObjectName(QStringLiteral("CmbNumber"));
    CmbNumber->setEditable(true);
    CmbNumber->lineEdit()->setMaxLength(4);
    QStringList numbers;
    // Numbers are offered as strings sorted by numeric value, so "12" comes after "9" rather than
    // before it. Any text that toInt cannot read counts as 0 and sorts first.
    for (const SubjectRecord& row : Data().subjects) numbers << FieldText(row.number);
    // A new record's proposed number is not yet in the subjects table. It is therefore added so
    // that it appears among the offered numbers.
    if (isNew) numbers << FieldText(record_.number);
    std::sort(numbers.begin(), numbers.end(),
              [](const QString& a, const QString& b) { return a.toInt() < b.toInt(); });
    CmbNumber->addItems(numbers);
    // The edit text is set after the items are added, so the combo shows the record's own number
    // rather than the first sorted item.
    CmbNumber->setEditText(FieldText(record_.number));
    EditName = NewEdit(this, "EditName", 16);
    EditMemo = NewEdit(this, "EditMemo", 4);
    ColorPanel = new ColorField(this);

    auto* fields = new QGridLayout;
    // Each label becomes the buddy of its field, so the label's mnemonic moves focus to the field.
    // The optional third column holds the colour field's button.
    auto addRow = [&](int row, const QString& caption, QWidget* field, QWidget* extra = nullptr) {
        auto* label = new QLabel(caption, this);
        label->setBuddy(field);
        fields->addWidget(label, row, 0);
        fields->addWidget(field, row, 1);
        if (extra) fields->addWidget(extra, row, 2);
    };
    addRow(0, QStringLiteral("Пълно име"), EditFullName);
    addRow(1, QStringLiteral("Номер"), CmbNumber);
    addRow(2, QStringLiteral("Работно име"), EditName);
    addRow(3, QStringLiteral("Съкращение"), EditMemo);
    addRow(4, QStringLiteral("Оцветяване"), ColorPanel, ColorPanel->Button());
    fields->setColumnStretch(1, 1);

    auto* regulation = new QGroupBox(QStringLiteral("По Наредба № 10"), this);
    ChkEasy = new QCheckBox(
        QStringLiteral(" Предметът е от групата на разтоварващите (леки) предмети"), regulation);
    ChkEasy->setObjectName(QStringLiteral("ChkEasy"));
    LblEasy = ClickableText(regulation, "LblEasy",
                            QStringLiteral("Изобразително изкуство, Музика, Бит и технологии, "
                                           "Технологии и предприемачество, Физическо възпитание и "
                                           "спорт"),
                            ChkEasy);
    ChkSpecialSubject = new QCheckBox(QStringLiteral(" Особен предмет"), regulation);
    ChkSpecialSubject->setObjectName(QStringLiteral("ChkSpecialSubject"));
    LblSpecial = ClickableText(regulation, "LblSpecial",
                               QStringLiteral("Час на класа, учебен час за организиране и "
                                              "провеждане на спортни дейности по чл. 92, ал. 1 от "
                                              "ЗПУО, ФУЧ"),
                               ChkSpecialSubject);
    auto* regulationLayout = new QVBoxLayout(regulation);
    regulationLayout->addWidget(ChkEasy);
    regulationLayout->addWidget(LblEasy);
    regulationLayout->addWidget(ChkSpecialSubject);
    regulationLayout->addWidget(LblSpecial);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(regulation);
    layout->addLayout(OkCancelRow(this, BtnOk, BtnCancel));
    resize(460, 360);

    EditFullName->setText(FieldText(record_.fullName));
    EditName->setText(FieldText(record_.name));
    EditMemo->setText(FieldText(record_.abbreviation));
    ColorPanel->SetValue(record_.colour);
    // Both flags are loaded before the exclusion handlers are connected. A record stored with both
    // flags set therefore shows both boxes ticked, and BtnOkClick keeps only special.
    ChkEasy->setChecked(record_.easy != 0);
    ChkSpecialSubject->setChecked(record_.special != 0);
    // Ticking one of the two clears the other.
    connect(ChkEasy, &QCheckBox::toggled, this, [this](bool on) {
        if (on) ChkSpecialSubject->setChecked(false);
    });
    connect(ChkSpecialSubject, &QCheckBox::toggled, this, [this](bool on) {
        if (on) ChkEasy->setChecked(false);
    });
    connect(BtnOk, &QPushButton::clicked, this, &TFSubject::BtnOkClick);
}

// The checks run in field order and stop at the first failure, which leaves focus on the control
// at fault. record_ is changed only after every check has passed.
void TFSubject::BtnOkClick() {
    const QString number = QStringLiteral("Номер");
    const QString name = QStringLiteral("Работно име");
    QString text;
    if (!CheckTextField(CmbNumber, number, kTypeNumber, true, text)) return;
    // The number is converted with ToCp1251 before the duplicate check, which matches the byte
    // form that SetFixedText later stores.
    const std::string numberBytes = ToCp1251(text);
    // A repeated number is allowed when Lists().autoNumberSubjects is on. Otherwise
    // SubjectNumberRepeated decides, given the bytes and this record's id.
    if (!Lists().autoNumberSubjects && SubjectNumberRepeated(numberBytes, record_.id)) {
        ShowError(this, QStringLiteral("Номерът на предмета се дублира."));
        FocusControl(CmbNumber);
        return;
    }
    // Each text field passes CheckStorableField before StoredText reads its value. The working
    // name must also pass CheckTextField as kTypeText.
    if (!CheckStorableField(EditName, name)) return;
    if (!CheckTextField(EditName, name, kTypeText, true, text)) return;
    if (!CheckStorableField(EditMemo, QStringLiteral("Съкращение"))) return;
    if (!CheckStorableField(EditFullName, QStringLiteral("Пълно име"))) return;
    const std::string nameBytes = StoredText(EditName);
    // The working name is checked for repeats whatever the numbering setting is, unlike the number
    // above.
    if (SubjectNameRepeated(nameBytes, record_.id)) {
        ShowError(this, QStringLiteral("Работното име на предмета се дублира."));
        FocusControl(EditName);
        return;
    }
    SetFixedText(record_.number, numberBytes);
    SetFixedText(record_.name, nameBytes);
    SetFixedText(record_.abbreviation, StoredText(EditMemo));
    SetFixedText(record_.fullName, StoredText(EditFullName));
    record_.colour = ColorPanel->Value();
    // A subject is never stored as both easy and special.
    if (ChkSpecialSubject->isChecked()) ChkEasy->setChecked(false);
    record_.easy = ChkEasy->isChecked() ? 1 : 0;
    record_.special = ChkSpecialSubject->isChecked() ? 1 : 0;
    // The competence group, the abstract flag and the parent subject are reset to 0 on every save
    // from this dialog, whatever the record held before.
    record_.competenceGroup = 0;
    record_.abstract = 0;
    record_.parentSubject = 0;
    accept();
}

// The dialog edits its own copy of the record. record is overwritten only when ExecDialog returns
// Accepted, so Cancel leaves the caller's record untouched.
bool EditSubject(SubjectRecord& record, bool isNew, QWidget* owner) {
    TFSubject dialog(record, isNew, owner);
    if (ExecDialog(dialog) != QDialog::Accepted) return false;
    record = dialog.Record();
    return true;
}

} // namespace horalis
