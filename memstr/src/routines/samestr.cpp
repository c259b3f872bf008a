#include "memstr/cstring.hpp"

namespace memstr {

std::int32_t samestr(const char* a, const char* b) noexcept { return strcmp(a, b) == 0 ? -1 : 0; }

}  // namespace memstr
