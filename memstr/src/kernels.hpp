#pragma once

// The routines' work on long blocks, built once per instruction-set level
// (kernels_sse2.cpp, kernels_avx2.cpp), and the set in use.
//
// Up to `longest_in_place` bytes each routine works in place with scalars
// and 16-byte vectors, which every x86-64 processor has: on such short blocks
// wider vectors gain less than the jump to a kernel costs. Each kernel takes
// a longer block and returns the routine's own result, so that the routine
// hands on to it with one indirect jump; the routine's test for that is laid
// out straight to the jump ([[likely]]), since the in-place sizes can better
// afford a taken branch.

#include <atomic>
#include <cstddef>
#include <cstdint>

namespace memstr::detail {

inline constexpr std::size_t longest_in_place = 32;

// memcpy (blocks that do not overlap) and memmove (blocks that may overlap
// either way): return `dest`.
using CopyKernel = void*(void* dest, const void* src, std::size_t count) noexcept;
// Repeats the 4-byte `pattern` from `dest` on; `count` is a multiple of 4
// unless the pattern's bytes are all the same. Returns `dest`.
using FillKernel = void*(void* dest, std::size_t count, std::uint32_t pattern) noexcept;
// memcmp: the byte difference at the first byte where the blocks differ, or 0.
using CompareKernel = std::int32_t(const void* a, const void* b, std::size_t count) noexcept;

struct Kernels {
  CopyKernel* copy;
  CopyKernel* move;
  FillKernel* fill;
  CompareKernel* compare;
};

extern const Kernels sse2_kernels;
extern const Kernels avx2_kernels;

// The kernels in use. Other libraries' initialisers call memcpy and memset
// before this module's own initialisers would run, so these are
// constant-initialised to kernels that, on the first call, choose the set
// for this processor, install it and hand on to it.
struct ActiveKernels {
  std::atomic<CopyKernel*> copy;
  std::atomic<CopyKernel*> move;
  std::atomic<FillKernel*> fill;
  std::atomic<CompareKernel*> compare;
};
extern ActiveKernels active_kernels;

template <class Kernel>
Kernel* in_use(const std::atomic<Kernel*>& kernel) noexcept {
  return kernel.load(std::memory_order_relaxed);
}

}  // namespace memstr::detail
