#include "kernels.hpp"
#include "memstr/cstring.hpp"
#include "string_kernels.hpp"

namespace memstr {

const char* strchr(const char* string, std::int32_t character) noexcept {
  const auto byte = static_cast<unsigned char>(character);
  const char* at = detail::in_use(detail::active_string_kernels.find)(string, byte);
  return static_cast<unsigned char>(*at) == byte ? at : nullptr;
}

}  // namespace memstr
