#pragma once

// Where a copy or a fill leaves the aligned loop: the lengths at which it
// runs the processor family's string instructions (string_instructions.hpp
// of the family) and those at which its stores stream. They are properties
// of the processor: its family's table (arch/x86_64/string_thresholds.cpp)
// gives them for the processors measured, and a processor nobody measured
// keeps the loops. The dispatch sets the thresholds of the level it installs
// before the kernels, so that a kernel reads them without a call: a call in
// a kernel makes it save registers and set up a frame on every call, its
// shortest blocks' included.

#include <cstddef>

#include "ops/length_range.hpp"

namespace memstr::detail {

struct StringThresholds {
  // Forward copies of these lengths run the string instruction where the
  // destination lies at least copy_distance_from bytes past the source
  // modulo the page size, or at the same offset in its page (0: at every
  // distance). Where it is slow, it is so only with the destination just
  // past the source: at the same offset it runs as fast as from
  // copy_distance_from on.
  LengthRange copies;
  std::size_t copy_distance_from = 0;
  // Fills of these lengths run the string instruction, streaming ones never.
  LengthRange fills;
  // Copies and fills that touch at least this many bytes (source and
  // destination together) store with streaming stores. A block that size
  // and its source no longer fit in a common last-level cache, so caching
  // it only evicts other data, and streaming stores also skip reading each
  // destination line before writing it. On an AMD Zen 3 with a 32 MiB
  // last-level cache, streaming overtakes cached stores for copies from
  // about 12 MiB and for fills from about 24 MiB.
  std::size_t streaming_footprint = std::size_t{24} << 20;
};

// Each field is read and written with relaxed atomic accesses: a thread
// that reads it while another installs a level sees the old value or the
// new, either of which stores the same bytes.
extern StringThresholds thresholds_in_use;

namespace {

[[gnu::always_inline]] inline std::size_t read_threshold(const std::size_t& field) noexcept {
  return __atomic_load_n(&field, __ATOMIC_RELAXED);
}

[[gnu::always_inline]] inline bool copies_by_string_instruction(std::size_t count,
                                                                std::size_t distance) noexcept {
  const StringThresholds& t = thresholds_in_use;
  // 1 to 4096 for the distances past a multiple of the page size, 0 itself
  // taken as 4096: past every copy_distance_from.
  const std::size_t distance_in_page = (distance - 1) % 4096 + 1;
  return count >= read_threshold(t.copies.from) && count < read_threshold(t.copies.below) &&
         distance_in_page >= read_threshold(t.copy_distance_from);
}

[[gnu::always_inline]] inline bool fills_by_string_instruction(std::size_t count) noexcept {
  const StringThresholds& t = thresholds_in_use;
  return count >= read_threshold(t.fills.from) && count < read_threshold(t.fills.below);
}

[[gnu::always_inline]] inline bool streams(std::size_t footprint) noexcept {
  return footprint >= read_threshold(thresholds_in_use.streaming_footprint);
}

}  // namespace
}  // namespace memstr::detail
