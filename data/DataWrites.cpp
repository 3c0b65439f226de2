/*
 * Open collections form a per-thread stack linked through outer_; each note joins the top one,
 * which passes its result down when destroyed.
 */
#include "data/DataWrites.h"

namespace horalis {
namespace {
thread_local DataWrites* innermost = nullptr;
} // namespace

DataWrites::DataWrites() : outer_(innermost) {
    innermost = this;
}

DataWrites::~DataWrites() {
    innermost = outer_;
    if (outer_ != nullptr) outer_->result_ &= result_;
}

void NoteDataWrite(const WriteResult& result) {
    if (innermost != nullptr) innermost->result_ &= result;
}

} // namespace horalis
