#pragma once

// Comparisons of bytes as the kernels test them: a level whose comparisons
// set a mask register directly (V::equal_mask, at AVX-512) compares into
// masks and combines the masks; every other level compares into vectors,
// combines the vectors and takes one mask at the end, as it always has.
// The kernels write each test once, over these, and each level gets its
// own shorter form.

#include <concepts>

#include "ops/lane_mask.hpp"

namespace memstr::detail {
namespace {

template <class V>
concept compares_into_masks = requires(typename V::Vec v) {
  { V::equal_mask(v, v) } -> std::same_as<typename V::Mask>;
};

// The lanes where `a` and `b` agree: a mask, or a vector for mask_of.
template <class V>
[[gnu::always_inline]] inline auto equal_lanes(typename V::Vec a, typename V::Vec b) noexcept {
  if constexpr (compares_into_masks<V>) {
    return V::equal_mask(a, b);
  } else {
    return V::equal_bytes(a, b);
  }
}

// The lanes set in both, or in either, of two results of equal_lanes.
template <class V, class Lanes>
[[gnu::always_inline]] inline Lanes both_lanes(Lanes x, Lanes y) noexcept {
  if constexpr (compares_into_masks<V>) {
    return x & y;
  } else {
    return V::both(x, y);
  }
}
template <class V, class Lanes>
[[gnu::always_inline]] inline Lanes either_lanes(Lanes x, Lanes y) noexcept {
  if constexpr (compares_into_masks<V>) {
    return x | y;
  } else {
    return V::either(x, y);
  }
}

// A result of the above as the level's mask.
template <class V, class Lanes>
[[gnu::always_inline]] inline typename V::Mask mask_of(Lanes lanes) noexcept {
  if constexpr (compares_into_masks<V>) {
    return lanes;
  } else {
    return V::mask(lanes);
  }
}

// The mask of the lanes where `a` and `b` agree.
template <class V>
[[gnu::always_inline]] inline typename V::Mask equal_mask(typename V::Vec a,
                                                          typename V::Vec b) noexcept {
  return mask_of<V>(equal_lanes<V>(a, b));
}

}  // namespace
}  // namespace memstr::detail
