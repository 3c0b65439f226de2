/*
 * Edits a copy of the view record: two font rows whose "..." buttons open a font dialog, and one
 * checkbox per tool button passed in. Font choices go into the copy as soon as they are made; the
 * checkboxes are read only on OK. OK compares the copy with View() byte for byte and closes as
 * cancelled when nothing differs. EditInterfaceSettings copies the record back into View() only
 * when the dialog was accepted, and writes no file itself.
 */
#include "ui/data/TFInterfaceSettings.h"

#include "ui/base/ModalDialog.h"
#include "ui/base/Text1251.h"
#include "ui/data/DialogParts.h"

#include <QCheckBox>
#include <QFontDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <cstring>

namespace horalis {
namespace {

QPushButton* SmallButton(QWidget* parent, const char* name) {
    auto* button = new QPushButton(QStringLiteral("..."), parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setFixedWidth(28);
    return button;
}

} // namespace

// Example: name "Tahoma", size 9, bold set and italic clear give "Tahoma, 9 pt, Bold".
QString FontLabel(const FontSetting& font) {
    QString text = QStringLiteral("%1, %2 pt").arg(FieldText(font.name)).arg(font.size);
    if (font.bold) text += QStringLiteral(", Bold");
    if (font.italic) text += QStringLiteral(", Italic");
    return text;
}

TFInterfaceSettings::TFInterfaceSettings(const std::vector<ToolButtonEntry>& buttons,
                                         QWidget* owner)
    : QDialog(owner), record_(View()) {
    setObjectName(QStringLiteral("FInterfaceSettings"));
    setWindowTitle(QStringLiteral(" Настройка на интерфейса"));
    LblTreeFont = new QLabel(FontLabel(record_.treeFont), this);
    LblTreeFont->setObjectName(QStringLiteral("LblTreeFont"));
    SpBtnTreeFont = SmallButton(this, "SpBtnTreeFont");
    LblTableFont = new QLabel(FontLabel(record_.gridFont), this);
    LblTableFont->setObjectName(QStringLiteral("LblTableFont"));
    SpBtnTableFont = SmallButton(this, "SpBtnTableFont");
    auto* fonts = new QGridLayout;
    fonts->addWidget(new QLabel(QStringLiteral("Шрифт за дървото"), this), 0, 0);
    fonts->addWidget(LblTreeFont, 0, 1);
    fonts->addWidget(SpBtnTreeFont, 0, 2);
    fonts->addWidget(new QLabel(QStringLiteral("Шрифт за таблицата"), this), 1, 0);
    fonts->addWidget(LblTableFont, 1, 1);
    fonts->addWidget(SpBtnTableFont, 1, 2);
    fonts->setColumnStretch(1, 1);

    auto* quick = new QGroupBox(QStringLiteral("Бързи бутони"), this);
    auto* scroll = new QScrollArea(quick);
    auto* inner = new QWidget;
    auto* innerLayout = new QGridLayout(inner);
    for (size_t i = 0; i < buttons.size(); ++i) {
        auto* glyph = new QLabel(inner);
        glyph->setPixmap(buttons[i].glyph.pixmap(24, 24));
        auto* box = new QCheckBox(buttons[i].hint.trimmed(), inner);
        box->setObjectName(QStringLiteral("ChkButton%1").arg(i + 1));
        // Only positions within the record's toolButtons storage can be preset; any further
        // buttons open unticked and BtnOkClick does not store them.
        box->setChecked(i < sizeof record_.toolButtons && record_.toolButtons[i] != 0);
        innerLayout->addWidget(glyph, static_cast<int>(i), 0);
        innerLayout->addWidget(box, static_cast<int>(i), 1);
        ChkButtons.push_back(box);
    }
    scroll->setWidget(inner);
    scroll->setWidgetResizable(true);
    auto* quickLayout = new QVBoxLayout(quick);
    quickLayout->addWidget(scroll);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fonts);
    layout->addWidget(quick, 1);
    layout->addLayout(OkCancelRow(this, BtnOk, BtnCancel));
    resize(460, 520);
    connect(SpBtnTreeFont, &QPushButton::clicked, this,
            [this] { ChooseFont(record_.treeFont, LblTreeFont); });
    connect(SpBtnTableFont, &QPushButton::clicked, this,
            [this] { ChooseFont(record_.gridFont, LblTableFont); });
    connect(BtnOk, &QPushButton::clicked, this, &TFInterfaceSettings::BtnOkClick);
}

void TFInterfaceSettings::ChooseFont(FontSetting& font, QLabel* label) {
    // The dialog opens on the stored font, so Cancel leaves both the record and the label as they
    // were.
    QFont current(FieldText(font.name), font.size);
    current.setBold(font.bold != 0);
    current.setItalic(font.italic != 0);
    QFontDialog dialog(current, this);
    dialog.setObjectName(QStringLiteral("FontDialog"));
    if (ExecDialog(dialog) != QDialog::Accepted) return;
    const QFont chosen = dialog.currentFont();
    // A family name the record cannot hold keeps the stored one.
    SetFixedText(font.name, ToCp1251(chosen.family()));
    // pointSize() is not positive when the chosen font has no point size, for example a
    // pixel-sized one; the stored size is kept then.
    font.size = chosen.pointSize() > 0 ? chosen.pointSize() : font.size;
    font.bold = chosen.bold() ? 1 : 0;
    font.italic = chosen.italic() ? 1 : 0;
    label->setText(FontLabel(font));
}

void TFInterfaceSettings::BtnOkClick() {
    // Uses the same bound as the constructor, so checkboxes past the record's storage are ignored.
    for (size_t i = 0; i < ChkButtons.size() && i < sizeof record_.toolButtons; ++i)
        record_.toolButtons[i] = ChkButtons[i]->isChecked() ? 1 : 0;
    // Font changes are already in record_, so this comparison catches them as well as the checkbox
    // changes; with no change the dialog closes as cancelled and EditInterfaceSettings returns
    // false.
    if (std::memcmp(&record_, &View(), sizeof record_) == 0) {
        reject();
        return;
    }
    accept();
}

bool EditInterfaceSettings(const std::vector<ToolButtonEntry>& buttons, QWidget* owner) {
    TFInterfaceSettings dialog(buttons, owner);
    if (ExecDialog(dialog) != QDialog::Accepted) return false;
    // Only here does the in-memory view record change; Cancel discards every font chosen while the
    // dialog was open.
    View() = dialog.Record();
    return true;
}

} // namespace horalis
