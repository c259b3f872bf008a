/*
 * Finds the last match by repeating a forward scan until it stops at the terminator.
 */
#include "byte_scan.hpp"
#include "memstr/cstring.hpp"

namespace memstr {

const char* strrchr(const char* string, std::int32_t character) noexcept {
  const auto byte = static_cast<unsigned char>(character);
  const char* last = nullptr;
  const char* at = detail::find_byte_or_end(string, byte);
  while (*at != '\0') {
    last = at;
    at = detail::find_byte_or_end(at + 1, byte);
  }
  // Searching for 0 matches the terminator itself, which the loop never records.
  return byte == 0 ? at : last;
}

}  // namespace memstr
