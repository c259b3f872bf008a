#pragma once

// The level whose operations the routines' short paths take where the build
// fixes the level: that level's own, which the whole module is built for.

#include "fixed_level.hpp"

namespace memstr::detail {
namespace {

using ShortPathLevel = FixedLevel;

}  // namespace
}  // namespace memstr::detail
