#include "compare_blocks.hpp"
#include "kernels.hpp"
#include "memstr/memory.hpp"
#include "sse2_ops.hpp"
#include "unaligned.hpp"

namespace memstr {
namespace {

using detail::difference_at;
using detail::Sse2;

std::size_t lowest_set_byte(std::uint64_t x) noexcept {
  return static_cast<std::size_t>(__builtin_ctzll(x)) / 8;
}

// memcmp's result from the exclusive ors of two words loaded from `a` and
// `b` at their start (`head`) and at `tail_offset` (`tail`), overlapping:
// 0 when both are 0. Little-endian, the lowest set bit lies in the first
// differing byte.
std::int32_t compare_words(const unsigned char* a, const unsigned char* b, std::size_t tail_offset,
                           std::uint64_t head, std::uint64_t tail) noexcept {
  if ((head | tail) == 0) return 0;
  const std::size_t at = head != 0 ? lowest_set_byte(head) : tail_offset + lowest_set_byte(tail);
  return difference_at<Sse2>(a, b, at);
}

// In place, two overlapping accesses of the widest size that fits.
std::int32_t compare_in_place(const unsigned char* a, const unsigned char* b,
                              std::size_t count) noexcept {
  using namespace detail;
  if (count >= 16) return compare_stretches<Sse2, 1>(a, b, count);
  if (count >= 8) {
    const std::size_t tail = count - 8;
    return compare_words(a, b, tail, load64(a) ^ load64(b), load64(a + tail) ^ load64(b + tail));
  }
  if (count >= 4) {
    const std::size_t tail = count - 4;
    return compare_words(a, b, tail, load32(a) ^ load32(b), load32(a + tail) ^ load32(b + tail));
  }
  if (count == 0) return 0;
  // For 1 to 3 bytes the first, middle and last byte are every byte, in order.
  for (const std::size_t at : {std::size_t{0}, count / 2}) {
    const std::int32_t difference = difference_at<Sse2>(a, b, at);
    if (difference != 0) return difference;
  }
  return difference_at<Sse2>(a, b, count - 1);
}

}  // namespace

std::int32_t memcmp(const void* a, const void* b, std::size_t count) noexcept {
  if (count > detail::longest_in_place) [[likely]] {
    return detail::in_use(detail::active_kernels.compare)(a, b, count);
  }
  return compare_in_place(static_cast<const unsigned char*>(a),
                          static_cast<const unsigned char*>(b), count);
}

}  // namespace memstr
