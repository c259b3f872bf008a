#pragma once

// A processor family with no levels of its own: the portable levels, as one
// entry each (arch/x86_64/level_table.hpp has the form), least preferred
// first. 16-byte vectors are the ones such a processor most likely has, so
// portable16 is the best.

#include "dispatch/processor.hpp"

#define MEMSTR_LEVEL_TABLE(X)    \
  X(portable64, every_processor) \
  X(portable32, every_processor) \
  X(portable16, every_processor)
