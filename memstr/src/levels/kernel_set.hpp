#pragma once

// One level's kernel set, for levels/<level>.cpp to define: the template
// `name_kernel<V>` of every entry of dispatch/kernel_table.hpp, over the
// level's vector operations V. Like every kernel, the set has internal
// linkage (ops/sse2.hpp says why); only the file's named constant leaves it.

#include "dispatch/kernels.hpp"
#include "kernels/compare.hpp"
#include "kernels/copy.hpp"
#include "kernels/fill.hpp"
#include "kernels/string_compare.hpp"
#include "kernels/string_scan.hpp"

namespace memstr::detail {
namespace {

#define MEMSTR_KERNEL_OF(name, result, parameters, arguments) &name##_kernel<V>,
template <class V>
constexpr KernelSet kernel_set{MEMSTR_KERNEL_TABLE(MEMSTR_KERNEL_OF)};
#undef MEMSTR_KERNEL_OF

}  // namespace
}  // namespace memstr::detail
