#pragma once

// Masked stores, which a level whose vector accesses take a mask of lanes
// (AVX-512) has: the first `count` bytes of a vector, at most its width,
// stored in one instruction, the lanes past them neither written nor
// faulting. memset's short path covers any of its lengths so, where every
// other level takes a ladder of blocks.

#include <concepts>
#include <cstddef>

namespace memstr::detail {
namespace {

template <class V>
concept has_masked_stores = requires(unsigned char* p, typename V::Vec v, std::size_t count) {
  V::store_first(p, v, count);
};

}  // namespace
}  // namespace memstr::detail
