#pragma once

#include <cstdint>

namespace bench {

// Heap allocations through operator new since the program started; this program replaces the
// global operator new and delete to count them.
uint64_t AllocationCount();

}  // namespace bench
