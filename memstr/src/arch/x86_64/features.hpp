#pragma once

namespace memstr::detail {

// Whether the processor and the operating system support AVX2 (the
// operating system saving the wider registers included).
bool processor_has_avx2() noexcept;

// Whether the processor has AVX-512 F, BW and VL, BMI1 and BMI2, and the
// operating system saves the mask registers and all of the 512-bit ones.
bool processor_has_avx512() noexcept;

}  // namespace memstr::detail
