#include "memstr/cstring.hpp"
#include "routines/byte_scan.hpp"

namespace memstr {

std::int32_t strspn(const char* string, const char* accept) noexcept {
  const auto byte = static_cast<unsigned char>(*accept);
  return static_cast<std::int32_t>(detail::skip_byte_run(string, byte) - string);
}

}  // namespace memstr
