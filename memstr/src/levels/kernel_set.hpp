#pragma once

// One level's kernel set, for the level's <level>.cpp to define: the
// template `name_kernel<V>` of every entry of dispatch/kernel_table.hpp,
// over the level's vector operations V. Like every kernel, the set has
// internal linkage (below); only the file's named constant leaves it.
//
// A level's vector operations V, which its kernels are built from, have the
// same members at every level (arch/x86_64/sse2.hpp, arch/generic/portable.hpp),
// so that an algorithm written once as a template over them runs at every
// level:
//
//   Vec, width            the vector type and its size in bytes
//   Half                  where `width` is more than short_limit
//                         (blocks/size_ladders.hpp): the operations at half
//                         the width, whose pairs cover the kernels' lengths
//                         below one vector
//   Mask                  what mask() gives: a LaneMask (ops/lane_mask.hpp)
//                         of `width` lanes, as many bits a lane as the
//                         level's instructions make cheaply
//   last_byte_scan        which of strrchr's scans the level runs
//                         (ops/last_byte_scan.hpp)
//   load, store           at any address; load is always inlined, so that
//                         in a function the sanitizers leave alone
//                         (kernels/string_scan.hpp) it is not checked either
//   load_once             as load, but the value stays in a register: where
//                         a loaded vector feeds two operations, GCC would
//                         otherwise read the memory again for each of them
//   load_aligned          as load, at a multiple of `width`: an instruction
//                         may then take it as its memory operand
//   store_aligned, store_streaming
//                         at a multiple of `width`; a streaming store goes
//                         around the caches (finish a run with
//                         streaming_done())
//   splat(word)           every 32-bit lane holding `word`
//   splat_byte(byte)      every byte holding `byte`
//   equal_bytes(a, b)     0xFF in each byte where a and b agree, else 0
//   min_bytes(a, b)       the smaller of each pair of bytes, unsigned
//   both(a, b)            bitwise and
//   either(a, b)          bitwise or
//   differing_bits(a, b)  bitwise exclusive or: 0 in each byte where a and b
//                         agree
//   mask(v)               of a vector whose bytes are each 0xFF or 0: the
//                         lanes that hold 0xFF
//
// and a level whose comparisons set a mask register directly also
//
//   equal_mask(a, b)      mask(equal_bytes(a, b)) in one instruction; the
//                         kernels then combine masks, not vectors
//                         (ops/lane_compares.hpp)
//
// and a level whose stores take a mask of lanes also
//
//   store_first(p, v, count)
//                         the first `count` bytes of v (at most `width`)
//                         alone, the other lanes untouched and never
//                         faulting; a build fixed at the level takes it for
//                         memset's short path (ops/masked_stores.hpp)
//
// and, where a level has it (AVX-512),
//
//   StringCompareVectors  the operations strcmp reads with, where narrower
//                         vectors measured faster than the level's own
//                         (kernels/string_compare.hpp)
//
// Where copies and fills run the string instructions in place of the
// aligned loop is the processor's business, not the level's
// (ops/string_thresholds.hpp).
//
// Like every header the kernels are built from, the levels' operations and
// the kernels define their functions in an unnamed namespace: each file that
// includes them gets its own copies, with internal linkage. The file built
// for AVX2 (arch/x86_64/avx2.cpp) therefore shares no compiled function with
// the baseline files; were one shared, the linker would keep a single copy
// for all of them, and the one built for AVX2 could end up serving the SSE2
// path.

#include "dispatch/kernel_types.hpp"
#include "kernels/compare.hpp"
#include "kernels/copy.hpp"
#include "kernels/fill.hpp"
#include "kernels/string_compare.hpp"
#include "kernels/string_scan.hpp"

namespace memstr::detail {
namespace {

#define MEMSTR_KERNEL_OF(name, result, parameters) &name##_kernel<V>,
template <class V>
constexpr KernelSet kernel_set{MEMSTR_KERNEL_TABLE(MEMSTR_KERNEL_OF)};
#undef MEMSTR_KERNEL_OF

}  // namespace
}  // namespace memstr::detail
