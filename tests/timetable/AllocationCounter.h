#pragma once
// Counts the allocations of the global operator new of this test program, but only while a
// CountAllocations object is alive (the counter is off otherwise).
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
