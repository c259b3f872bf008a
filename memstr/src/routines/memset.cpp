#include "memstr/memory.hpp"
#include "routines/fill.hpp"

extern "C" void* memset(void* dest, int value, std::size_t count) MEMSTR_LIBC_NOEXCEPT {
  const auto byte = static_cast<std::uint32_t>(static_cast<unsigned char>(value));
  return memstr::detail::fill(dest, count, byte * 0x01010101u);
}
