#include "kernels.hpp"
#include "memstr/cstring.hpp"
#include "string_kernels.hpp"

namespace memstr {

const char* strchr(const char* string, std::int32_t character) noexcept {
  return detail::in_use(detail::active_string_kernels.find)(string,
                                                            static_cast<unsigned char>(character));
}

}  // namespace memstr
