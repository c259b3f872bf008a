#pragma once

// x86-64's levels with kernels, as one entry each: its VectorLevel and the
// test of whether this processor has it, least preferred first: the last
// one the processor has is the best. Each level's kernel set,
// `<name>_kernels`, is defined in <name>.cpp of its folder (arch/x86_64/ or
// arch/generic/).

#include "arch/x86_64/features.hpp"
#include "dispatch/processor.hpp"

#define MEMSTR_LEVEL_TABLE(X)    \
  X(portable16, every_processor) \
  X(portable32, every_processor) \
  X(portable64, every_processor) \
  X(sse2, every_processor)       \
  X(avx2, processor_has_avx2)    \
  X(avx512, processor_has_avx512)
