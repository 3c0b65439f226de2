#pragma once
// Counts the allocations of the global operator new of this test program, but only while a
// CountAllocations object is alive (the counter is off otherwise). The replacement operator new
// may exist once per program: a test folder opts in with ALLOCATIONS in horalis_test_folder.
namespace horalis::testing {

class CountAllocations {
public:
    CountAllocations();
    ~CountAllocations();
    CountAllocations(const CountAllocations&) = delete;
    CountAllocations& operator=(const CountAllocations&) = delete;
    // Allocations seen since construction.
    long Count() const;
};

} // namespace horalis::testing
