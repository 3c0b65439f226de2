/*
 * The vertical overview editor adds a row of choices above the OverviewEditor form. It holds an
 * identify combo, three check boxes per tab that pick which lines each cell shows, and a teacher
 * combo that picks number, abbreviation or name for teacher headings. Each tab's line choice is a
 * bit mask kept in a file-level array, so it survives closing and reopening the form until
 * ResetRememberedLines is called. Mask hands the stored mask to the base class. A check box click
 * rebuilds the mask from the boxes and refills that tab's grid. TabShown shows only the active
 * tab's check boxes and shows the teacher combo only on the teacher tab.
 */
#include "ui/editors/TFVerticalExpertForm.h"

#include "data/Lookups.h"
#include "data/SchoolData.h"
#include "ui/base/Text1251.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>

namespace horalis {

namespace {

// The lines each tab's cells show, kept while the program runs.
int rememberedMasks[3] = {1, 1, 1};

} // namespace

void TFVerticalExpertForm::ResetRememberedLines() {
    // Mask 1 leaves only the first line checked.
    for (int& mask : rememberedMasks) mask = 1;
}

TFVerticalExpertForm::TFVerticalExpertForm(QWidget* owner) : OverviewEditor(true, owner) {
    setObjectName(QStringLiteral("FVerticalExpertForm"));
    setWindowTitle(QStringLiteral(" Вертикална форма"));
    auto* choices = new QWidget;
    auto* layout = new QHBoxLayout(choices);
    layout->setContentsMargins(0, 0, 0, 0);
    LblIdentify = new QLabel(QStringLiteral("Означаване"), choices);
    LblIdentify->setObjectName(QStringLiteral("LblIdentify"));
    CmbIdentify = new QComboBox(choices);
    CmbIdentify->setObjectName(QStringLiteral("CmbIdentify"));
    CmbIdentify->addItems({QStringLiteral("Номер"), QStringLiteral("Мемо")});
    layout->addWidget(LblIdentify);
    layout->addWidget(CmbIdentify);
    layout->addSpacing(12);
    const QStringList texts[3] = {
        {QStringLiteral(" Предмет"), QStringLiteral(" Учител"), QStringLiteral(" Кабинет")},
        {QStringLiteral(" Предмет"), QStringLiteral(" Паралелка"), QStringLiteral(" Кабинет")},
        {QStringLiteral(" Паралелка"), QStringLiteral(" Предмет"), QStringLiteral(" Учител")},
    };
    // The names are indexed by tab and numbered from 1, giving "ClassCheck1" to "ClassCheck3", and
    // likewise for the other tabs.
    const char* names[3] = {"ClassCheck", "TeacherCheck", "RoomCheck"};
    for (int tab = 0; tab < 3; ++tab) {
        groups_[tab] = new QWidget(choices);
        auto* group = new QHBoxLayout(groups_[tab]);
        group->setContentsMargins(0, 0, 0, 0);
        std::array<QCheckBox*, 3>& checks = Checks(static_cast<OverviewTab>(tab));
        for (int item = 0; item < 3; ++item) {
            checks[item] = new QCheckBox(texts[tab][item], groups_[tab]);
            checks[item]->setObjectName(
                QStringLiteral("%1%2").arg(QLatin1String(names[tab])).arg(item + 1));
            // Bit n of the remembered mask sets box n. For example, mask 5 checks the first and
            // third boxes.
            checks[item]->setChecked(rememberedMasks[tab] >> item & 1);
            group->addWidget(checks[item]);
        }
        layout->addWidget(groups_[tab]);
    }
    LblShowTeacher = new QLabel(QStringLiteral("Учители по"), choices);
    LblShowTeacher->setObjectName(QStringLiteral("LblShowTeacher"));
    CmbShowTeacher = new QComboBox(choices);
    CmbShowTeacher->setObjectName(QStringLiteral("CmbShowTeacher"));
    CmbShowTeacher->addItems(
        {QStringLiteral("Номер"), QStringLiteral("Мемо"), QStringLiteral("Име")});
    layout->addSpacing(12);
    layout->addWidget(LblShowTeacher);
    layout->addWidget(CmbShowTeacher);
    BuildForm(choices);
    // Colours are for the horizontal form only.
    ChkColors->setChecked(false);
    ChkColors->setEnabled(false);
    for (QCheckBox* check : ClassCheck)
        connect(check, &QCheckBox::clicked, this, &TFVerticalExpertForm::ClassCheckClick);
    for (QCheckBox* check : TeacherCheck)
        connect(check, &QCheckBox::clicked, this, &TFVerticalExpertForm::TeacherCheckClick);
    for (QCheckBox* check : RoomCheck)
        connect(check, &QCheckBox::clicked, this, &TFVerticalExpertForm::RoomCheckClick);
    connect(CmbShowTeacher, &QComboBox::currentIndexChanged, this,
            &TFVerticalExpertForm::CmbShowTeacherChange);
    // At start, only the active tab's check box group and controls are visible.
    FormCreate();
}

void TFVerticalExpertForm::FormCreate() {
    TabShown(ActiveTab());
}

std::array<QCheckBox*, 3>& TFVerticalExpertForm::Checks(OverviewTab tab) {
    switch (tab) {
    case OverviewTab::Teachers:
        return TeacherCheck;
    case OverviewTab::Rooms:
        return RoomCheck;
    // Any tab other than teachers and rooms uses the class boxes.
    default:
        return ClassCheck;
    }
}

int TFVerticalExpertForm::Mask(OverviewTab tab) const {
    // The stored mask is read rather than the boxes; each click writes it back, so the two stay in
    // step.
    return rememberedMasks[static_cast<int>(tab)];
}

void TFVerticalExpertForm::CheckClick(OverviewTab tab) {
    int mask = 0;
    const std::array<QCheckBox*, 3>& checks = Checks(tab);
    // First and third boxes checked give 1 | 4 = 5, and no box checked gives 0.
    for (int item = 0; item < 3; ++item) mask |= checks[item]->isChecked() ? 1 << item : 0;
    rememberedMasks[static_cast<int>(tab)] = mask;
    // Only the tab whose boxes changed is refilled.
    FillGrid(tab);
}

void TFVerticalExpertForm::ClassCheckClick() {
    CheckClick(OverviewTab::Classes);
}

void TFVerticalExpertForm::TeacherCheckClick() {
    CheckClick(OverviewTab::Teachers);
}

void TFVerticalExpertForm::RoomCheckClick() {
    CheckClick(OverviewTab::Rooms);
}

void TFVerticalExpertForm::CmbShowTeacherChange() {
    // Only the teacher tab's headings depend on this combo, so only that tab is refilled.
    FillGrid(OverviewTab::Teachers);
}

QString TFVerticalExpertForm::TeacherHeading(EntityId teacher) const {
    const int at = FindTeacher(teacher);
    // An unknown teacher gets an empty heading.
    if (at < 0) return {};
    const TeacherRecord& record = Data().teachers[at];
    // Index 1 gives the abbreviation and index 2 the name. Index 0, any other index and a missing
    // combo give the number.
    switch (CmbShowTeacher != nullptr ? CmbShowTeacher->currentIndex() : 0) {
    case 1:
        return FieldText(record.abbreviation);
    case 2:
        return FieldText(record.name);
    default:
        return FieldText(record.number);
    }
}

void TFVerticalExpertForm::TabShown(OverviewTab tab) {
    // Groups are indexed by the tab's value, so exactly one group is visible.
    for (int i = 0; i < 3; ++i) groups_[i]->setVisible(i == static_cast<int>(tab));
    LblShowTeacher->setVisible(tab == OverviewTab::Teachers);
    CmbShowTeacher->setVisible(tab == OverviewTab::Teachers);
}

QStringList TFVerticalExpertForm::OtherClassLines() const {
    return {QStringLiteral("Моля, поставете избрания час"),
            QStringLiteral("в разписанието на избраната"),
            QStringLiteral("паралелка (в същата колона).")};
}

QStringList TFVerticalExpertForm::RefusedPlaceLines() const {
    return {QStringLiteral("Избраният час не може да бъде преместен"),
            QStringLiteral("на посоченото място (виж цветния индикатор)")};
}

} // namespace horalis
