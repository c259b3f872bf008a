// Overruns a heap block by one byte through the module's memset or memcpy,
// as named by the first argument. In the sanitized build these routines take
// the place of the sanitizer's own checked ones, so it is their
// instrumentation that must catch the caller's fault.
#include <cstdlib>
#include <string_view>

#include "memstr/memory.hpp"

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  const std::string_view routine = argv[1];
  constexpr std::size_t size = 16;
  auto* block = static_cast<char*>(std::malloc(size));
  if (block == nullptr) return 2;
  memset(block, 'x', size);
  char copy[size + 1];
  if (routine == "memset") memset(block, 0, size + 1);
  if (routine == "memcpy") memcpy(copy, block, size + 1);
  std::free(block);
  return 0;
}
