#include "copy_in_place.hpp"
#include "kernels.hpp"
#include "memstr/memory.hpp"

namespace memstr {

// In place every byte is loaded before the first is stored, so the
// direction does not matter; the kernels copy ascending or descending as the
// overlap requires.
void* memmove(void* dest, const void* src, std::size_t count) noexcept {
  if (count > detail::longest_in_place) [[likely]] {
    return detail::in_use(detail::active_kernels.move)(dest, src, count);
  }
  return detail::copy_in_place(dest, src, count);
}

}  // namespace memstr
