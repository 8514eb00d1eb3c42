#pragma once
// The record arrays of a big inventory are tens of megabytes, filled once from start to end.
// In pages of 2 MB the kernel takes one fault where it takes 512 in pages of 4 KB, and the
// reading of the file waits on those faults.

#include <cstddef>

namespace grove {

// Asks for huge pages for the whole 2 MB pages within [data, data + bytes) of memory that is
// not yet filled; pages stay unused until written, as before. A request the system does not
// know or refuses changes nothing.
void AdviseHugePages(const void* data, std::size_t bytes);

}  // namespace grove
