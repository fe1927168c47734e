#pragma once
// Memory of this machine, for readers that must refuse an input larger than
// what they can hold.

#include <cstdint>

namespace platform {

// Bytes of physical memory that a program can still take without the system
// swapping or ending processes (Linux: MemAvailable; Windows: the available
// physical memory); 0 when the system does not tell.
std::uint64_t available_memory();

}  // namespace platform
