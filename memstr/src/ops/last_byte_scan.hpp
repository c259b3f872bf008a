#pragma once

namespace memstr::detail {
namespace {

// Which of strrchr's two scans (kernels/string_scan.hpp) a level runs, as
// measured faster there: `eager` tests each of the first vectors for the
// terminator and a match at once; `later` tests them for the terminator
// alone and takes their matches once it is found, keeping vectors for later,
// which costs a copy of each at a level whose instructions overwrite an
// operand.
enum class LastByteScan { eager, later };

}  // namespace
}  // namespace memstr::detail
