#pragma once
// A growable table of plain fixed-size records. Every change of length or contents takes the
// table's lock, so a reader on the optimisation thread never sees a buffer in the middle of a
// move; readers on the user-interface thread read the rows directly.
#include <cstring>
#include <mutex>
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
        std::lock_guard guard(lock_);
        rows_.clear();
    }
    void Append(const Record& record) {
        std::lock_guard guard(lock_);
        rows_.push_back(record);
    }
    // Inserts before position (0..Count()).
    void Insert(int position, const Record& record) {
        std::lock_guard guard(lock_);
        rows_.insert(rows_.begin() + position, record);
    }
    void Remove(int position) {
        std::lock_guard guard(lock_);
        rows_.erase(rows_.begin() + position);
    }
    void Remove(int position, int count) {
        std::lock_guard guard(lock_);
        rows_.erase(rows_.begin() + position, rows_.begin() + position + count);
    }
    void Replace(int position, const Record& record) {
        std::lock_guard guard(lock_);
        rows_[static_cast<size_t>(position)] = record;
    }
    // Replaces the whole contents (sorting, reloading) under one lock.
    template <class Range> void Assign(const Range& rows) {
        std::lock_guard guard(lock_);
        rows_.assign(std::begin(rows), std::end(rows));
    }
    std::vector<Record> Copy() const { return rows_; }
    // Held by a reader on another thread for the length of one read.
    std::mutex& Lock() const { return lock_; }

private:
    std::vector<Record> rows_;
    mutable std::mutex lock_;
};

// Byte-wise equality of two records (records hold no padding: they are packed).
template <class Record> bool SameBytes(const Record& a, const Record& b) {
    return std::memcmp(&a, &b, sizeof(Record)) == 0;
}

} // namespace horalis
