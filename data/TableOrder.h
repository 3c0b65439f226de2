#pragma once
// Small helpers shared by the table operations: lookups by id, fresh ids, ordered positions,
// guarded inserts and the move of an edited record to its place in number order.
#include "data/FixedText.h"
#include "data/RecordTable.h"
#include "data/Records.h"
#include "data/UpdateResult.h"

#include <cstring>
#include <new>
#include <string_view>
#include <tuple>

namespace horalis {

// The whole number at the start of a number text (leading blanks skipped); 0 without digits.
int NumberValue(const char* text);
// Byte order of two zero-ended texts: negative, 0 or positive.
int CompareText(const char* a, const char* b);
// Order of two number texts read as whole numbers.
int CompareNumberValue(const char* a, const char* b);

template <class Record> int FindById(const RecordTable<Record>& table, EntityId id) {
    if (id == 0) return -1;
    for (int i = 0; i < table.Count(); ++i)
        if (table[i].id == id) return i;
    return -1;
}

// The largest id of the table + 1; 0 when the 16-bit ids are exhausted.
template <class Record> EntityId NextId(const RecordTable<Record>& table) {
    unsigned largest = 0;
    for (const Record& record : table)
        if (record.id > largest) largest = record.id;
    return largest >= 0xFFFF ? 0 : static_cast<EntityId>(largest + 1);
}

// The position after the last record for which `test` holds; 0 when none does.
template <class Record, class Test>
int PositionAfterLast(const RecordTable<Record>& table, Test test) {
    for (int i = table.Count(); i > 0; --i)
        if (test(table[i - 1])) return i;
    return 0;
}

// The position of the first record for which `test` holds; Count() when none does.
template <class Record, class Test>
int PositionOfFirst(const RecordTable<Record>& table, Test test) {
    for (int i = 0; i < table.Count(); ++i)
        if (test(table[i])) return i;
    return table.Count();
}

// Insert that reports a table unable to grow instead of throwing.
template <class Record>
bool TryInsert(RecordTable<Record>& table, int position, const Record& record) {
    try {
        table.Insert(position, record);
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

// A sort key of three numbers. The parameters are taken by value so that packed record fields
// are copied, never bound to a reference at a misaligned address.
inline std::tuple<int, int, int> SortKey(int first, int second, int third) {
    return {first, second, third};
}

// Inserts after the last record whose key is not greater: the table's order kept, and records
// of equal keys in the order they came.
template <class Record, class Key>
bool InsertInKeyOrder(RecordTable<Record>& table, const Record& record, Key key) {
    const auto recordKey = key(record);
    return TryInsert(table,
                     PositionAfterLast(table, [&](const Record& r) { return key(r) <= recordKey; }),
                     record);
}

// Gives the record the table's next id and inserts it at the position; returns the id, 0 when
// the ids are exhausted or the table cannot grow.
template <class Record>
EntityId InsertWithNewId(RecordTable<Record>& table, Record record, int position) {
    record.id = NextId(table);
    if (record.id == 0 || !TryInsert(table, position, record)) return 0;
    return record.id;
}

// Where a new record goes in number order: before the first record whose number, read as a
// whole number, is not smaller (subjects, teachers).
template <class Record>
int BeforeFirstNumberNotSmaller(const RecordTable<Record>& table, const char* number) {
    const int value = NumberValue(number);
    return PositionOfFirst(table, [&](const Record& r) { return NumberValue(r.number) >= value; });
}

// Where a new record goes in text order: after the last record whose number text compares
// lower (plans, rooms).
template <class Record>
int AfterLastLowerText(const RecordTable<Record>& table, const char* number) {
    return PositionAfterLast(table,
                             [&](const Record& r) { return CompareText(r.number, number) < 0; });
}

template <class Record> void MoveRecord(RecordTable<Record>& table, int from, int to) {
    if (from == to) return;
    const Record record = table[from];
    table.Remove(from);
    table.Insert(to, record);
}

// Stores an edited record over the record of its id. When its number changed, it moves forward
// past records whose number is not greater, or back past records whose number is not smaller
// (`compare` orders two number texts). Unchanged when the bytes are the same.
template <class Record, class Compare>
UpdateResult StoreInNumberOrder(RecordTable<Record>& table, const Record& record, Compare compare) {
    const int at = FindById(table, record.id);
    if (at < 0) return UpdateResult::Failed;
    const Record old = table[at];
    if (SameBytes(old, record)) return UpdateResult::Unchanged;
    table.Replace(at, record);
    const int order = compare(record.number, old.number);
    int to = at;
    if (order > 0) {
        while (to + 1 < table.Count() && compare(table[to + 1].number, record.number) <= 0) ++to;
    } else if (order < 0) {
        while (to > 0 && compare(table[to - 1].number, record.number) >= 0) --to;
    }
    MoveRecord(table, at, to);
    return UpdateResult::Changed;
}

// Removes every record for which `test` holds; returns how many.
template <class Record, class Test> int RemoveWhere(RecordTable<Record>& table, Test test) {
    int removed = 0;
    for (int i = table.Count() - 1; i >= 0; --i) {
        if (test(table[i])) {
            table.Remove(i);
            ++removed;
        }
    }
    return removed;
}

} // namespace horalis
