#include "dispatch/kernels.hpp"
#include "memstr/cstring.hpp"

extern "C" std::size_t strlen(const char* string) MEMSTR_LIBC_NOEXCEPT {
  using namespace memstr::detail;
  return in_use(active_kernels.string_length)(string);
}
