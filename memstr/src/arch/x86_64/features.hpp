#pragma once

namespace memstr::detail {

// Whether the processor and the operating system support AVX2 (the
// operating system saving the wider registers included).
bool processor_has_avx2() noexcept;

}  // namespace memstr::detail
