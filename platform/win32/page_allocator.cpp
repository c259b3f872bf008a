// Windows: regions come from the virtual-memory service, whose allocation
// types and protections the interface's values are.
#include "platform/page_allocator.hpp"

#include <windows.h>

namespace platform {

void* virtual_alloc(void* address, std::size_t size, std::uint32_t allocation_type,
                    std::uint32_t protection) noexcept {
  // A reservation alone succeeds here but gives pages that fault when
  // touched; the interface promises usable memory or null.
  if ((allocation_type & mem_commit) == 0) return nullptr;
  return VirtualAlloc(address, size, allocation_type, protection);
}

}  // namespace platform
