#pragma once
// Numbering of the records that carry a number text: position i gets i + 1.
#include "data/RecordTable.h"

namespace horalis {

// "%02d" of position + 1, or "%03d" when the table holds 100 records or more.
void FormatRecordNumber(char (&number)[5], int position, int count);

template <class Record> void RenumberRecords(RecordTable<Record>& table) {
    const int count = table.Count();
    for (int i = 0; i < count; ++i) {
        Record record = table[i];
        FormatRecordNumber(record.number, i, count);
        table.Replace(i, record);
    }
}

} // namespace horalis
