#pragma once

// Where an address lies against a power-of-two boundary: the align-forward
// step of the loops, the cache lines of the string instructions, and the
// page arithmetic of the string scans.

#include <cstddef>
#include <cstdint>

namespace memstr::detail {
namespace {

// The smallest page of any x86-64 system.
inline constexpr std::size_t page_size = 4096;

// The cache line of every x86-64 processor in use.
inline constexpr std::size_t cache_line = 64;

// The distance from `p` to the first multiple of `alignment` above it:
// 1 to `alignment`, so that a loop starting there leaves `p` itself to a
// block stored before it.
[[gnu::always_inline]] inline std::size_t distance_to_next_boundary(
    const void* p, std::size_t alignment) noexcept {
  return alignment - reinterpret_cast<std::uintptr_t>(p) % alignment;
}

// How far `p` lies past the multiple of `alignment` at or below it.
[[gnu::always_inline]] inline std::size_t distance_past_boundary(const void* p,
                                                                 std::size_t alignment) noexcept {
  return reinterpret_cast<std::uintptr_t>(p) % alignment;
}

// The bytes from `p` to the end of its page: 1 to page_size.
[[gnu::always_inline]] inline std::size_t room_in_page(const void* p) noexcept {
  return distance_to_next_boundary(p, page_size);
}

// Whether the `size` bytes from `p` (at most a page) lie in p's page:
// tested on p's offset in its page, which takes one instruction fewer than
// comparing room_in_page(p) with `size`.
[[gnu::always_inline]] inline bool fits_in_page(const void* p, std::size_t size) noexcept {
  return distance_past_boundary(p, page_size) <= page_size - size;
}

// The multiple of `alignment` at or below `p`.
[[gnu::always_inline]] inline const unsigned char* aligned_down(const unsigned char* p,
                                                                std::size_t alignment) noexcept {
  const auto address = reinterpret_cast<std::uintptr_t>(p);
  // The aligned block may start before the string, outside the object `p`
  // points into, where pointer arithmetic is not defined.
  // NOLINTNEXTLINE(performance-no-int-to-ptr)
  return reinterpret_cast<const unsigned char*>(address - address % alignment);
}

}  // namespace
}  // namespace memstr::detail
