#include "memstr/cstring.hpp"

namespace memstr {

char* strcpy(char* dest, const char* source) noexcept {
  if (dest == nullptr || source == nullptr) return nullptr;
  std::size_t i = 0;
  for (; source[i] != '\0'; ++i) dest[i] = source[i];
  dest[i] = '\0';
  return dest;
}

}  // namespace memstr
