#pragma once

// Loads and stores of 4 and 8 bytes at any address. The types have
// alignment 1 and may alias any object, so each access is one plain move and
// the compiler assumes nothing about the address.

#include <cstdint>

namespace memstr::detail {
namespace {

using unaligned_u32 __attribute__((aligned(1), may_alias)) = std::uint32_t;
using unaligned_u64 __attribute__((aligned(1), may_alias)) = std::uint64_t;

[[gnu::always_inline]] inline std::uint32_t load32(const unsigned char* p) noexcept {
  return *reinterpret_cast<const unaligned_u32*>(p);
}
[[gnu::always_inline]] inline std::uint64_t load64(const unsigned char* p) noexcept {
  return *reinterpret_cast<const unaligned_u64*>(p);
}
[[gnu::always_inline]] inline void store32(unsigned char* p, std::uint32_t value) noexcept {
  *reinterpret_cast<unaligned_u32*>(p) = value;
}
[[gnu::always_inline]] inline void store64(unsigned char* p, std::uint64_t value) noexcept {
  *reinterpret_cast<unaligned_u64*>(p) = value;
}

}  // namespace
}  // namespace memstr::detail
