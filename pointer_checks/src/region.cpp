/*
 * Reserves and commits in one request, since the Windows allocator answers a reservation alone
 * with null.
 */
#include "region.hpp"

#include "platform/page_allocator.hpp"

namespace pointer_checks::detail {

void* request_region(std::size_t size) {
  return platform::virtual_alloc(nullptr, size, platform::mem_reserve | platform::mem_commit,
                                 platform::page_readwrite);
}

}  // namespace pointer_checks::detail
