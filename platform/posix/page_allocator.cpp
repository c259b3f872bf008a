// POSIX: regions are anonymous private mappings, which the kernel zero-fills
// as Windows does for committed pages.
#include "platform/page_allocator.hpp"

#include <sys/mman.h>

namespace platform {
namespace {

bool protection_flags(std::uint32_t protection, int& flags) {
  switch (protection) {
    case page_noaccess: flags = PROT_NONE; return true;
    case page_readonly: flags = PROT_READ; return true;
    case page_readwrite: flags = PROT_READ | PROT_WRITE; return true;
    default: return false;
  }
}

}  // namespace

void* virtual_alloc(void* address, std::size_t size, std::uint32_t allocation_type,
                    std::uint32_t protection) noexcept {
  int prot = 0;
  if (size == 0 || (allocation_type & mem_commit) == 0 || !protection_flags(protection, prot)) {
    return nullptr;
  }
  int flags = MAP_PRIVATE | MAP_ANONYMOUS;
  if (address != nullptr) flags |= MAP_FIXED_NOREPLACE;
  void* region = mmap(address, size, prot, flags, -1, 0);
  return region == MAP_FAILED ? nullptr : region;
}

}  // namespace platform
