#include "memstr/cstring.hpp"

namespace memstr {

char* strncpy(char* dest, const char* source, std::size_t count) noexcept {
  if (dest == nullptr || source == nullptr) return dest;
  std::size_t i = 0;
  for (; i < count && source[i] != '\0'; ++i) dest[i] = source[i];
  for (; i < count; ++i) dest[i] = '\0';
  return dest;
}

}  // namespace memstr
