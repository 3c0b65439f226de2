#pragma once
// The add, update, delete and replace operations of the school data change the store first and
// then write the files they touched. A failed write does not undo the change in memory (the user
// frees space and saves again); its result is collected here for the command that called them.
#include "platform/WriteResult.h"

namespace horalis {

// Collects the write results of the data operations made on this thread while it lives.
// Collections nest: an inner one passes its first failure on to the one around it when it ends.
class DataWrites {
public:
    DataWrites();
    ~DataWrites();
    DataWrites(const DataWrites&) = delete;
    DataWrites& operator=(const DataWrites&) = delete;

    // Success, or the first failed write since this collection began.
    [[nodiscard]] const WriteResult& Result() const { return result_; }

private:
    friend void NoteDataWrite(const WriteResult& result);
    WriteResult result_;
    DataWrites* outer_;
};

// Called by the data operations with the result of each file they write: joins the innermost
// collection of this thread (a failure with no collection open is dropped: only commands that
// report open one).
void NoteDataWrite(const WriteResult& result);

} // namespace horalis
