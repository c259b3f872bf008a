#pragma once

// The level whose operations the routines' short paths take where the first
// call chooses the kernels: the family's baseline, which every processor of
// the family has, since a short path runs before any kernel is chosen and
// is built with the baseline's options alone.

#include "baseline.hpp"

namespace memstr::detail {
namespace {

using ShortPathLevel = Baseline;

}  // namespace
}  // namespace memstr::detail
