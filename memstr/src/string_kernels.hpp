#pragma once

// The vector scans behind strlen, strcmp and strchr, built once per
// instruction-set level (string_kernels_sse2.cpp, string_kernels_avx2.cpp),
// and the set in use, chosen with the memory kernels (dispatch.cpp).

#include <atomic>
#include <cstddef>
#include <cstdint>

namespace memstr::detail {

// strlen.
using LengthKernel = std::size_t(const char* string) noexcept;
// strcmp: the byte difference at the first position where the strings
// differ or end.
using StringCompareKernel = std::int32_t(const char* a, const char* b) noexcept;
// strchr: the first position holding `byte`, or null where the terminator
// comes first (a `byte` of 0 finds the terminator).
using FindKernel = const char*(const char* string, unsigned char byte) noexcept;

struct StringKernels {
  LengthKernel* length;
  StringCompareKernel* compare;
  FindKernel* find;
};

extern const StringKernels sse2_string_kernels;
extern const StringKernels avx2_string_kernels;

// As ActiveKernels (kernels.hpp): constant-initialised to kernels that choose
// the set for this processor on the first call.
struct ActiveStringKernels {
  std::atomic<LengthKernel*> length;
  std::atomic<StringCompareKernel*> compare;
  std::atomic<FindKernel*> find;
};
extern ActiveStringKernels active_string_kernels;

}  // namespace memstr::detail
