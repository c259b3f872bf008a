#include "memstr/cstring.hpp"

extern "C" std::size_t strlen(const char* string) MEMSTR_LIBC_NOEXCEPT {
  std::size_t length = 0;
  while (string[length] != '\0') ++length;
  return length;
}
