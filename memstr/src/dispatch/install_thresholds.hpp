#pragma once

// Where copies and fills at a level run the string instructions and stream,
// chosen for this processor (dispatch/processor.hpp) and stored where the
// kernels read them (ops/string_thresholds.hpp).

#include <cstddef>

#include "dispatch/processor.hpp"
#include "ops/string_thresholds.hpp"

namespace memstr::detail {
namespace {

void store_threshold(std::size_t& field, std::size_t value) noexcept {
  __atomic_store_n(&field, value, __ATOMIC_RELAXED);
}

void install_thresholds(VectorLevel level) noexcept {
  const StringThresholds& thresholds = string_thresholds(level);
  store_threshold(thresholds_in_use.copies.from, thresholds.copies.from);
  store_threshold(thresholds_in_use.copies.below, thresholds.copies.below);
  store_threshold(thresholds_in_use.copy_distance_from, thresholds.copy_distance_from);
  store_threshold(thresholds_in_use.fills.from, thresholds.fills.from);
  store_threshold(thresholds_in_use.fills.below, thresholds.fills.below);
  store_threshold(thresholds_in_use.streaming_footprint, thresholds.streaming_footprint);
}

}  // namespace
}  // namespace memstr::detail
