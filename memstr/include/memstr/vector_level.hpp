#pragma once

// The instruction-set levels the memory routines have code for. On their
// first call the routines take the widest level the processor supports;
// tests and benchmarks switch levels to exercise each one on one machine.

namespace memstr {

enum class VectorLevel {
  sse2,  // 16-byte vectors: every x86-64 processor
  avx2,  // 32-byte vectors
};

inline constexpr VectorLevel vector_levels[] = {VectorLevel::sse2, VectorLevel::avx2};

// "sse2" or "avx2".
const char* vector_level_name(VectorLevel level) noexcept;

// The widest level this processor and operating system support.
VectorLevel best_vector_level() noexcept;

// Makes every routine use `level` from now on. Returns false, changing
// nothing, when the processor does not support it.
bool use_vector_level(VectorLevel level) noexcept;

}  // namespace memstr
