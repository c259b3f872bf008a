#pragma once

// The kernels of one level as a set, for kernels_<level>.cpp to define.

#include "compare_blocks.hpp"
#include "copy_blocks.hpp"
#include "fill_blocks.hpp"
#include "kernels.hpp"

namespace memstr::detail {

template <class V>
constexpr Kernels kernel_set{&copy_kernel<V>, &move_kernel<V>, &fill_kernel<V>, &compare_kernel<V>};

}  // namespace memstr::detail
