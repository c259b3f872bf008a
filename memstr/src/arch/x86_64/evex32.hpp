#pragma once

// x86-64: AVX2's 32-byte vector operations as AVX-512VL gives them, whose
// comparisons may set a mask register: equal_mask, which AVX2 lacks, saves
// the move of a comparison's vector into a mask. Only avx512.cpp, built
// with AVX-512 F, BW and VL enabled, includes this.

#include <immintrin.h>

#include "arch/x86_64/avx2.hpp"

namespace memstr::detail {
namespace {

struct Evex32 : Avx2 {
  static Mask equal_mask(Vec a, Vec b) noexcept { return Mask(_mm256_cmpeq_epi8_mask(a, b)); }
};

}  // namespace
}  // namespace memstr::detail
