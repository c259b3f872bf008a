#include "dispatch/kernels.hpp"
#include "memstr/cstring.hpp"

namespace memstr {

const char* strrchr(const char* string, std::int32_t character) noexcept {
  return detail::in_use(detail::active_kernels.find_last_byte)(
      string, static_cast<unsigned char>(character));
}

}  // namespace memstr
