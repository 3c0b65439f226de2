#pragma once
// The texts the editors show for subjects, teachers, rooms and classes, and the combo-box
// helpers they share: items holding an id, selecting by id.
#include "data/Records.h"

#include <QString>

class QComboBox;

namespace horalis {

// Number and name when the lists show subjects by number, else the name.
QString SubjectListText(EntityId subject);
QString SubjectName(EntityId subject);
QString TeacherName(EntityId teacher);
// Number and name joined by a blank, or the number alone when the room has no name.
QString RoomListText(EntityId room);
QString ClassSymbol(EntityId classId);
// "Сборна група: 10 а, б" for a combined number, empty for 0.
QString CombinedGroupLabel(int combined);

// The id the current item holds (0 for none or the empty item).
EntityId CurrentId(const QComboBox* combo);
// Selects the item holding the id; the empty first item (or none) when no item holds it.
void SelectId(QComboBox* combo, EntityId id);
// Adds an item holding the id.
void AddIdItem(QComboBox* combo, const QString& text, EntityId id);

} // namespace horalis
