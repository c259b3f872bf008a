#include "memstr/vector_level.hpp"

namespace memstr {

const char* vector_level_name(VectorLevel level) noexcept {
  switch (level) {
#define MEMSTR_LEVEL_NAME(name) \
  case VectorLevel::name: return #name;
    MEMSTR_VECTOR_LEVELS(MEMSTR_LEVEL_NAME)
#undef MEMSTR_LEVEL_NAME
  }
  return "";
}

}  // namespace memstr
