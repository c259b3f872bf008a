#pragma once

// memstr defines memset, memcpy and strlen under their C names for the whole
// process. Under AddressSanitizer two other definitions of each are linked
// too: the C library's, and the sanitizer's interceptor (a weak alias of the
// plain name that checks its arguments and forwards to the C library's).
// Worse, in sanitized code built with builtins on, a call written as memset
// or memcpy becomes __asan_memset or __asan_memcpy, which forward to the C
// library's too. The fuzz target therefore calls the module's routines only
// through these pointers, which own_routines checks once.

#include <cstddef>

namespace fuzz {

struct OwnRoutines {
  void* (*memset)(void*, int, std::size_t) noexcept;
  void* (*memcpy)(void*, const void*, std::size_t) noexcept;
  std::size_t (*strlen)(const char*) noexcept;
};

// The module's definitions, after checking that each is the one the program
// and its shared libraries bind to, and neither the C library's nor the
// sanitizer's. Aborts with a message otherwise.
const OwnRoutines& own_routines();

}  // namespace fuzz
