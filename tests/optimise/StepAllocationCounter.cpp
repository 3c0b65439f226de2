// The allocation counter of the arrange tests, compiled into this test program too: the
// improvement step must not allocate either.
#include "tests/arrange/AllocationCounter.cpp"
