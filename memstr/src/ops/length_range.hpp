#pragma once

#include <cstddef>

namespace memstr::detail {
namespace {

// A range of lengths [from, below); the default one is empty. A level's
// string_copies and string_fills are such ranges.
struct LengthRange {
  std::size_t from = 0;
  std::size_t below = 0;
  [[nodiscard]] constexpr bool holds(std::size_t count) const noexcept {
    return count >= from && count < below;
  }
};

}  // namespace
}  // namespace memstr::detail
