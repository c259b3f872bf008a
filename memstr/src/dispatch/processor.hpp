#pragma once

// What the dispatch asks of the processor family's own code
// (arch/<family>/): each family's level_table.hpp names, for each of its
// levels, a test of whether this processor has it, and its features.cpp
// defines the tests and string_thresholds (x86-64 in string_thresholds.cpp,
// beside the table of processors it reads).

#include "memstr/vector_level.hpp"
#include "ops/string_thresholds.hpp"

namespace memstr::detail {

// Where this processor's copies and fills at `level` run the string
// instructions and stream (ops/string_thresholds.hpp).
const StringThresholds& string_thresholds(VectorLevel level) noexcept;

// The test of a level every processor of the family has.
constexpr bool every_processor() noexcept { return true; }

}  // namespace memstr::detail
