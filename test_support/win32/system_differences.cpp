// Windows: the values of the shared tests' system differences. Tests run
// under Wine as well as on Windows itself.
#include "test_support/system_differences.hpp"

namespace test_support {

const bool opens_without_read_or_write_access = true;
const bool may_refuse_lone_surrogate_names = true;

}  // namespace test_support
