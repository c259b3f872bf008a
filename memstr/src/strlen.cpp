/*
 * Exports the C strlen, which forwards to the length kernel currently in use.
 */
#include "kernels.hpp"
#include "memstr/cstring.hpp"
#include "string_kernels.hpp"

extern "C" std::size_t strlen(const char* string) MEMSTR_LIBC_NOEXCEPT {
  using memstr::detail::active_string_kernels;
  return memstr::detail::in_use(active_string_kernels.length)(string);
}
