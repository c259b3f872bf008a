// The library preload_probe loads with dlopen: its calls of memcpy and strlen
// are bound when it is loaded, after the preload library.
#include <cstddef>
#include <cstring>

extern "C" {

std::size_t probe_copy_and_measure(char* dest, const char* source, std::size_t count) {
  memcpy(dest, source, count);
  return strlen(dest);
}

const void* probe_memcpy_address() { return reinterpret_cast<const void*>(&memcpy); }
}
