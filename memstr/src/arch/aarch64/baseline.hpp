#pragma once

// aarch64's baseline level, whose 16-byte vectors every processor of the
// family has: the short paths' widest blocks (blocks/size_ladders.hpp).
#include "arch/aarch64/neon.hpp"

namespace memstr::detail {
namespace {

using Baseline = Neon;

}  // namespace
}  // namespace memstr::detail
