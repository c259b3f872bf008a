#pragma once

// Every instruction-set level with kernels, as one entry: its VectorLevel
// and the feature name __builtin_cpu_supports knows it by, narrowest first.
// Each level's kernel set, `<name>_kernels`, is defined in levels/<name>.cpp.

#define MEMSTR_LEVEL_TABLE(X) \
  X(sse2, "sse2")             \
  X(avx2, "avx2")
