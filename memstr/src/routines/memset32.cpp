#include "memstr/memory.hpp"
#include "routines/fill.hpp"

namespace memstr {

std::uint32_t* memset32(std::uint32_t* dest, std::uint32_t value, std::size_t count) noexcept {
  return static_cast<std::uint32_t*>(detail::fill_words(dest, count, value));
}

}  // namespace memstr
