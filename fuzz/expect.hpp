#pragma once

// A difference from the model ends the run like a sanitizer finding does, so
// that libFuzzer keeps the input that shows it.

#include <cstdio>
#include <cstdlib>

namespace fuzz {

inline void expect(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "fuzz: differs from the model: %s\n", what);
  std::abort();
}

}  // namespace fuzz
