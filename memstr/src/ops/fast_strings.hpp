#pragma once

namespace memstr::detail {

// Whether the processor runs its string instructions fast from a few
// hundred bytes on (on x86-64, its ERMS feature). The lengths where the
// kernels use them were measured on such a processor; on one without it,
// such as those before 2012, the vector loops stay. The dispatch asks the
// processor as it installs a level's kernels, so that a kernel reads the
// answer without a call: a call in a kernel makes it save registers and set
// up a frame on every call, its shortest blocks' included.
extern bool processor_runs_strings_fast;

namespace {

[[gnu::always_inline]] inline bool fast_string_instructions() noexcept {
  return __atomic_load_n(&processor_runs_strings_fast, __ATOMIC_RELAXED);
}

}  // namespace
}  // namespace memstr::detail
