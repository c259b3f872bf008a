#pragma once

// The blocks every routine's size ladder is built from: a block is `size`
// bytes that are loaded, stored, filled or compared as one value, at any
// address.
//
//   Word<T>         one 4- or 8-byte scalar (T is std::uint32_t or
//                   std::uint64_t)
//   Vectors<V, n>   n vectors of the level whose operations V holds
//                   (levels/kernel_set.hpp)
//
// Each has the same members:
//
//   Value, size            what a load gives, and the block's size in bytes
//   load(p), store(p, v)
//   splat(pattern)         a value holding the 4-byte `pattern` over and over
//   first_difference_in_pair(a, b, tail)
//                          the same over a head/tail pair: the blocks at 0
//                          and at `tail` (at most `size`), or no_difference
//                          where both agree
//
// and Vectors also store_aligned<streaming>(p, v), at a multiple of the
// vector width, with streaming stores if asked, equal_from_aligned(a, b)
// (whether the blocks agree, `a` at a multiple of the vector width), and
// equal_prefix(a, b): how many bytes from the start the blocks at `a` and
// `b` agree in, `size` where they agree throughout (the index of the first
// byte where they differ, where they do).
// Everything is always inlined into the kernels and routines: the size tests
// and the accesses are then one straight run, with no jump to another
// function, which costs time on a busy processor whose branch predictor
// holds fewer of them.

#include <cstddef>
#include <cstdint>

#include "ops/lane_compares.hpp"
#include "ops/words.hpp"

namespace memstr::detail {
namespace {

// What first_difference_in_pair gives for equal blocks: a constant, so that
// testing for it keeps no length live in a register.
inline constexpr std::size_t no_difference = SIZE_MAX;

template <class T>
struct Word {
  using Value = T;
  static constexpr std::size_t size = sizeof(T);
  static_assert(size == 4 || size == 8);

  [[gnu::always_inline]] static Value load(const unsigned char* p) noexcept {
    if constexpr (size == 4) {
      return load32(p);
    } else {
      return load64(p);
    }
  }
  [[gnu::always_inline]] static void store(unsigned char* p, Value v) noexcept {
    if constexpr (size == 4) {
      store32(p, v);
    } else {
      store64(p, v);
    }
  }
  [[gnu::always_inline]] static Value splat(std::uint32_t pattern) noexcept {
    return static_cast<Value>(pattern * (size == 4 ? 1 : 0x0000000100000001uLL));
  }
  // Both words' differences before one test, which equal blocks pass.
  // Little-endian, the lowest set bit of an exclusive or lies in the first
  // differing byte.
  [[gnu::always_inline]] static std::size_t first_difference_in_pair(const unsigned char* a,
                                                                     const unsigned char* b,
                                                                     std::size_t tail) noexcept {
    const Value head = load(a) ^ load(b);
    const Value last = load(a + tail) ^ load(b + tail);
    if ((head | last) == 0) return no_difference;
    return head != 0 ? lowest_set_byte(head) : tail + lowest_set_byte(last);
  }

 private:
  [[gnu::always_inline]] static std::size_t lowest_set_byte(Value differing) noexcept {
    return static_cast<std::size_t>(__builtin_ctzll(differing)) / 8;
  }
};

template <class V, std::size_t n>
struct Vectors {
  static constexpr std::size_t width = V::width;
  static constexpr std::size_t size = n * width;
  struct Value {
    typename V::Vec lane[n];
  };

  [[gnu::always_inline]] static Value load(const unsigned char* p) noexcept {
    Value v;
    for (std::size_t i = 0; i < n; ++i) v.lane[i] = V::load(p + i * width);
    return v;
  }
  // In ascending order: stores that straddle cache lines cost less in turn.
  [[gnu::always_inline]] static void store(unsigned char* p, const Value& v) noexcept {
    for (std::size_t i = 0; i < n; ++i) V::store(p + i * width, v.lane[i]);
  }
  template <bool streaming>
  [[gnu::always_inline]] static void store_aligned(unsigned char* p, const Value& v) noexcept {
    for (std::size_t i = 0; i < n; ++i) {
      if constexpr (streaming) {
        V::store_streaming(p + i * width, v.lane[i]);
      } else {
        V::store_aligned(p + i * width, v.lane[i]);
      }
    }
  }
  [[gnu::always_inline]] static Value splat(std::uint32_t pattern) noexcept {
    Value v;
    for (std::size_t i = 0; i < n; ++i) v.lane[i] = V::splat(pattern);
    return v;
  }
  // One test covers all n vectors when they agree.
  [[gnu::always_inline]] static std::size_t equal_prefix(const unsigned char* a,
                                                         const unsigned char* b) noexcept {
    using Lanes = decltype(equal_lanes<V>(V::load(a), V::load(b)));
    Lanes equal[n];
    auto all = equal_lanes<V>(V::load(a), V::load(b));
    equal[0] = all;
    for (std::size_t i = 1; i < n; ++i) {
      equal[i] = equal_lanes<V>(V::load(a + i * width), V::load(b + i * width));
      all = both_lanes<V>(all, equal[i]);
    }
    if (mask_of<V>(all).all()) [[likely]] {
      return size;
    }
    for (std::size_t i = 0;; ++i) {
      const auto mask = mask_of<V>(equal[i]);
      if (!mask.all()) return i * width + mask.first_clear();
    }
  }
  // Both blocks' bytes before one test, which equal blocks pass. Only a
  // difference looks for the block that holds it, the head first, comparing
  // the blocks again: keeping every vector's result from the test live
  // would take more registers than there are (for 4-vector blocks GCC then
  // spills them to the stack on every call), and the empty assembly
  // statement keeps the compiler from reusing the loads of the test.
  [[gnu::always_inline]] static std::size_t first_difference_in_pair(const unsigned char* a,
                                                                     const unsigned char* b,
                                                                     std::size_t tail) noexcept {
    const auto all = both_lanes<V>(block_equal_lanes(a, b), block_equal_lanes(a + tail, b + tail));
    if (mask_of<V>(all).all()) [[likely]] {
      return no_difference;
    }
    asm("" : "+r"(a), "+r"(b));
    const std::size_t at = equal_prefix(a, b);
    return at < size ? at : tail + equal_prefix(a + tail, b + tail);
  }
  // Whether the blocks at `a`, a multiple of the vector width, and `b` are
  // equal: at SSE2 the comparisons take a's vectors straight from memory,
  // which saves an instruction per vector.
  [[gnu::always_inline]] static bool equal_from_aligned(const unsigned char* a,
                                                        const unsigned char* b) noexcept {
    auto all = equal_lanes<V>(V::load(b), V::load_aligned(a));
    for (std::size_t i = 1; i < n; ++i) {
      all = both_lanes<V>(all,
                          equal_lanes<V>(V::load(b + i * width), V::load_aligned(a + i * width)));
    }
    return mask_of<V>(all).all();
  }

 private:
  // Every byte's equal_lanes over the n vectors, combined into one.
  [[gnu::always_inline]] static auto block_equal_lanes(const unsigned char* a,
                                                       const unsigned char* b) noexcept {
    auto all = equal_lanes<V>(V::load(a), V::load(b));
    for (std::size_t i = 1; i < n; ++i) {
      all = both_lanes<V>(all, equal_lanes<V>(V::load(a + i * width), V::load(b + i * width)));
    }
    return all;
  }
};

}  // namespace
}  // namespace memstr::detail
