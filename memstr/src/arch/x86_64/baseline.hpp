#pragma once

// x86-64's baseline level, whose 16-byte vectors every processor of the
// family has: the short paths' widest blocks (blocks/size_ladders.hpp).
#include "arch/x86_64/sse2.hpp"

namespace memstr::detail {
namespace {

using Baseline = Sse2;

}  // namespace
}  // namespace memstr::detail
