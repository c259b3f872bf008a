#pragma once

#include <cstddef>

namespace pointer_checks::detail {

// A read-write region of `size` bytes from the page allocator, or null.
// Regions are never released: they live until the process ends.
void* request_region(std::size_t size);

}  // namespace pointer_checks::detail
