// x86-64: the AVX-512 level is usable only where the processor has every
// instruction set it is built with and the operating system saves the
// registers it uses.
#include "arch/x86_64/features.hpp"

#include <gtest/gtest.h>

namespace {

TEST(Features, Avx512IsUsableOnlyWithEveryInstructionSetAndTheRegistersSaved) {
  constexpr unsigned bmi1 = 1U << 3;
  constexpr unsigned avx2 = 1U << 5;
  constexpr unsigned bmi2 = 1U << 8;
  constexpr unsigned avx512f = 1U << 16;
  constexpr unsigned avx512bw = 1U << 30;
  constexpr unsigned avx512vl = 1U << 31;
  constexpr unsigned all = bmi1 | avx2 | bmi2 | avx512f | avx512bw | avx512vl;
  // x87, SSE, AVX, opmask, upper halves of ZMM0-15, ZMM16-31, protection keys.
  constexpr unsigned linux_xcr0 = 0x2e7;
  struct Case {
    const char* name;
    unsigned xcr0;
    unsigned leaf7_ebx;
    bool wanted;
  };
  const Case cases[] = {
      {"every set, every register saved", linux_xcr0, all, true},
      {"only the state it needs saved", 0xe6, all, true},
      {"no AVX-512F", linux_xcr0, all & ~avx512f, false},
      {"no AVX-512BW", linux_xcr0, all & ~avx512bw, false},
      {"no AVX-512VL", linux_xcr0, all & ~avx512vl, false},
      {"no BMI1", linux_xcr0, all & ~bmi1, false},
      {"no BMI2", linux_xcr0, all & ~bmi2, false},
      {"an AVX2 processor", linux_xcr0, bmi1 | avx2 | bmi2, false},
      {"XGETBV not enabled", 0, all, false},
      {"only the SSE and AVX state saved", 0x7, all, false},
      {"no opmask state", linux_xcr0 & ~0x20U, all, false},
      {"no ZMM16-31 state", linux_xcr0 & ~0x80U, all, false},
      {"no SSE state", linux_xcr0 & ~0x2U, all, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(memstr::detail::avx512_usable(c.xcr0, c.leaf7_ebx), c.wanted);
  }
}

}  // namespace
