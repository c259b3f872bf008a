#include "byte_scan.hpp"
#include "memstr/cstring.hpp"

namespace memstr {

const char* strchr(const char* string, std::int32_t character) noexcept {
  const auto byte = static_cast<unsigned char>(character);
  const char* at = detail::find_byte_or_end(string, byte);
  return static_cast<unsigned char>(*at) == byte ? at : nullptr;
}

}  // namespace memstr
