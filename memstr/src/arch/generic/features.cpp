// A processor family without string instructions the kernels use: the
// loops at every length, streaming from the common footprint.
#include "dispatch/processor.hpp"

namespace memstr::detail {

const StringThresholds& string_thresholds(VectorLevel /*level*/) noexcept {
  static constexpr StringThresholds loops_only{};
  return loops_only;
}

}  // namespace memstr::detail
