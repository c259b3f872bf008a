#pragma once

// aarch64's levels with kernels, as one entry each
// (arch/x86_64/level_table.hpp has the form), least preferred first. NEON is
// part of the architecture, so every processor has it.

#include "dispatch/processor.hpp"

#define MEMSTR_LEVEL_TABLE(X)    \
  X(portable16, every_processor) \
  X(portable32, every_processor) \
  X(portable64, every_processor) \
  X(neon, every_processor)
