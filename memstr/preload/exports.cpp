// The C names of memstr's routines that memstr itself defines only in its
// namespace, and the library's own memcpy. memset and strlen already carry
// their C names in memstr's objects.
#include "memstr/cstring.hpp"
#include "memstr/memory.hpp"

extern "C" {

void* memmove(void* dest, const void* src, std::size_t count) MEMSTR_LIBC_NOEXCEPT {
  return memstr::memmove(dest, src, count);
}

// glibc's memcpy on x86-64 is its memmove, so a program that copies
// overlapping blocks with memcpy, wrongly, gets memmove's bytes from it; the
// library must not change what such a program does. Its memcpy is therefore
// memmove under a second name, which costs one comparison of the blocks'
// distance on the kernel path; the module's own memcpy, which assumes
// disjoint blocks, is left out of the library.
void* memcpy(void* dest, const void* src, std::size_t count) MEMSTR_LIBC_NOEXCEPT
    __attribute__((alias("memmove")));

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
