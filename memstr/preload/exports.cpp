// The C names of memstr's routines that memstr itself defines only in its
// namespace. memset and strlen already carry their C names in memstr's
// objects; memcpy and memmove are memstr::memmove itself, named so by the
// link (CMakeLists.txt says why).
#include "memstr/cstring.hpp"

extern "C" {

char* strcpy(char* dest, const char* source) MEMSTR_LIBC_NOEXCEPT {
  return memstr::strcpy(dest, source);
}

char* strncpy(char* dest, const char* source, std::size_t count) MEMSTR_LIBC_NOEXCEPT {
  return memstr::strncpy(dest, source, count);
}

// In C++ <string.h> declares strchr and strrchr as pairs of overloads, so
// the C routines are defined under other names and given theirs by label.
char* c_strchr(const char* string, int character) noexcept __asm__("strchr");
char* c_strrchr(const char* string, int character) noexcept __asm__("strrchr");

char* c_strchr(const char* string, int character) noexcept {
  return const_cast<char*>(memstr::strchr(string, character));
}

char* c_strrchr(const char* string, int character) noexcept {
  return const_cast<char*>(memstr::strrchr(string, character));
}
}
