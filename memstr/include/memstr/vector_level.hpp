#pragma once

// The instruction-set levels the memory routines have code for. On their
// first call the routines take the best level the processor supports;
// tests and benchmarks switch levels to exercise each one on one machine.
//
// Which levels a build has depends on the processor family it is built
// for; every build knows every level's name, and refuses the levels it
// lacks:
//
//   portable16, portable32, portable64
//           16-, 32- and 64-byte vectors of the compiler's generic vector
//           types, built for every processor: the best level only where the
//           family has no level of its own (portable16 there), and otherwise
//           what proves the routines' logic at a width the processor lacks
//   sse2    16-byte vectors: every x86-64 processor
//   avx2    32-byte vectors: x86-64 processors with AVX2
//   avx512  64-byte vectors compared into mask registers: x86-64
//           processors with AVX-512 F, BW and VL, BMI1 and BMI2, where the
//           operating system saves their registers
//   neon    16-byte vectors: every aarch64 processor

namespace memstr {

// Every level, as one entry: the enumerator and the list below follow from
// it, so that no level can be left out of the list the tests run over.
#define MEMSTR_VECTOR_LEVELS(X) \
  X(portable16)                 \
  X(portable32)                 \
  X(portable64)                 \
  X(sse2)                       \
  X(avx2)                       \
  X(avx512)                     \
  X(neon)

enum class VectorLevel {
#define MEMSTR_VECTOR_LEVEL_ENUMERATOR(name) name,
  MEMSTR_VECTOR_LEVELS(MEMSTR_VECTOR_LEVEL_ENUMERATOR)
#undef MEMSTR_VECTOR_LEVEL_ENUMERATOR
};

inline constexpr VectorLevel vector_levels[] = {
#define MEMSTR_VECTOR_LEVEL_ELEMENT(name) VectorLevel::name,
    MEMSTR_VECTOR_LEVELS(MEMSTR_VECTOR_LEVEL_ELEMENT)
#undef MEMSTR_VECTOR_LEVEL_ELEMENT
};

// The level's name as above ("sse2", "portable64"), or "" for a value that
// is no level.
const char* vector_level_name(VectorLevel level) noexcept;

// Whether this build runs one level alone, fixed when it was configured
// (MEMSTR_FIXED_LEVEL), for processors known to have it.
bool vector_level_is_fixed() noexcept;

// The best level this processor and operating system support; in a build
// fixed at a level, that level.
VectorLevel best_vector_level() noexcept;

// Makes every routine use `level` from now on. Returns false, changing
// nothing, when this build or the processor lacks it; a build fixed at a
// level takes that level alone.
bool use_vector_level(VectorLevel level) noexcept;

}  // namespace memstr
