#pragma once
// A growable table of plain fixed-size records. Readers on either thread read the rows directly:
// the tables change only while the optimisation worker is paused, which builds without NDEBUG
// check at every change (data/StoreChangeCheck.h).
#include "data/StoreChangeCheck.h"

#include <cstring>
#include <type_traits>
#include <vector>

namespace horalis {

template <class Record> class RecordTable {
    static_assert(std::is_trivially_copyable_v<Record>, "records are copied as bytes");

public:
    int Count() const { return static_cast<int>(rows_.size()); }
    bool Empty() const { return rows_.empty(); }
    Record& operator[](int i) { return rows_[static_cast<size_t>(i)]; }
    const Record& operator[](int i) const { return rows_[static_cast<size_t>(i)]; }
    Record* begin() { return rows_.data(); }
    Record* end() { return rows_.data() + rows_.size(); }
    const Record* begin() const { return rows_.data(); }
    const Record* end() const { return rows_.data() + rows_.size(); }
    const Record* Data() const { return rows_.data(); }

    void Clear() {
        Changing();
        rows_.clear();
    }
    void Append(const Record& record) {
        Changing();
        rows_.push_back(record);
    }
    // Inserts before position (0..Count()).
    void Insert(int position, const Record& record) {
        Changing();
        rows_.insert(rows_.begin() + position, record);
    }
    void Remove(int position) {
        Changing();
        rows_.erase(rows_.begin() + position);
    }
    void Remove(int position, int count) {
        Changing();
        rows_.erase(rows_.begin() + position, rows_.begin() + position + count);
    }
    void Replace(int position, const Record& record) {
        Changing();
        rows_[static_cast<size_t>(position)] = record;
    }
    // Replaces the whole contents (sorting, reloading) in one change.
    template <class Range> void Assign(const Range& rows) {
        Changing();
        rows_.assign(std::begin(rows), std::end(rows));
    }
    std::vector<Record> Copy() const { return rows_; }
private:
    static void Changing() {
#ifndef NDEBUG
        CheckStoreChange();
#endif
    }

    std::vector<Record> rows_;
};

// Byte-wise equality of two records (records hold no padding: they are packed).
template <class Record> bool SameBytes(const Record& a, const Record& b) {
    return std::memcmp(&a, &b, sizeof(Record)) == 0;
}

} // namespace horalis
