#pragma once

// A processor family with no levels of its own: its baseline is the
// portable level at 16 bytes, the short paths' widest blocks
// (blocks/size_ladders.hpp).
#include "arch/generic/portable.hpp"

namespace memstr::detail {
namespace {

using Baseline = Portable<16>;

}  // namespace
}  // namespace memstr::detail
