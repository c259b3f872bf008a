// Stands in for the platform page allocator in the program built for the
// allocation-failure tests: the program's n-th request (from 0) fails when bit
// n of the mask given as its first argument is set; the others are served by a
// plain heap block, which the checks cannot tell from a region.
#include <cstdint>
#include <cstdlib>

#include "platform/page_allocator.hpp"
#include "pointer_checks/checks.hpp"

namespace {

// A run makes seven requests; any further one fails and so shows in the report.
constexpr unsigned request_count = 7;

unsigned long failure_mask = 0;
unsigned request_number = 0;

// The blocks served, held until the process ends as real regions are, so a
// leak checker sees them still reachable.
void* served[request_count] = {};

}  // namespace

namespace platform {

void* virtual_alloc(void* /*address*/, std::size_t size, std::uint32_t /*allocation_type*/,
                    std::uint32_t /*protection*/) noexcept {
  const unsigned request = request_number++;
  if (request >= request_count || ((failure_mask >> request) & 1u) != 0) return nullptr;
  served[request] = std::calloc(1, size);
  return served[request];
}

}  // namespace platform

int main(int argc, char** argv) {
  if (argc > 1) failure_mask = std::strtoul(argv[1], nullptr, 0);
  pointer_checks::print_report();
  return 0;
}
