// A processor family without string instructions the kernels use: the
// loops at every length, streaming from the common footprint.
#include "dispatch/processor.hpp"

namespace memstr::detail {

StringThresholds string_thresholds(VectorLevel /*level*/) noexcept { return {}; }

}  // namespace memstr::detail
