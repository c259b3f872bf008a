#include "memstr/cstring.hpp"
#include "routines/byte_scan.hpp"

namespace memstr {

std::int32_t split(char* string, const char* delimiters, char** tokens) noexcept {
  if (string == nullptr || delimiters == nullptr || tokens == nullptr) return 0;
  const auto delimiter = static_cast<unsigned char>(*delimiters);
  std::size_t count = 0;
  for (char* at = detail::skip_byte_run(string, delimiter); *at != '\0';
       at = detail::skip_byte_run(at, delimiter)) {
    tokens[count++] = at;
    at = detail::find_byte_or_end(at, delimiter);
    if (*at != '\0') *at++ = '\0';
  }
  tokens[count] = nullptr;
  return static_cast<std::int32_t>(count);
}

}  // namespace memstr
