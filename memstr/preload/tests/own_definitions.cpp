// A program with its own strlen, run with the preload library in
// LD_PRELOAD: its calls must reach its own definition. Exits 0 when they do.
#include <cstddef>

namespace {
int own_calls = 0;
}

extern "C" std::size_t strlen(const char* string) noexcept {
  ++own_calls;
  std::size_t length = 0;
  while (string[length] != '\0') ++length;
  return length;
}

int main() {
  const char text[] = "kept";
  return strlen(text) == 4 && own_calls == 1 ? 0 : 1;
}
