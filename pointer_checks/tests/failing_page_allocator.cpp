// Stands in for the platform page allocator in the program built for the
// allocation-failure tests: the program's n-th request (from 0) fails when bit
// n of the mask given as its first argument is set; the others are served by a
// plain heap block, which the checks cannot tell from a region.
#include <cstdlib>
#include <cstdint>

#include "platform/page_allocator.hpp"
#include "pointer_checks/checks.hpp"

namespace {

unsigned long failure_mask = 0;
unsigned request_number = 0;

}  // namespace

namespace platform {

void* virtual_alloc(void* /*address*/, std::size_t size, std::uint32_t /*allocation_type*/,
                    std::uint32_t /*protection*/) noexcept {
  const bool fail = ((failure_mask >> request_number++) & 1u) != 0;
  return fail ? nullptr : std::calloc(1, size);
}

}  // namespace platform

int main(int argc, char** argv) {
  if (argc > 1) failure_mask = std::strtoul(argv[1], nullptr, 0);
  pointer_checks::print_report();
  return 0;
}
