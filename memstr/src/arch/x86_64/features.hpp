#pragma once

namespace memstr::detail {

// Whether the processor and the operating system support AVX2 (the
// operating system saving the wider registers included).
bool processor_has_avx2() noexcept;

// Whether the processor has AVX-512 F, BW and VL, BMI1 and BMI2, and the
// operating system saves the mask registers and all of the 512-bit ones.
bool processor_has_avx512() noexcept;

// The same, from the operating system's register state (XCR0, 0 where it
// has not enabled XGETBV) and CPUID leaf 7's EBX: apart from the reading so
// that a test can ask it of any processor.
bool avx512_usable(unsigned xcr0, unsigned leaf7_ebx) noexcept;

}  // namespace memstr::detail
