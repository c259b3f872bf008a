#include "compare_blocks.hpp"
#include "kernels.hpp"
#include "memstr/memory.hpp"
#include "sse2_ops.hpp"
#include "unaligned.hpp"

namespace memstr {
namespace {

using detail::difference_at;
using detail::Sse2;

// memcmp's result from the exclusive or `x` of two words loaded from `a` and
// `b` at `offset`: 0 when they are equal. Little-endian: the lowest differing bit lies in the
// first differing byte.
std::int32_t compare_words(const unsigned char* a, const unsigned char* b, std::size_t offset,
                           std::uint64_t x) noexcept {
  if (x == 0) return 0;
  return difference_at<Sse2>(a, b, offset + static_cast<std::size_t>(__builtin_ctzll(x)) / 8);
}

// In place, two overlapping accesses of the widest size that fits; bytes of
// the second that the first covered are already known equal.
std::int32_t compare_in_place(const unsigned char* a, const unsigned char* b,
                              std::size_t count) noexcept {
  using namespace detail;
  if (count >= 16) return compare_stretches<Sse2, 1>(a, b, count);
  if (count >= 8) {
    // A byte difference is never 0 where the bytes differ.
    const std::int32_t head = compare_words(a, b, 0, load64(a) ^ load64(b));
    if (head != 0) return head;
    return compare_words(a, b, count - 8, load64(a + count - 8) ^ load64(b + count - 8));
  }
  if (count >= 4) {
    const std::int32_t head = compare_words(a, b, 0, load32(a) ^ load32(b));
    if (head != 0) return head;
    return compare_words(a, b, count - 4, load32(a + count - 4) ^ load32(b + count - 4));
  }
  if (count >= 2) {
    const auto head_bits = static_cast<std::uint16_t>(load16(a) ^ load16(b));
    const std::int32_t head = compare_words(a, b, 0, head_bits);
    if (head != 0) return head;
    const auto tail_bits =
        static_cast<std::uint16_t>(load16(a + count - 2) ^ load16(b + count - 2));
    return compare_words(a, b, count - 2, tail_bits);
  }
  return count == 1 ? difference_at<Sse2>(a, b, 0) : 0;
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
