// Runs memstr's string routines over strings that fill their heap blocks
// exactly, at every level the processor has, and checks their results, so
// that under valgrind their reads past a terminator run past a block's end,
// some into the next block, which nothing has written. Exits 0 when every
// result is right, 1 when one is not.
#include <cstdlib>

#include "heap_string.hpp"
#include "memstr/cstring.hpp"
#include "memstr/memory.hpp"
#include "memstr/vector_level.hpp"

namespace {

bool results_are_right(std::size_t length) {
  char* a = heap_string(length);
  char* b = heap_string(length);
  void* const unwritten = std::malloc(length + 1);
  const char* const last_a = length == 0 ? nullptr : a + (length - 1) / 26 * 26;
  bool right = strlen(a) == length && memstr::strcmp(a, b) == 0 && memstr::samestr(a, b) == -1 &&
               memstr::strchr(a, '#') == nullptr && memstr::strchr(a, 0) == a + length &&
               memstr::strrchr(a, 'a') == last_a && memstr::strrchr(a, 0) == a + length;
  if (length > 0) {
    b[length - 1] = 'A';
    right = right && memstr::strcmp(a, b) > 0;
  }
  std::free(a);
  std::free(b);
  std::free(unwritten);
  return right;
}

}  // namespace

int main() {
  bool right = true;
  for (const memstr::VectorLevel level : memstr::vector_levels) {
    if (!memstr::use_vector_level(level)) continue;
    for (std::size_t length = 0; length <= 200; ++length) {
      right = results_are_right(length) && right;
    }
  }
  return right ? 0 : 1;
}
