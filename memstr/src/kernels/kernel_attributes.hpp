#pragma once

// MEMSTR_KERNEL goes in front of every kernel. A kernel is reached only
// through a pointer, so nothing is lost when the compiler may not look into
// it from its callers; but GCC would otherwise split a kernel, whose
// internal linkage lets it, into its short sizes and a separate function for
// its loop, which the long blocks then reach through an extra call.

#if defined(__clang__)
#define MEMSTR_KERNEL
#else
#define MEMSTR_KERNEL [[gnu::noipa]]
#endif
