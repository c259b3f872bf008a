#pragma once

// The kernels: each routine's work on blocks and strings too long for its
// short path, built once per instruction-set level (levels/), and the set in
// use. dispatch/kernel_table.hpp lists them.
//
// A routine whose block is longer than short_limit (needs_kernel in
// blocks/size_ladders.hpp) hands on to its kernel, `in_use(active_kernels.
// name)`, and the kernel returns the routine's own result; the routine's
// test for that is laid out straight to the kernel ([[likely]]), since the
// short sizes can better afford a taken branch. The string routines always
// hand on.
//
// Which kernel that is, the build decides (memstr/CMakeLists.txt): chosen
// on the first call from the levels the processor has, one indirect jump
// each call (chosen/kernels_in_use.hpp), or one level's, fixed when the
// build is configured, called directly (fixed/kernels_in_use.hpp).

#include "dispatch/kernel_types.hpp"
#include "kernels_in_use.hpp"
