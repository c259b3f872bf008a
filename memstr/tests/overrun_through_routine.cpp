// Overruns a heap block by one byte through the module's memset, memcpy or
// strlen, as named by the first argument. In the sanitized build these
// routines take the place of the sanitizer's own checked ones, so it is their
// instrumentation that must catch the caller's fault.
#include <cstdlib>
#include <string_view>

#include "memstr/cstring.hpp"
#include "memstr/memory.hpp"

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  const std::string_view routine = argv[1];
  constexpr std::size_t size = 16;
  auto* block = static_cast<char*>(std::malloc(size));
  if (block == nullptr) return 2;
  memset(block, 'x', size);  // no terminator: strlen runs off the end
  char copy[size + 1];
  std::size_t length = 0;
  if (routine == "memset") memset(block, 0, size + 1);
  if (routine == "memcpy") memcpy(copy, block, size + 1);
  if (routine == "strlen") length = strlen(block);
  std::free(block);
  return length == 0 ? 0 : 1;
}
