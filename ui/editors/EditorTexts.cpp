/*
 * Builds the display texts of records looked up by id, converting the shared text helpers' bytes
 * to QString, and keeps ids in combo items as uint data. A lookup that finds nothing gives an
 * empty string.
 */
#include "ui/editors/EditorTexts.h"

#include "data/ConfigFiles.h"
#include "data/Lookups.h"
#include "data/SchoolData.h"
#include "output/TimetableCellText.h"
#include "ui/base/Text1251.h"

#include <QComboBox>

namespace horalis {

QString SubjectListText(EntityId subject) {
    const int at = FindSubject(subject);
    if (at < 0) return {};
    const SubjectRecord& record = Data().subjects[at];
    const QString name = FieldText(record.name);
    // The subjectsByNumber list setting picks the form: number 12 with name Math gives "12 Math".
    if (!Lists().subjectsByNumber) return name;
    return FieldText(record.number) + QLatin1Char(' ') + name;
}

QString SubjectName(EntityId subject) {
    return FromCp1251(SubjectText(subject, false));
}

QString TeacherName(EntityId teacher) {
    return FromCp1251(TeacherText(teacher));
}

QString RoomListText(EntityId room) {
    const int at = FindRoom(room);
    if (at < 0) return {};
    const RoomRecord& record = Data().rooms[at];
    const QString name = FieldText(record.name);
    const QString number = FieldText(record.number);
    // With an empty name no trailing blank is added.
    return name.isEmpty() ? number : number + QLatin1Char(' ') + name;
}

QString ClassSymbol(EntityId classId) {
    return FromCp1251(ClassText(classId));
}

QString CombinedGroupLabel(int combined) {
    if (combined == 0) return {};
    return QStringLiteral("Сборна група: ") + FromCp1251(CombinedGroupText(combined, 0, 0));
}

EntityId CurrentId(const QComboBox* combo) {
    // A null combo or no current item gives 0, the same id the empty item holds.
    if (combo == nullptr || combo->currentIndex() < 0) return 0;
    return static_cast<EntityId>(combo->currentData().toUInt());
}

void SelectId(QComboBox* combo, EntityId id) {
    const int at = combo->findData(static_cast<uint>(id));
    // A missing id selects index 0, or -1 in an empty combo, which clears the selection.
    combo->setCurrentIndex(at >= 0 ? at : (combo->count() > 0 ? 0 : -1));
}

void AddIdItem(QComboBox* combo, const QString& text, EntityId id) {
    // Stored as uint so that findData in SelectId matches the same variant type.
    combo->addItem(text, static_cast<uint>(id));
}

} // namespace horalis
