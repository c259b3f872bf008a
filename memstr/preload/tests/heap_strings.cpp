// Runs the string routines the preload library replaces over strings that
// fill their heap blocks exactly and checks their results, so that under
// valgrind, with the library preloaded, their reads past a terminator run
// past a block's end, some into the next block, which strcpy writes only
// after them. Exits 0 when every result is right, 1 when one is not.
#include <cstdlib>
#include <cstring>

#include "heap_string.hpp"

namespace {

bool results_are_right(std::size_t length) {
  char* a = heap_string(length);
  auto* b = static_cast<char*>(std::malloc(length + 1));
  if (b == nullptr) std::exit(1);
  const char* const last_a = length == 0 ? nullptr : a + (length - 1) / 26 * 26;
  const bool right = std::strlen(a) == length && std::strchr(a, '#') == nullptr &&
                     std::strchr(a, 0) == a + length && std::strrchr(a, 'a') == last_a &&
                     std::strrchr(a, 0) == a + length && std::strcpy(b, a) == b &&
                     std::memcmp(a, b, length + 1) == 0;
  std::free(a);
  std::free(b);
  return right;
}

}  // namespace

int main() {
  bool right = true;
  for (std::size_t length = 0; length <= 200; ++length) right = results_are_right(length) && right;
  return right ? 0 : 1;
}
