// POSIX: the values of the shared tests' system differences.
#include "test_support/system_differences.hpp"

namespace test_support {

const bool opens_without_read_or_write_access = false;
const bool may_refuse_lone_surrogate_names = false;

}  // namespace test_support
