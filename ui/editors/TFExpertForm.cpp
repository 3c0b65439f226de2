/*
 * The horizontal form variant of the overview editor adds a "show" choice, whose items depend on
 * the tab, and an "identify" choice to the shared form. A user choice stores its index per tab in
 * shown_ and refills the active tab's grid; Mask turns the stored index into a single bit. Showing
 * a tab reloads the list quietly and restores that tab's choice.
 */
#include "ui/editors/TFExpertForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QTabWidget>

namespace horalis {

namespace {

// Classes and any other tab without its own case get the default items. The item order matters,
// because the index becomes the bit in Mask: on the Rooms tab, index 2 gives 1 << 2 = 4.
QStringList ShowItems(OverviewTab tab) {
    switch (tab) {
    case OverviewTab::Teachers:
        return {QStringLiteral("Предмети"), QStringLiteral("Паралелки"),
                QStringLiteral("Кабинети")};
    case OverviewTab::Rooms:
        return {QStringLiteral("Паралелки"), QStringLiteral("Предмети"), QStringLiteral("Учители")};
    default:
        return {QStringLiteral("Предмети"), QStringLiteral("Учители"), QStringLiteral("Кабинети")};
    }
}

} // namespace

TFExpertForm::TFExpertForm(QWidget* owner) : OverviewEditor(false, owner) {
    setObjectName(QStringLiteral("FExpertForm"));
    setWindowTitle(QStringLiteral(" Хоризонтална форма"));
    auto* choices = new QWidget;
    LblShow = new QLabel(QStringLiteral("Показване"), choices);
    LblShow->setObjectName(QStringLiteral("LblShow"));
    CmbShow = new QComboBox(choices);
    CmbShow->setObjectName(QStringLiteral("CmbShow"));
    // Starts with the Classes items; TabShown swaps them when another tab is shown.
    CmbShow->addItems(ShowItems(OverviewTab::Classes));
    LblIdentify = new QLabel(QStringLiteral("Означаване"), choices);
    LblIdentify->setObjectName(QStringLiteral("LblIdentify"));
    CmbIdentify = new QComboBox(choices);
    CmbIdentify->setObjectName(QStringLiteral("CmbIdentify"));
    CmbIdentify->addItems({QStringLiteral("Номер"), QStringLiteral("Мемо")});
    auto* layout = new QHBoxLayout(choices);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(LblShow);
    layout->addWidget(CmbShow);
    layout->addSpacing(12);
    layout->addWidget(LblIdentify);
    layout->addWidget(CmbIdentify);
    BuildForm(choices);
    ChkColors->setChecked(true);
    connect(CmbShow, &QComboBox::currentIndexChanged, this, &TFExpertForm::CmbShowChange);
}

int TFExpertForm::Mask(OverviewTab tab) const {
    return 1 << shown_[static_cast<int>(tab)];
}

void TFExpertForm::CmbShowChange() {
    // filling_ blocks the changes that TabShown itself causes, and clear() reports index -1.
    // Without this check, a tab switch would overwrite shown_ and refill the grid.
    if (filling_ || CmbShow->currentIndex() < 0) return;
    const OverviewTab tab = ActiveTab();
    shown_[static_cast<int>(tab)] = CmbShow->currentIndex();
    FillGrid(tab);
}

void TFExpertForm::TabShown(OverviewTab tab) {
    filling_ = true;
    CmbShow->clear();
    CmbShow->addItems(ShowItems(tab));
    // Each tab gets back its own earlier choice, since shown_ is kept per tab.
    CmbShow->setCurrentIndex(shown_[static_cast<int>(tab)]);
    filling_ = false;
}

QStringList TFExpertForm::OtherClassLines() const {
    return {QStringLiteral("Моля, поставете избрания час"),
            QStringLiteral("в разписанието на избраната"),
            QStringLiteral("паралелка (на същия ред).")};
}

QStringList TFExpertForm::RefusedPlaceLines() const {
    return {QStringLiteral("Избраният час не може да бъде преместен"),
            QStringLiteral("на посоченото място (виж индикатора"),
            QStringLiteral("под главата на таблицата).")};
}

} // namespace horalis
