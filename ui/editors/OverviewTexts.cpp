/*
 * Turns the school data into the texts and colours of the overview grids: a class's lesson slot,
 * or a teacher's or room's occupancy cell, becomes its shown items, one per line joined by "|",
 * with the parts of a lesson joined by "/". Each function that takes a mask first narrows it
 * through EffectiveMask, so an empty or out-of-range mask still shows one item. ShownItem names
 * the one item that decides whose record lends a cell its colours.
 */
#include "ui/editors/OverviewTexts.h"

#include "data/Lookups.h"
#include "data/SchoolData.h"
#include "output/TimetableCellText.h"
#include "timetable/TimetableModel.h"
#include "ui/base/Text1251.h"

#include <QStringList>

namespace horalis {

namespace {

// Keeps only the bits of the kOverviewItems items. With three items, mask 8 becomes 0 and then 1,
// so the first item shows, while mask 6 stays 6.
int EffectiveMask(int mask) {
    mask &= (1 << kOverviewItems) - 1;
    return mask == 0 ? 1 : mask;
}

// Item 0 is the part's subject, item 1 its teacher, and any other value its room number.
QString PartItem(const LessonSlot& slot, int part, int item, bool abbreviation) {
    switch (item) {
    case 0:
        return SubjectShortText(slot.subject[part], abbreviation);
    case 1:
        return TeacherShortText(slot.teacher[part], abbreviation);
    default:
        return RoomNumberText(slot.room[part]);
    }
}

} // namespace

// An id that is not found gives an empty text, as it does for teachers and rooms below.
QString SubjectShortText(EntityId subject, bool abbreviation) {
    const int at = FindSubject(subject);
    if (at < 0) return {};
    const SubjectRecord& record = Data().subjects[at];
    return abbreviation ? FieldText(record.abbreviation) : FieldText(record.number);
}

QString TeacherShortText(EntityId teacher, bool abbreviation) {
    const int at = FindTeacher(teacher);
    if (at < 0) return {};
    const TeacherRecord& record = Data().teachers[at];
    return abbreviation ? FieldText(record.abbreviation) : FieldText(record.number);
}

QString RoomNumberText(EntityId room) {
    const int at = FindRoom(room);
    return at < 0 ? QString() : FieldText(Data().rooms[at].number);
}

// The lowest set bit wins: mask 6 shows item 1, and mask 0 shows item 0 because EffectiveMask
// turns it into 1.
int ShownItem(int mask) {
    mask = EffectiveMask(mask);
    for (int item = 0; item < kOverviewItems; ++item) {
        if (mask & (1 << item)) return item;
    }
    return 0;
}

QString OverviewClassCell(const LessonSlot& slot, int mask, bool abbreviation, bool allParts) {
    if (!IsOccupied(slot)) return {};
    mask = EffectiveMask(mask);
    // Without allParts only part 0 is read, however many parts the slot holds.
    const int parts = allParts ? OccupiedParts(slot) : 1;
    QStringList lines;
    for (int item = 0; item < kOverviewItems; ++item) {
        if (!(mask & (1 << item))) continue;
        QStringList pieces;
        bool any = false;
        for (int part = 0; part < parts; ++part) {
            pieces << PartItem(slot, part, item, abbreviation);
            any |= !pieces.back().isEmpty();
        }
        // Parts without a room (or teacher) at all leave the line empty rather than a lone "/".
        lines << (any ? pieces.join(QLatin1Char('/')) : QString());
    }
    // Items are read in item order, whatever the order of the bits. Example: mask 5 with two parts
    // gives "subject1/subject2|room1/room2", and "subject1/subject2|" when neither part has a
    // room.
    return lines.join(QLatin1Char('|'));
}

QString OverviewOccupancyCell(OverviewTab tab, const OccupancyCell& cell, int day, int period,
                              int mask, bool abbreviation) {
    if (cell.occupant == 0) return {};
    mask = EffectiveMask(mask);
    const QString subject = SubjectShortText(cell.subject, abbreviation);
    const QString occupant = FromCp1251(OccupantText(cell, day, period));
    // A teacher's cell holds the lesson's room, a room's cell the lesson's teacher.
    const QString other = tab == OverviewTab::Teachers ? RoomNumberText(cell.other)
                                                       : TeacherShortText(cell.other, abbreviation);
    // The teachers tab orders subject, class, room; the rooms tab orders class, subject, teacher.
    const QString items[kOverviewItems] = {
        tab == OverviewTab::Teachers ? subject : occupant,
        tab == OverviewTab::Teachers ? occupant : subject,
        other,
    };
    QStringList lines;
    for (int item = 0; item < kOverviewItems; ++item) {
        if (mask & (1 << item)) lines << items[item];
    }
    return lines.join(QLatin1Char('|'));
}

bool OverviewCellColours(OverviewTab tab, int mask, EntityId subject, EntityId teacher,
                         uint32_t& background, uint32_t& text) {
    // Only the first shown item counts: mask 3 on the classes tab gives item 0, so the cell takes
    // the subject's colours.
    const int item = ShownItem(mask);
    const bool showsSubject = (tab == OverviewTab::Classes && item == 0) ||
                              (tab == OverviewTab::Teachers && item == 0) ||
                              (tab == OverviewTab::Rooms && item == 1);
    const bool showsTeacher =
        (tab == OverviewTab::Classes && item == 1) || (tab == OverviewTab::Rooms && item == 2);
    if (showsSubject) {
        const int at = FindSubject(subject);
        if (at < 0) return false;
        background = Data().subjects[at].colour;
        text = Data().subjects[at].secondColour;
    } else if (showsTeacher) {
        const int at = FindTeacher(teacher);
        if (at < 0) return false;
        background = Data().teachers[at].colour;
        text = Data().teachers[at].secondColour;
    } else {
        return false;
    }
    // Both outputs are already written when this test fails. Only the low 24 bits are compared
    // with kNoColour, so the top byte of the stored colour plays no part.
    return (background & 0xFFFFFF) != kNoColour;
}

} // namespace horalis
