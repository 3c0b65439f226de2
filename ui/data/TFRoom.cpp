/*
 * Edits a copy of a room across two pages. The general page holds number, name, colour, the
 * read-only home-room classes and two check lists of subjects and teachers; the second page holds
 * morning and afternoon period grids for the restriction. StoredRoomEdit gathers a record's stored
 * links and restriction, EditRoom runs the dialog and returns the checked values, and
 * StoreRoomEdit writes them. It stores the record first, so a new room has an id for its links. An
 * empty link list means the room admits everything, and the lists show that as every item ticked.
 */
#include "ui/data/TFRoom.h"

#include "data/DataWrites.h"
#include "data/ConfigFiles.h"
#include "data/Lookups.h"
#include "data/PeriodMasks.h"
#include "data/RecordChecks.h"
#include "data/Rooms.h"
#include "data/SchoolData.h"
#include "ui/base/FieldControls.h"
#include "ui/base/MessageBox.h"
#include "ui/base/ModalDialog.h"
#include "ui/base/PeriodMarkGrid.h"
#include "ui/base/Text1251.h"
#include "ui/data/DialogParts.h"
#include "ui/data/PeriodGrids.h"
#include "util/ValueTypes.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace horalis {
namespace {

// Collects every partner of the room in table order; a room with no links yields an empty list,
// which is read as admitting all.
std::vector<EntityId> LinksOf(const RecordTable<RoomLink>& links, EntityId room) {
    std::vector<EntityId> ids;
    for (const RoomLink& link : links)
        if (link.room == room) ids.push_back(link.partner);
    return ids;
}

// A home-room class that is not found, including id 0, shows as blank.
QString ClassSymbol(EntityId id) {
    const int at = FindClass(id);
    return at < 0 ? QString() : FieldText(Data().classes[at].symbol);
}

// A list ticked for the links, or wholly ticked when there are none.
void TickLinks(QListWidget* list, const std::vector<EntityId>& ids) {
    if (ids.empty())
        SetAllChecked(list, true);
    else
        CheckIds(list, ids);
}

// The ticked ids; every item ticked means no link (the room admits all).
std::vector<EntityId> LinksFrom(const QListWidget* list) {
    return AllChecked(list) ? std::vector<EntityId>{} : CheckedIds(list);
}

} // namespace

RoomEdit StoredRoomEdit(const RoomRecord& record) {
    RoomEdit edit;
    edit.record = record;
    edit.subjects = LinksOf(Data().roomSubjects, record.id);
    edit.teachers = LinksOf(Data().roomTeachers, record.id);
    // Without a stored restriction the default record is kept; either way its id is set to the
    // room's, so the grids and StoreRoomEdit refer to this room.
    const int at = FindRoomRestriction(record.id);
    if (at >= 0) edit.restriction = Data().roomRestrictions[at];
    edit.restriction.id = record.id;
    return edit;
}

TFRoom::TFRoom(const RoomEdit& edit, QWidget* owner) : QDialog(owner), edit_(edit) {
    setObjectName(QStringLiteral("FRoom"));
    setWindowTitle(QStringLiteral(" Кабинет"));
    PageControl = new QTabWidget(this);
    PageControl->setObjectName(QStringLiteral("PageControl"));

    auto* general = new QWidget;
    EditNumber = new QLineEdit(general);
    EditNumber->setObjectName(QStringLiteral("EditNumber"));
    // The lengths 4 and 24 bound what can be typed; BtnOkClick still checks that the name can be
    // stored.
    EditNumber->setMaxLength(4);
    EditName = new QLineEdit(general);
    EditName->setObjectName(QStringLiteral("EditName"));
    EditName->setMaxLength(24);
    ColorPanel = new ColorField(general);
    LblMorningClass = new QLabel(general);
    LblMorningClass->setObjectName(QStringLiteral("LblMorningClass"));
    LblAfternoonClass = new QLabel(general);
    LblAfternoonClass->setObjectName(QStringLiteral("LblAfternoonClass"));
    const CheckListBox subjects =
        MakeCheckList(general, QStringLiteral("ChkListSubjects"), QStringLiteral("Предмети"));
    const CheckListBox teachers =
        MakeCheckList(general, QStringLiteral("ChkListTeachers"), QStringLiteral("Учители"));
    ChkListSubjects = subjects.list;
    ChkListTeachers = teachers.list;

    auto* fields = new QGridLayout;
    auto addRow = [&](int row, const QString& caption, QWidget* field, QWidget* extra = nullptr) {
        auto* label = new QLabel(caption, general);
        label->setBuddy(field);
        fields->addWidget(label, row, 0);
        fields->addWidget(field, row, 1);
        if (extra) fields->addWidget(extra, row, 2);
    };
    addRow(0, QStringLiteral("Номер"), EditNumber);
    addRow(1, QStringLiteral("Име"), EditName);
    addRow(2, QStringLiteral("Оцветяване"), ColorPanel, ColorPanel->Button());
    addRow(3, QStringLiteral("Класна стая на (сутрин)"), LblMorningClass);
    addRow(4, QStringLiteral("Класна стая на (следобед)"), LblAfternoonClass);
    fields->setColumnStretch(1, 1);
    auto* lists = new QHBoxLayout;
    lists->addWidget(subjects.panel);
    lists->addWidget(teachers.panel);
    auto* generalLayout = new QVBoxLayout(general);
    generalLayout->addLayout(fields);
    generalLayout->addLayout(lists, 1);
    PageControl->addTab(general, QStringLiteral(" Кабинет "));

    auto* limits = new QWidget;
    Grid1 = new PeriodMarkGrid(limits);
    Grid1->setObjectName(QStringLiteral("Grid1"));
    Grid2 = new PeriodMarkGrid(limits);
    Grid2->setObjectName(QStringLiteral("Grid2"));
    auto* limitsLayout = new QGridLayout(limits);
    auto* heading =
        new QLabel(QStringLiteral("Ограничения за използването на кабинета (ако има такива)"), limits);
    limitsLayout->addWidget(heading, 0, 0, 1, 2);
    limitsLayout->addWidget(new QLabel(QStringLiteral("Сутрин"), limits), 1, 0);
    limitsLayout->addWidget(new QLabel(QStringLiteral("Следобед"), limits), 1, 1);
    limitsLayout->addWidget(Grid1, 2, 0, Qt::AlignTop);
    limitsLayout->addWidget(Grid2, 2, 1, Qt::AlignTop);
    limitsLayout->setRowStretch(3, 1);
    PageControl->addTab(limits, QStringLiteral(" Ограничения "));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PageControl, 1);
    layout->addLayout(OkCancelRow(this, BtnOk, BtnCancel));
    resize(560, 520);

    EditNumber->setText(FieldText(edit_.record.number));
    EditName->setText(FieldText(edit_.record.name));
    ColorPanel->SetValue(edit_.record.colour);
    LblMorningClass->setText(ClassSymbol(edit_.record.morningClass));
    LblAfternoonClass->setText(ClassSymbol(edit_.record.afternoonClass));
    // Both lists are filled before TickLinks runs, because ticking can only reach items that
    // already exist.
    FillOrderedList(ChkListSubjects, SubjectEntries(), Lists().subjectsByNumber, true);
    // Teachers' names shortened to the list's width less 40 pixels.
    const QFontMetrics metrics(ChkListTeachers->font());
    const int width = std::max(40, 240 - 40);
    for (const OrderedItem& item : OrderedItems(TeacherEntries(), Lists().teachersByNumber))
        AddCheckItem(ChkListTeachers, FitNameToWidth(metrics, width, item.text), item.id, false);
    TickLinks(ChkListSubjects, edit_.subjects);
    TickLinks(ChkListTeachers, edit_.teachers);
    LoadPeriodGrids(Grid1, Grid2, edit_.restriction);
    connect(BtnOk, &QPushButton::clicked, this, &TFRoom::BtnOkClick);
}

void TFRoom::BtnOkClick() {
    QString text;
    // Each check returns on its first failure and leaves the dialog open. edit_ is written only
    // after every check passes, so a refused OK changes nothing.
    if (!CheckTextField(EditNumber, QStringLiteral("Номер"), kTypeNumber, true, text)) return;
    const std::string number = ToCp1251(text);
    // The room's own id is passed so that keeping its current number is not counted as a repeat.
    if (RoomNumberRepeated(number, edit_.record.id)) {
        ShowMessage(MessageKind::Error, {QStringLiteral("Номерът на кабинета се дублира.")}, {},
                    this);
        FocusControl(EditNumber);
        return;
    }
    if (!CheckStorableField(EditName, QStringLiteral("Име"))) return;
    if (!CheckTextField(EditName, QStringLiteral("Име"), kTypeText, true, text)) return;
    SetFixedText(edit_.record.number, number);
    SetFixedText(edit_.record.name, StoredText(EditName));
    edit_.record.colour = ColorPanel->Value();
    // Every item ticked stores an empty list; for example, ticking 3 of 3 subjects stores none,
    // which means the same as admitting all.
    edit_.subjects = LinksFrom(ChkListSubjects);
    edit_.teachers = LinksFrom(ChkListTeachers);
    StorePeriodGrids(Grid1, Grid2, edit_.restriction);
    accept();
}

bool EditRoom(RoomEdit& edit, QWidget* owner) {
    TFRoom dialog(edit, owner);
    if (ExecDialog(dialog) != QDialog::Accepted) return false;
    // On Cancel, edit keeps what the caller passed in.
    edit = dialog.Edit();
    return true;
}

EntityId StoreRoomEdit(RoomEdit edit, WriteResult& written) {
    DataWrites writes; // the record's own file is written by the add or update
    EntityId id = edit.record.id;
    // Id 0 is a new room: AddRoom gives its id, or 0 when it refused the record, and then nothing
    // else is stored.
    if (id == 0) {
        id = AddRoom(edit.record);
        if (id == 0) return 0;
    } else if (UpdateRoom(edit.record) == UpdateResult::Failed) {
        return 0;
    }
    // Each &= keeps the first failure in written while the later writes still run.
    written &= ReplaceRoomTeachers(id, edit.teachers, true);
    written &= ReplaceRoomSubjects(id, edit.subjects, true);
    // A new room has an id only from this point, so the restriction is stamped with it before
    // being stored.
    edit.restriction.id = id;
    written &= StoreRoomRestriction(edit.restriction);
    written &= writes.Result();
    return id;
}

} // namespace horalis
