#pragma once

// What the dispatch asks of the processor family's own code
// (arch/<family>/): each family's level_table.hpp names, for each of its
// levels, a test of whether this processor has it, and its features.cpp
// defines the tests and processor_has_fast_strings.

namespace memstr::detail {

// Whether the processor runs the string instructions fast
// (ops/fast_strings.hpp): false on a family without them.
bool processor_has_fast_strings() noexcept;

// The test of a level every processor of the family has.
constexpr bool every_processor() noexcept { return true; }

}  // namespace memstr::detail
