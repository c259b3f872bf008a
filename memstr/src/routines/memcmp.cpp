#include "dispatch/kernels.hpp"
#include "memstr/memory.hpp"

namespace memstr {

// Every length goes to the kernel: its level compares a short block in one
// of its own vectors, which no shared short path could.
std::int32_t memcmp(const void* a, const void* b, std::size_t count) noexcept {
  return detail::in_use(detail::active_kernels.compare)(a, b, count);
}

}  // namespace memstr
