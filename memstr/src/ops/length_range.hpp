#pragma once

#include <cstddef>

namespace memstr::detail {

// A range of lengths [from, below); the default one is empty. The lengths
// where copies and fills run the string instructions are such ranges
// (ops/string_thresholds.hpp), which the dispatch and the kernels share: it
// is outside the kernels' unnamed namespace, and `holds` always inlined, so
// that no level's code shares a function with another's.
struct LengthRange {
  std::size_t from = 0;
  std::size_t below = 0;
  [[nodiscard, gnu::always_inline]] constexpr bool holds(std::size_t count) const noexcept {
    return count >= from && count < below;
  }
};

}  // namespace memstr::detail
