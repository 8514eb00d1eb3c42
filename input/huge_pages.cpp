/*
 * Trims a memory range to whole 2 MB pages and passes it to madvise, or does nothing where
 * MADV_HUGEPAGE is not defined.
 */
#include "input/huge_pages.h"

#include <sys/mman.h>

#include <cstdint>

namespace grove {

void AdviseHugePages(const void* data, std::size_t bytes) {
#ifdef MADV_HUGEPAGE
  constexpr std::uintptr_t kHugePage = std::uintptr_t{1} << 21;
  const std::uintptr_t start = reinterpret_cast<std::uintptr_t>(data);
  // Rounds inward: 3 MB to 7 MB becomes 4 MB to 6 MB.
  const std::uintptr_t begin = (start + kHugePage - 1) & ~(kHugePage - 1);
  const std::uintptr_t end = (start + bytes) & ~(kHugePage - 1);
  if (end > begin) madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
#else
  (void)data;
  (void)bytes;
#endif
}

}  // namespace grove
