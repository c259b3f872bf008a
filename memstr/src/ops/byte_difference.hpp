#pragma once

#include <cstdint>

namespace memstr::detail {
namespace {

// The difference of two bytes taken as unsigned values, modulo 256, read as a
// signed byte. Every comparison routine of the module returns this, not the
// C library's difference of unsigned bytes: 0x00 against 0xC3 gives 61.
// In the unnamed namespace, as every kernel building block (levels/kernel_set.hpp says
// why).
[[gnu::always_inline]] constexpr std::int32_t byte_difference(unsigned char a,
                                                              unsigned char b) noexcept {
  return static_cast<std::int8_t>(static_cast<std::uint8_t>(a - b));
}

}  // namespace
}  // namespace memstr::detail
